// Gap-fill passages ("fill", and "drag" with its word bank) on the real application: the layout
// of the passage (words, numbered blanks, the picture cell, the check button as the last item,
// the scrolling area), the passage recording after the instruction (and after an instruction
// that cannot be loaded, and never without one), judging every blank at each check (case,
// blanks around a word, colours, the answer list), the end step, and disposal with the wait and
// the happy sound pending.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/slide_types.h"
#include "objects/activities/passage/fill_space.h"
#include "tests/app/slide_fixture.h"
#include "ui/focus.h"

using namespace quorvel;
using slidetest::expectRect;

namespace {

constexpr float W = 1280, H = 800;

struct Passage {
  std::string type = "fill";
  std::string sound = "inst_missing_word.mp3";  // the instruction ("" none)
  std::string txt = "This is my - . I love my - and my father.";
  std::vector<std::string> fillers{"mother", "sister"};
  const char* image = "mother.png";  // null: no <image> element
  const char* recording = "gap_love_family.mp3";  // null: no <sound> element
  std::string markup() const {
    std::string s = "<ch type=\"" + type + "\" title=\"Fill in.\"" + (sound.empty() ? "" : " sound=\"" + sound + "\"") +
                    "><txt>" + txt + "</txt>";
    for (auto& f : fillers) s += "<filler>" + f + "</filler>";
    if (image) s += std::string("<image>") + image + "</image>";
    if (recording) s += std::string("<sound>") + recording + "</sound>";
    return s + "</ch>";
  }
};

struct FillTest : slidetest::SlideTest {
  std::shared_ptr<FillSpace> fs;

  std::shared_ptr<FillSpace> build(const Passage& p) {
    fs = std::dynamic_pointer_cast<FillSpace>(findSlideType(p.type)->build(slide(p.markup())));
    EXPECT_TRUE(fs) << p.type;
    mount(fs);
    frame();
    return fs;
  }
  void dispose() {
    fs->removeFromParent(true);
    fs.reset();
  }
  // Types into blank i (from 0) after a tap on it, through the keyboard hook.
  void answer(size_t i, const std::string& text) {
    tap(*fs->blanks[i]);
    ASSERT_TRUE(fs->blanks[i]->hasFocus());
    engine->hooks().key("End");  // the tap put the caret where it landed
    for (int n = 0; n < 40 && !fs->blanks[i]->text().empty(); n++) engine->hooks().key("Backspace");
    engine->hooks().typeText(text);
  }
  void check() { tap(*fs->check); }
  bool happySounding() const { return fs->titleSound && fs->titleSound->playing(); }
  static bool has(const std::vector<std::string>& files, const std::string& f) {
    return std::find(files.begin(), files.end(), "media/sounds/" + f) != files.end();
  }
};

}  // namespace

