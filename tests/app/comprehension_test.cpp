// Reading comprehension on the real application: choosing through the points, the feedback
// and advance rules, options reshuffled at each showing, the model answer of "compAnswer", the
// passage with its picture and recording, the title touch without the mascot.
#include <gtest/gtest.h>

#include <set>

#include "app/slide_types.h"
#include "objects/activities/comprehension/comprehension.h"
#include "objects/activities/frame/op_text.h"
#include "tests/app/slide_fixture.h"

using namespace quorvel;
using slidetest::expectRect;
using slidetest::findNamed;

namespace {

const std::string kPassage =
    "<txt>Sara is hungry. She eats bread and an egg.</txt><image>u11_breakfast.png</image>"
    "<sound>read_u11_breakfast.mp3</sound>";
const std::string kInstruction = "title=\"Read and choose.\" sound=\"inst_read_choose.mp3\"";

std::string point(const std::string& question, const std::vector<std::string>& ops) {
  std::string p = "<point><question>" + question + "</question>";
  for (auto& o : ops) p += "<op>" + o + "</op>";
  return p + "</point>";
}

struct ComprehensionTest : slidetest::SlideTest {
  std::shared_ptr<Comprehension> comp;

  std::shared_ptr<Comprehension> build(const std::string& type, const std::string& attrs, const std::string& inner) {
    if (comp) comp->removeFromParent(true);
    eng::SoundSystem::current().stopAll();
    auto s = findSlideType(type)->build(slide("<ch type=\"" + type + "\" " + attrs + ">" + inner + "</ch>"));
    comp = std::dynamic_pointer_cast<Comprehension>(s);
    EXPECT_TRUE(comp);
    sent.clear();
    mount(comp);
    frame();
    return comp;
  }
  std::string question() const { return std::static_pointer_cast<eng::Text>(findNamed(comp->questionRow, "question"))->text(); }
  eng::Node& option(int position) {
    auto n = findNamed(comp->optionsRow, "op" + std::to_string(position));
    EXPECT_TRUE(n) << "no option " << position;
    return *n;
  }
  // The option texts in the order shown.
  std::vector<std::string> shownOrder() const {
    std::vector<std::string> out;
    for (auto& o : comp->options) out.push_back(o.text);
    return out;
  }
};

}  // namespace

// Every point once, in a random order; a wrong choice frowns and keeps the point (its sad
// sound ends with "stopSpeak"), a right one cheers and, at the end of its happy sound, shows
// the next point with the faces kept; after the last, "right". The mascot hears only the
// instruction's "speak": no request goes with the feedback, no "stopSpeak" after the happy
// sound.
TEST_F(ComprehensionTest, ChoosingThroughThePoints) {
  build("compChoose", kInstruction,
        kPassage + point("A?", {"a1", "a2"}) + point("B?", {"b1", "b2"}) + point("C?", {"c1", "c2", "c3"}));
  EXPECT_EQ(played(sounds()), std::vector<std::string>{"media/sounds/inst_read_choose.mp3"});
  runUntilQuiet();
  EXPECT_EQ(events(), std::vector<std::string>{"react:speak"});  // nothing when the instruction ends
  EXPECT_TRUE(played(sounds()).empty());                         // the passage never plays by itself
  sent.clear();
  std::set<std::string> asked;
  for (int i = 0; i < 3; i++) {
    SCOPED_TRACE(i);
    asked.insert(question());
    tap(option(2));
    EXPECT_TRUE(comp->sad->visible());
    EXPECT_FALSE(comp->happy->visible());
    runUntilQuiet();
    EXPECT_EQ(comp->index, size_t(i));
    EXPECT_EQ(events(), std::vector<std::string>{"stopSpeak"});
    sent.clear();
    tap(option(1));
    EXPECT_TRUE(comp->happy->visible());
    EXPECT_FALSE(comp->sad->visible());
    EXPECT_EQ(played(sounds()).back(), "media/sounds/happySound.mp3");
    runUntilQuiet();
    if (i < 2) {
      EXPECT_EQ(comp->index, size_t(i + 1));
      EXPECT_TRUE(comp->happy->visible());  // kept into the next point
      EXPECT_TRUE(sent.empty()) << events().front();
    }
  }
  EXPECT_EQ(asked, (std::set<std::string>{"A?", "B?", "C?"}));
  EXPECT_EQ(events(), std::vector<std::string>{"right"});
}

// A wrong choice during the happy sound stops it: no advance until the right option is
// chosen again and its sound ends.
TEST_F(ComprehensionTest, AWrongChoiceCutsTheHappySound) {
  build("compChoose", "title=\"Read.\"", kPassage + point("A?", {"a1", "a2"}) + point("B?", {"b1", "b2"}));
  const std::string first = question();
  tap(option(1));
  run(0.2);
  tap(option(2));
  runUntilQuiet();
  EXPECT_EQ(comp->index, 0u);
  EXPECT_EQ(question(), first);
  tap(option(1));
  runUntilQuiet();
  EXPECT_EQ(comp->index, 1u);
  EXPECT_NE(question(), first);
}

