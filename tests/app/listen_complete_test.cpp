// Listen and complete ("listenComplete") on the real application: the score of one check over
// the page's boxes (half right or more: happy; a page without boxes: "0/0" and sad; only every
// box right goes on), the boxes marked and made read-only, one check per page, the dialogue after
// the instruction and from listen-again (never without an instruction sound; at once after an
// instruction that cannot be loaded), the lines and the reading picture, and disposal with the
// happy sound pending.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/slide_types.h"
#include "objects/activities/dialogue/listen_complete.h"
#include "tests/app/slide_fixture.h"

using namespace quorvel;
using slidetest::expectRect;

namespace {

constexpr float W = 1280, H = 800;

std::string line(const std::string& text, const std::string& word = "") {
  return "<sentence" + (word.empty() ? std::string() : " word=\"" + word + "\"") + ">" + text + "</sentence>";
}
std::string page(const std::string& lines, const std::string& sound = "", const std::string& passage = "",
                 const std::string& extra = "") {
  return "<ch type=\"listenComplete\" title=\"Listen and complete.\"" +
         (sound.empty() ? std::string() : " sound=\"" + sound + "\"") + ">" +
         (passage.empty() ? std::string() : "<sound>" + passage + "</sound>") + extra + lines + "</ch>";
}
const std::string kTwo = line("Sara: Hello!") + line("Omar: I like ....", "apples") + line("Sara: I like ... too.", "milk");

struct ListenCompleteTest : slidetest::SlideTest {
  std::shared_ptr<ListenComplete> lc;

  void build(const std::string& markup) {
    lc = std::dynamic_pointer_cast<ListenComplete>(findSlideType("listenComplete")->build(slide(markup)));
    ASSERT_TRUE(lc);
    mount(lc);
    frame();
  }
  // Types into the boxes in order; one answer per box.
  void answer(const std::vector<std::string>& words) {
    size_t i = 0;
    for (auto& s : lc->sentences) {
      if (!s->input) continue;
      ASSERT_LT(i, words.size());
      tap(*s->input);
      engine->hooks().typeText(words[i++]);
      frame();
    }
  }
  void check() { tap(*lc->check); }
  void dispose() {
    lc->removeFromParent(true);
    lc.reset();
    eng::SoundSystem::current().stopAll();
    sent.clear();
    sounds();
  }
};

}  // namespace