TEST_F(FillTest, ThePassageFlowsWithNumberedBlanksBesideItsPictureAndEndsWithTheCheck) {
  Passage p;
  p.type = "drag";
  p.txt = "Look, a (-) - and a - -, at home.";
  p.fillers = {"cat", "dog", "big"};
  build(p);
  ASSERT_EQ(fs->blanks.size(), 2u);  // "(-)" and "-," are words
  EXPECT_EQ(fs->blanks[0]->prompt(), "1");
  EXPECT_EQ(fs->blanks[1]->prompt(), "2");
  EXPECT_EQ(fs->blanks[0]->promptLabel()->style().color, 0xE5E5E5u);
  expectRect(fs->blanks[0]->bounds(nullptr), fs->blanks[0]->bounds(nullptr).x, fs->blanks[0]->bounds(nullptr).y,
             W / 7, H / 15);

  // The word bank: every expected word and four spaces, in the order drawn, centred.
  ASSERT_TRUE(fs->wordBank);
  std::vector<std::string> sorted = fs->bankWords;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, (std::vector<std::string>{"big", "cat", "dog"}));
  EXPECT_EQ(fs->wordBank->text(), fs->bankWords[0] + "    " + fs->bankWords[1] + "    " + fs->bankWords[2] + "    ");
  const eng::Rect bank = fs->wordBank->bounds(nullptr);
  EXPECT_NEAR(bank.x + bank.w / 2, W / 2, 1);
  EXPECT_NEAR(bank.y + bank.h / 2, H / 5, 1);

  // The area, and in it the picture cell (a quarter of the row) and the flow beside it.
  expectRect(fs->passageArea->bounds(nullptr), 0, H / 3.5f, W, 0.54f * H);
  ASSERT_TRUE(fs->picture);
  const float inset = H / 30, side = 0.95f * W / 4;
  expectRect(fs->picture->bounds(nullptr), inset, H / 3.5f, side, side);
  const eng::Rect flow = fs->passageFlow->bounds(nullptr);
  EXPECT_NEAR(flow.x, inset + side + inset, 0.5);
  EXPECT_NEAR(fs->passageFlow->boxWidth(), 0.95f * W - inset - side - inset, 0.5);
  // Every item within the flow's width; the check button is the last one, square H/10.
  auto items = fs->passageFlow->items();
  ASSERT_EQ(items.back(), fs->check);
  for (auto& n : items) EXPECT_LE(n->bounds(nullptr).right(), flow.x + fs->passageFlow->boxWidth() + 0.5);
  expectRect(fs->check->bounds(nullptr), fs->check->bounds(nullptr).x, fs->check->bounds(nullptr).y, H / 10, H / 10);

  // The answer list waits, hidden, at the bottom: every expected word, the extra one too.
  EXPECT_FALSE(fs->answerList->visible());
  EXPECT_EQ(fs->answerList->text(), "Right Answers : \n1. cat\t\t2. dog\t\t3. big\t\t");
  EXPECT_NEAR(fs->answerList->y(), H - 1.2f * fs->answerList->textHeight(), 0.5);
  dispose();

  // "fill" has no bank; an <image> with empty text gives the passage the whole row, and a slide
  // without any <image> keeps the empty cell.
  p.type = "fill";
  p.image = "";
  build(p);
  EXPECT_FALSE(fs->wordBank);
  EXPECT_FALSE(fs->picture);
  EXPECT_NEAR(fs->passageFlow->boxWidth(), 0.95f * W - inset, 0.5);
  dispose();
  p.image = nullptr;
  build(p);
  ASSERT_TRUE(fs->picture);
  EXPECT_EQ(fs->picture->source(), "");
}

TEST_F(FillTest, ThePassagePlaysHalfASecondAfterTheInstructionAndFromListenAgain) {
  build(Passage{});
  EXPECT_EQ(played(sounds()), std::vector<std::string>{"media/sounds/inst_missing_word.mp3"});
  ASSERT_TRUE(runUntil([&] { return fs->titleSound->completed(); }));
  run(0.4);
  EXPECT_FALSE(fs->listenAgain->visible());
  EXPECT_FALSE(has(played(sounds()), "gap_love_family.mp3"));
  run(0.15);
  EXPECT_TRUE(fs->listenAgain->visible());
  auto log = sounds();
  EXPECT_TRUE(has(played(log), "gap_love_family.mp3"));
  EXPECT_NE(std::find(log.begin(), log.end(), "stopall"), log.end());
  run(1);
  tap(*fs->listenAgain);
  log = sounds();
  EXPECT_EQ(log.front(), "stopall");
  EXPECT_EQ(played(log), std::vector<std::string>{"media/sounds/gap_love_family.mp3"});
  EXPECT_TRUE(fs->passageSound()->playing());
  EXPECT_TRUE(sent.empty());  // no mascot requests on these slides
}