// Each showing draws a new order of the options; the first op of the point is the right one
// wherever it lands, and each option is a card or a picture box 3 H/8 by H/8.
TEST_F(ComprehensionTest, OptionsReshuffledAtEachShowingFirstOpRight) {
  const float H = 800;
  const std::vector<std::string> ops = {"milk", "juice", "water.png"};
  std::set<std::vector<std::string>> orders;
  for (int n = 0; n < 12; n++) {
    build("compChoose", "title=\"Read.\"", kPassage + point("What does Sara drink?", ops));
    orders.insert(shownOrder());
    auto card = std::dynamic_pointer_cast<OpText>(findNamed(comp->optionsRow, "op1"));
    ASSERT_TRUE(card);
    EXPECT_EQ(card->text(), "milk");
    EXPECT_TRUE(std::dynamic_pointer_cast<ui::ImageLoader>(findNamed(comp->optionsRow, "op3")));
    for (int p = 1; p <= 3; p++) {
      const eng::Rect b = option(p).bounds(nullptr);
      EXPECT_NEAR(b.w, 3 * H / 8, 0.5);
      EXPECT_NEAR(b.h, H / 8, 0.5);
    }
    tap(option(1));
    EXPECT_TRUE(comp->happy->visible());
  }
  EXPECT_GT(orders.size(), 1u);
}

// "compAnswer": the check shows the model answer whatever was typed, and nothing else
// happens; the typed text stays. One drawn point's question is shown.
TEST_F(ComprehensionTest, AnswerShowsTheModelAnswer) {
  for (const std::string typed : {"", "She eats an apple."}) {
    SCOPED_TRACE(typed);
    build("compAnswer", kInstruction,
          kPassage + "<answer>She eats a red apple.</answer>" + point("What does Sara eat?", {}) +
              point("Is Sara hungry?", {}));
    runUntilQuiet();
    sounds();
    sent.clear();
    EXPECT_TRUE(question() == "What does Sara eat?" || question() == "Is Sara hungry?");
    EXPECT_EQ(comp->optionsRow->items().size(), 0u);
    EXPECT_EQ(comp->input->prompt(), "write the answer here");
    EXPECT_FALSE(comp->modelAnswer->visible());
    if (!typed.empty()) {
      tap(*comp->input);  // a tap gives it the keyboard
      engine->hooks().typeText(typed);
      frame();
    }
    EXPECT_EQ(comp->input->text(), typed);
    tap(*comp->answerCheck);
    run(1);
    EXPECT_TRUE(comp->modelAnswer->visible());
    EXPECT_EQ(comp->modelAnswer->text(), "Model Answer : \nShe eats a red apple.");
    EXPECT_EQ(comp->input->text(), typed);
    EXPECT_TRUE(played(sounds()).empty());
    EXPECT_TRUE(sent.empty());
    EXPECT_FALSE(comp->happy->visible() || comp->sad->visible());
  }
}

// The passage spans the area, or leaves room for its picture; listen-again exists only with a
// recording and plays it, every other sound stopped; a question picture only with `img`.
TEST_F(ComprehensionTest, PassagePictureAndRecording) {
  const float W = 1280, H = 800;
  struct Case {
    const char* name;
    std::string passage;
    std::string question;
    bool picture, recording, questionPicture;
  };
  for (const Case& c : {Case{"picture and recording", kPassage, "<question img=\"egg.png\">Q?</question>", true, true, true},
                        Case{"text only", "<txt>A cat.</txt><image></image>", "<question img=\"\">Q?</question>",
                             false, false, false}}) {
    SCOPED_TRACE(c.name);
    build("compChoose", kInstruction, c.passage + "<point>" + c.question + "<op>a</op><op>b</op></point>");
    EXPECT_NEAR(comp->passageText->width(), c.picture ? 0.9f * W - 0.45f * H - W / 80 : 0.9f * W, 0.5);
    EXPECT_EQ(bool(comp->passagePicture), c.picture);
    EXPECT_EQ(comp->listenAgain->visible(), c.recording);
    EXPECT_EQ(bool(findNamed(comp->questionRow, "questionPicture")), c.questionPicture);
    expectRect(comp->listenAgain->bounds(nullptr), 0.7f * W, 0.01f * H, comp->listenAgain->width(), H / 10);
    if (c.recording) {
      tap(*comp->listenAgain);
      auto log = sounds();
      EXPECT_EQ(played(log).back(), "media/sounds/read_u11_breakfast.mp3");
      EXPECT_NE(std::find(log.begin(), log.end(), "stopall"), log.end());
    }
  }
}

// The title replays the instruction into an empty slot and stops it on leaving, without the
// mascot.
TEST_F(ComprehensionTest, TitleTouchWithoutTheMascot) {
  build("compChoose", kInstruction, kPassage + point("A?", {"a", "b"}));
  mouseAway();
  runUntilQuiet();
  sounds();
  sent.clear();
  hover(*comp->titleText);  // the slot still holds the ended instruction
  EXPECT_TRUE(played(sounds()).empty());
  mouseAway();
  hover(*comp->titleText);
  EXPECT_EQ(played(sounds()), std::vector<std::string>{"media/sounds/inst_read_choose.mp3"});
  EXPECT_FALSE(comp->titleText->filter());
  mouseAway();
  runUntilQuiet();
  EXPECT_TRUE(sent.empty()) << events().front();
}