// One check judges every box: the score is right boxes over boxes (lines without a box do not
// count), half or more plays the happy sound, less the sad one, and only a full score sends
// "stopSpeak" and "right" when the happy sound ends. A word in capitals is right; with a
// trailing blank it is wrong.
TEST_F(ListenCompleteTest, OneCheckScoresThePage) {
  const std::string four = kTwo + line("Omar: A ....", "cake") + line("Sara: Two ....", "eggs");
  struct Case {
    std::string lines;
    std::vector<std::string> typed;
    const char* score;
    bool happy;
    std::vector<std::string> events;
  } cases[] = {
      {kTwo, {"APPLES", "Milk"}, "2/2", true, {"react:happy", "stopSpeak", "right"}},
      {kTwo, {"apples", "juice"}, "1/2", true, {"react:happy"}},
      {kTwo, {"apples ", "milk"}, "1/2", true, {"react:happy"}},
      {four, {"apples", "x", "", "egg"}, "1/4", false, {"react:sad"}},
      {line("A: Hi.") + line("B: A ....", "cat") + line("A: Yes."), {"cat"}, "1/1", true,
       {"react:happy", "stopSpeak", "right"}},
      {line("A: Hi.") + line("B: Hello."), {}, "0/0", false, {"react:sad"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    build(page(c.lines));
    EXPECT_EQ(lc->scoreTitle->text(), "0/0");
    answer(c.typed);
    sent.clear();
    sounds();
    check();
    EXPECT_EQ(lc->scoreTitle->text(), c.score);
    EXPECT_EQ(lc->happy->visible(), c.happy);
    EXPECT_EQ(lc->sad->visible(), !c.happy);
    runUntilQuiet();
    EXPECT_EQ(played(sounds()),
              (std::vector<std::string>{c.happy ? "media/sounds/happySound.mp3" : "media/sounds/sadSound.mp3"}));
    EXPECT_EQ(events(), c.events);
    dispose();
  }
}

// After the check every box is read-only in the larger letters, green when right and red when
// wrong with two blanks and the word beside it; a second check and further typing change
// nothing.
TEST_F(ListenCompleteTest, TheCheckMarksTheBoxesOnce) {
  build(page(kTwo));
  answer({"Apples", "milk "});
  check();
  const auto& right = *lc->sentences[1];
  const auto& wrong = *lc->sentences[2];
  EXPECT_EQ(lc->sentences[0]->input, nullptr);
  EXPECT_EQ(right.input->textStyle().color, 0x00FF00u);
  EXPECT_EQ(wrong.input->textStyle().color, 0xFF0000u);
  for (auto* s : {&right, &wrong}) {
    EXPECT_FLOAT_EQ(s->input->textStyle().size, W / 30);
    EXPECT_TRUE(s->input->isReadOnly());
  }
  EXPECT_EQ(right.answerLabel->text(), "");
  EXPECT_EQ(wrong.answerLabel->text(), "  milk");
  runUntilQuiet();
  sent.clear();
  sounds();

  tap(*wrong.input);
  engine->hooks().typeText("x");
  frame();
  EXPECT_EQ(wrong.input->text(), "milk ");
  check();
  runUntilQuiet();
  EXPECT_EQ(lc->scoreTitle->text(), "1/2");
  EXPECT_TRUE(played(sounds()).empty());
  EXPECT_TRUE(sent.empty());
}

// The dialogue plays when the instruction ends, every sound stopped first, and again from
// listen-again, which shows only then. Without an instruction sound it never plays by itself
// and listen-again stays hidden; an instruction that cannot be loaded never ends, so the
// dialogue comes at once; a slide without a recording never shows listen-again.
TEST_F(ListenCompleteTest, TheDialogueAfterTheInstruction) {
  build(page(kTwo, "inst_write.mp3", "gap_love_family.mp3"));
  EXPECT_FALSE(lc->listenAgain->visible());
  runUntil([&] { return lc->listenAgain->visible(); });
  EXPECT_EQ(sounds(), (std::vector<std::string>{"play media/sounds/inst_write.mp3 ch=1", "complete ch=1", "stopall",
                                                "play media/sounds/gap_love_family.mp3 ch=2"}));
  EXPECT_EQ(events(), (std::vector<std::string>{"react:speak", "stopSpeak"}));
  tap(*lc->listenAgain);
  EXPECT_EQ(played(sounds()), (std::vector<std::string>{"media/sounds/gap_love_family.mp3"}));
  dispose();

  struct Case {
    const char* sound;
    const char* passage;
    bool heard;
  } cases[] = {{"", "gap_love_family.mp3", false},
               {"no_such_instruction.mp3", "gap_love_family.mp3", true},
               {"inst_write.mp3", "", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sound);
    build(page(kTwo, c.sound, c.passage));
    run(4);
    EXPECT_EQ(lc->listenAgain->visible(), c.heard);
    const auto files = played(sounds());
    EXPECT_EQ(std::count(files.begin(), files.end(), "media/sounds/gap_love_family.mp3"), c.heard ? 1 : 0);
    dispose();
  }
}

// The lines one under another from 0.35 H, 0.02 H apart, 20 from the left: the speaker, the
// text before the box, the box, the text after it and the answer's place; a line without a box
// in smaller letters. The check button by its left middle; the reading picture when named.
TEST_F(ListenCompleteTest, Layout) {
  build(page(kTwo, "", "", "<image>u10_practice.png</image>"));
  ASSERT_EQ(lc->sentences.size(), 3u);
  const eng::Rect first = lc->sentences[0]->bounds(nullptr);
  EXPECT_NEAR(first.y, 0.35f * H, 0.5f);
  EXPECT_NEAR(lc->sentences[0]->row->items()[0]->bounds(nullptr).x, 20, 0.5f);
  float y = first.y + first.h;
  for (size_t i = 1; i < 3; i++) {
    const eng::Rect r = lc->sentences[i]->bounds(nullptr);
    EXPECT_NEAR(r.y, y + 0.02f * H, 0.5f);
    y = r.y + r.h;
  }
  const auto& plain = lc->sentences[0];
  EXPECT_EQ(plain->line().speaker, "Sara:");
  EXPECT_EQ(plain->line().before, " Hello!");
  const auto& boxed = *lc->sentences[2];
  EXPECT_EQ(boxed.line().before, " I like ");
  EXPECT_EQ(boxed.line().after, " too.");
  const eng::Rect box = boxed.input->bounds(nullptr);
  EXPECT_NEAR(box.w, 0.2f * W, 0.5f);
  EXPECT_NEAR(box.h, H / 12, 0.5f);
  auto texts = boxed.row->items();
  ASSERT_EQ(texts.size(), 5u);  // speaker, before, box, after, answer
  auto style = [](const eng::NodePtr& n) { return std::static_pointer_cast<ui::Label>(n)->style(); };
  EXPECT_EQ(style(texts[0]).color, 0xFF0000u);
  EXPECT_FLOAT_EQ(style(texts[1]).size, std::ceil(W / 30));
  EXPECT_EQ(style(texts[4]).color, 0x36622Bu);
  EXPECT_FLOAT_EQ(style(plain->row->items()[1]).size, std::ceil(W / 36));
  const eng::Rect c = lc->check->bounds(nullptr);
  EXPECT_NEAR(c.x, 0.7f * W, 0.5f);
  EXPECT_NEAR(c.y + c.h / 2, 0.9f * H, 0.5f);
  EXPECT_NEAR(c.h, 0.1f * H, 0.5f);
  ASSERT_TRUE(lc->readPicture);
  EXPECT_EQ(lc->childIndex(lc->readPicture.get()), int(lc->numChildren()) - 1);  // over everything
}

// A line's parts: the speaker up to the first ":", the blank at the first "...".
TEST(DialogueLineTest, Parse) {
  struct Case {
    const char* text;
    const char* speaker;
    const char* before;
    const char* after;
    bool blank;
  } cases[] = {
      {"Sara: I like ....", "Sara:", " I like ", ".", true},
      {"Sara: Hi: there", "Sara:", " Hi: there", "", false},
      {"No speaker ... here", "", "No speaker ", " here", true},
      {"Sara: a ... b ... c", "Sara:", " a ", " b ... c", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const DialogueLine l = DialogueLine::parse(c.text);
    EXPECT_EQ(l.speaker, c.speaker);
    EXPECT_EQ(l.before, c.before);
    EXPECT_EQ(l.after, c.after);
    EXPECT_EQ(l.hasBlank, c.blank);
  }
}

// Disposed with the happy sound of a full page and its "react" pending, or while the dialogue
// plays: nothing is sent or played later.
TEST_F(ListenCompleteTest, DisposalIsInert) {
  for (bool duringHappy : {true, false}) {
    build(page(kTwo, "inst_write.mp3", "gap_love_family.mp3"));
    if (duringHappy) {
      answer({"apples", "milk"});
      fingerDown(*lc->check);
    } else {
      runUntil([&] { return lc->listenAgain->visible(); });
    }
    expectInertAfterDisposal(lc);
  }
}