TEST_F(FillTest, WhenThePassageIsOfferedByItself) {
  struct Case {
    const char* what;
    std::string sound;
    const char* recording;
    bool button;        // listen-again shown after the wait
    bool plays;         // the recording plays
  };
  const Case cases[] = {
      // An instruction that cannot be loaded never ends: the wait starts at once instead.
      {"instruction that cannot be loaded", "no_such_instruction.mp3", "gap_love_family.mp3", true, true},
      {"no instruction", "", "gap_love_family.mp3", false, false},
      {"empty recording", "inst_missing_word.mp3", "", false, false},
      {"no recording element", "inst_missing_word.mp3", nullptr, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Passage p;
    p.sound = c.sound;
    p.recording = c.recording;
    build(p);
    sounds();
    if (c.sound == "no_such_instruction.mp3") {
      run(0.4);
      EXPECT_FALSE(fs->listenAgain->visible());
      run(0.15);
    } else {
      run(6);
    }
    EXPECT_EQ(fs->listenAgain->visible(), c.button);
    EXPECT_EQ(has(played(sounds()), "gap_love_family.mp3"), c.plays);
    dispose();
    eng::SoundSystem::current().stopAll();
    sounds();
  }
}

TEST_F(FillTest, EveryCheckJudgesEveryBlankAndAWrongOneShowsTheAnswers) {
  Passage p;
  p.txt = "The - is - and - .";
  p.fillers = {"Cat", "big", "happy"};
  build(p);
  run(6);
  sounds();
  // Capitals do not matter; a blank typed around the word does; an empty blank is wrong.
  answer(0, "cAT");
  answer(1, " big");
  check();
  EXPECT_TRUE(fs->sad->visible());
  EXPECT_FALSE(fs->happy->visible());
  EXPECT_TRUE(fs->answerList->visible());
  EXPECT_TRUE(has(played(sounds()), "sadSound.mp3"));
  const uint32_t colours[3] = {0x00FF00, 0xFF0000, 0xFF0000};
  for (size_t i = 0; i < 3; i++) {
    const auto& st = fs->blanks[i]->textStyle();
    EXPECT_EQ(st.color, colours[i]) << i;
    EXPECT_EQ(st.font, "JF Font");
    EXPECT_FLOAT_EQ(st.size, W / 32);
  }
  EXPECT_EQ(fs->blanks[1]->text(), " big");  // what was typed stays, to be mended

  answer(1, "big");
  answer(2, "happy");
  ui::Focus::clear();
  check();
  EXPECT_TRUE(fs->happy->visible());
  EXPECT_FALSE(fs->sad->visible());
  EXPECT_TRUE(fs->answerList->visible());  // once shown, it stays
  for (size_t i = 0; i < 3; i++) EXPECT_EQ(fs->blanks[i]->textStyle().color, 0x00FF00u) << i;
  // A second all-right check starts the happy sound again: one "right", at its end.
  run(0.3);
  check();
  EXPECT_TRUE(sent.empty());
  runUntilQuiet();
  EXPECT_EQ(events(), (std::vector<std::string>{"stopSpeak", "right"}));
}

TEST_F(FillTest, AWrongCheckOrLeavingTheTitleCutsTheHappySound) {
  Passage p;
  p.txt = "My - .";
  p.fillers = {"mother"};
  build(p);
  run(6);
  answer(0, "mother");
  check();
  ASSERT_TRUE(happySounding());
  answer(0, "father");
  check();  // the sad sound replaces it
  runUntilQuiet();
  EXPECT_EQ(count("right"), 0);

  answer(0, "mother");
  check();
  ASSERT_TRUE(happySounding());
  hover(*fs->titleText);  // the slot holds the happy sound: nothing replays
  mouseAway();
  EXPECT_FALSE(happySounding());
  runUntilQuiet();
  EXPECT_EQ(count("right"), 0);
  check();
  runUntilQuiet();
  EXPECT_EQ(count("right"), 1);
}

TEST_F(FillTest, BlanksAndExpectedWordsThatDoNotPair) {
  // No blank at all: the first check is right. A blank without its word is right while empty.
  Passage none;
  none.txt = "A passage -with no blank (-) x-.";
  none.fillers = {};
  build(none);
  EXPECT_TRUE(fs->blanks.empty());
  check();
  runUntilQuiet();
  EXPECT_EQ(count("right"), 1);
  dispose();
  sent.clear();

  Passage extra;
  extra.txt = "One - two - .";
  extra.fillers = {"one"};
  build(extra);
  answer(0, "one");
  check();
  EXPECT_TRUE(fs->happy->visible());
  answer(1, "x");
  check();
  EXPECT_TRUE(fs->sad->visible());
  EXPECT_EQ(fs->blanks[1]->textStyle().color, 0xFF0000u);
}

TEST_F(FillTest, DisposalWithTheWaitOrTheHappySoundPendingIsInert) {
  build(Passage{});
  ASSERT_TRUE(runUntil([&] { return fs->titleSound->completed(); }));
  run(0.2);  // within the wait
  dispose();
  sounds();
  run(1);
  EXPECT_FALSE(has(played(sounds()), "gap_love_family.mp3"));

  Passage p;
  p.txt = "My - .";
  p.fillers = {"mother"};
  build(p);
  answer(0, "mother");  // the blank keeps the focus
  check();
  ASSERT_TRUE(happySounding());
  dispose();
  EXPECT_EQ(ui::Focus::current(), nullptr);
  run(5);
  EXPECT_TRUE(sent.empty());
}
