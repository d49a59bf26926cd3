// Sums and look-and-answer on the real application: exact judging of typed answers, the score
// text, "TRY AGAIN" and the correct or model answer, one advance per right sum (a second tap
// judges nothing), the 3-s model answer, typing through the keyboard hooks, layouts, and
// disposal while a feedback sound or the model answer is pending.
#include <gtest/gtest.h>

#include <set>

#include "app/slide_types.h"
#include "objects/activities/look_answer/look_answer.h"
#include "objects/activities/look_answer/sum.h"
#include "objects/player/player_widgets.h"
#include "tests/app/slide_fixture.h"
#include "ui/focus.h"

using namespace quorvel;
using slidetest::expectRect;
using slidetest::findNamed;

namespace {

const std::string kInstruction = "title=\"Count and write the answer.\" sound=\"inst_sums.mp3\"";

std::string sums(const std::vector<std::pair<std::string, std::string>>& points, const std::string& attrs = kInstruction) {
  std::string m = "<ch type=\"sum\" " + attrs + ">";
  for (auto& [s, a] : points) m += "<point><sum>" + s + "</sum><answer>" + a + "</answer></point>";
  return m + "</ch>";
}

std::string looks(const std::vector<std::string>& answers) {
  std::string m = "<ch type=\"lookAnswer\" title=\"Look and answer.\" sound=\"inst_look_answer.mp3\">";
  for (auto& a : answers) m += "<point><img>" + a + ".png</img><question>What is this?</question><answer>" + a + "</answer></point>";
  return m + "</ch>";
}

struct TypedPointsTest : slidetest::SlideTest {
  template <class S>
  std::shared_ptr<S> build(const std::string& markup) {
    eng::SoundSystem::current().stopAll();
    auto doc = slide(markup);
    auto s = std::dynamic_pointer_cast<S>(findSlideType(doc.attr("type"))->build(doc));
    EXPECT_TRUE(s);
    sent.clear();
    mount(s);
    frame();
    return s;
  }
  // Typed as a keyboard types: into whatever has the focus.
  void type(const std::string& t) {
    engine->hooks().typeText(t);
    frame();
  }
};

}  // namespace

TEST(SumText, OnlyTheFirstSlashIsShownAsDivision) {
  EXPECT_EQ(sumText("8 / 2 ="), "8 \xC3\xB7 2 =");
  EXPECT_EQ(sumText("8 / 2 / 2 ="), "8 \xC3\xB7 2 / 2 =");
  EXPECT_EQ(sumText("2 + 3 ="), "2 + 3 =");
}

// The typed text must equal the answer exactly. A wrong one frowns, empties the input and shows
// "TRY AGAIN" with the correct answer; the exercise stays. A right one cheers, hides the two
// texts and, at the end of its happy sound, rests the mascot and shows the next exercise.
TEST_F(TypedPointsTest, SumJudgesTheTypedTextExactly) {
  struct Case {
    const char* typed;
    bool right;
  };
  for (const Case& c : {Case{"5", true}, Case{" 5", false}, Case{"5 ", false}, Case{"five", false}, Case{"", false}}) {
    SCOPED_TRACE(std::string("'") + c.typed + "'");
    auto sum = build<Sum>(sums({{"2 + 3 =", "5"}, {"4 - 1 =", "3"}}));
    runUntilQuiet();
    sounds();
    sent.clear();
    const std::string shown = sum->exercise->text();
    type(c.typed);
    tap(*sum->check);
    EXPECT_EQ(sum->scoreTitle->text(), c.right ? "1/1" : "0/1");
    EXPECT_EQ(played(sounds()),
              std::vector<std::string>{c.right ? "media/sounds/happySound.mp3" : "media/sounds/sadSound.mp3"});
    EXPECT_EQ(sum->tryAgain->visible(), !c.right);
    EXPECT_EQ(sum->correctAnswer->visible(), !c.right);
    EXPECT_FALSE(sum->happy->visible() || sum->sad->visible());  // the faces are never shown
    if (!c.right) {
      EXPECT_EQ(sum->tryAgain->text(), "TRY AGAIN");
      EXPECT_EQ(sum->correctAnswer->text(), "Correct Answer : \n" + sum->pointText("answer"));
      EXPECT_EQ(sum->input->text(), "");
      EXPECT_TRUE(sum->input->hasFocus());  // ready for the next try
    }
    runUntilQuiet();
    EXPECT_EQ(events(), (std::vector<std::string>{c.right ? "react:happy" : "react:sad", "stopSpeak"}));
    EXPECT_EQ(sum->index, c.right ? 1u : 0u);
    EXPECT_EQ(sum->exercise->text() == shown, !c.right);
    if (c.right) {
      EXPECT_EQ(sum->input->text(), "");
      EXPECT_TRUE(sum->input->hasFocus());
    }
    sum->removeFromParent(true);
  }
}

// A wrong and then a right answer: 1/2, the texts hidden again; every exercise once, in a
// random order, and "right" after the last happy sound.
TEST_F(TypedPointsTest, SumPlaysToItsEnd) {
  auto sum = build<Sum>(sums({{"1 + 1 =", "2"}, {"3 × 2 =", "6"}, {"8 / 4 =", "2"}}));
  std::set<std::string> shown;
  for (int i = 0; i < 3; i++) {
    shown.insert(sum->exercise->text());
    if (i == 0) {
      type("0");
      tap(*sum->check);
      runUntilQuiet();
    }
    type(sum->pointText("answer"));
    tap(*sum->check);
    EXPECT_FALSE(sum->tryAgain->visible());
    runUntilQuiet();
  }
  EXPECT_EQ(shown, (std::set<std::string>{"1 + 1 =", "3 × 2 =", "8 \xC3\xB7 4 ="}));
  EXPECT_EQ(sum->scoreTitle->text(), "3/4");
  EXPECT_EQ(count("right"), 1);
  EXPECT_EQ(events().back(), "right");
}

// From a right check until the next exercise is shown the check button judges nothing: a
// quick second tap neither counts nor skips an exercise, and on the last exercise "right" is
// sent once.
TEST_F(TypedPointsTest, ASecondTapAfterARightSumAdvancesOnce) {
  auto sum = build<Sum>(sums({{"1 + 1 =", "2"}, {"2 + 2 =", "4"}}));
  runUntilQuiet();
  sent.clear();
  for (int i = 0; i < 2; i++) {
    SCOPED_TRACE(i);
    sounds();
    type(sum->pointText("answer"));
    tap(*sum->check);
    run(0.1);
    tap(*sum->check);
    EXPECT_EQ(played(sounds()), std::vector<std::string>{"media/sounds/happySound.mp3"});
    runUntilQuiet();
    EXPECT_EQ(sum->scoreTitle->text(), i == 0 ? "1/1" : "2/2");
  }
  EXPECT_EQ(sum->index, 1u);
  EXPECT_EQ(count("right"), 1);
  EXPECT_EQ(count("react"), 2);
  // Where the player keeps the slide (the last of a lesson), a further right answer is judged.
  tap(*sum->check);
  runUntilQuiet();
  EXPECT_EQ(sum->scoreTitle->text(), "3/3");
  EXPECT_EQ(count("right"), 2);
}

// The pointer leaving the title while the happy sound plays stops it (it is held in the sound
// slot): the exercise stays, and a new right answer counts and moves on.
TEST_F(TypedPointsTest, LeavingTheTitleCutsTheHappySound) {
  auto sum = build<Sum>(sums({{"1 + 1 =", "2"}, {"2 + 2 =", "4"}}));
  mouseAway();
  runUntilQuiet();
  const std::string first = sum->exercise->text();
  type(sum->pointText("answer"));
  tap(*sum->check);
  hover(*sum->titleText);  // the slot is full: nothing replays
  EXPECT_FALSE(sum->titleText->filter());  // no glow
  sent.clear();
  mouseAway();
  EXPECT_EQ(events(), std::vector<std::string>{"stopSpeak"});
  runUntilQuiet();
  EXPECT_EQ(sum->exercise->text(), first);
  tap(*sum->check);  // the typed text stayed
  EXPECT_EQ(sum->scoreTitle->text(), "2/2");
  runUntilQuiet();
  EXPECT_EQ(sum->index, 1u);
}

TEST_F(TypedPointsTest, SumLayout) {
  const float W = 1280, H = 800;
  auto sum = build<Sum>(sums({{"12 + 34 =", "46"}}, "title=\"Add.\""));
  expectRect(sum->exerciseFrame->bounds(nullptr), 0.25f * W, 0.25f * H, W / 2, 0.2f * H);
  const eng::Rect text = sum->exercise->bounds(nullptr), input = sum->input->bounds(nullptr);
  const float t = text.w;
  EXPECT_NEAR(text.x, W / 2 - 0.6f * t - 0.05f * W, 0.5);
  EXPECT_NEAR(text.y, 0.3f * H, 0.5);
  expectRect(input, text.x + 1.2f * t, 0.3f * H, 0.1f * W, 0.1f * H);
  EXPECT_EQ(sum->input->textStyle().color, 0xFFFFFFu);
  // The score box under the title row (a text title sits at H/80), the check button by its
  // left-middle point.
  EXPECT_NEAR(sum->scoreFrame->y(), H / 80 + H / 6, 0.5);
  expectRect(sum->check->bounds(nullptr), 0.7f * W, 0.7f * H - 0.05f * H, 0.1f * H, 0.1f * H);
  EXPECT_FALSE(sum->listenAgain);
}

// A check counts the answer (exactly equal: right) and shows the model answer for 3 s with the
// check button hidden, whatever was typed; no sound, no face, no mascot. Then the next
// question, and after the last, "right" 3 s after its check.
TEST_F(TypedPointsTest, LookAnswerShowsTheModelAnswerFor3Seconds) {
  auto look = build<LookAnswer>(looks({"cat", "dog"}));
  runUntilQuiet();
  sounds();
  sent.clear();
  std::set<std::string> pictures;
  for (const char* typed : {"Cat", ""}) {
    SCOPED_TRACE(typed);
    pictures.insert(look->picture->source());
    EXPECT_TRUE(look->input->hasFocus());
    type(typed);
    tap(*look->check);
    EXPECT_FALSE(look->check->visible());
    EXPECT_TRUE(look->modelTitle->visible());
    EXPECT_EQ(look->modelTitle->text(), "Model Answer : ");
    EXPECT_EQ(look->modelAnswer->text(), look->pointText("answer"));
    EXPECT_EQ(look->scoreTitle->text(), std::string(typed).empty() ? "0/2" : "0/1");
    run(2.8);
    EXPECT_TRUE(look->modelAnswer->visible());
    EXPECT_EQ(count("right"), 0);
    run(0.3);
    if (pictures.size() == 1) {
      EXPECT_TRUE(look->check->visible());
      EXPECT_FALSE(look->modelTitle->visible() || look->modelAnswer->visible());
      EXPECT_EQ(look->input->text(), "");
    }
  }
  EXPECT_EQ(count("right"), 1);
  EXPECT_TRUE(played(sounds()).empty());
  EXPECT_EQ(events(), std::vector<std::string>{"right"});
  EXPECT_EQ(pictures.size(), 2u);

  // Only the exact answer counts.
  look->removeFromParent(true);
  look = build<LookAnswer>(looks({"cat"}));
  type("cat");
  tap(*look->check);
  EXPECT_EQ(look->scoreTitle->text(), "1/1");
}

TEST_F(TypedPointsTest, LookAnswerLayoutAndQuestionBreak) {
  const float W = 1280, H = 800;
  auto look = build<LookAnswer>(
      "<ch type=\"lookAnswer\" title=\"look.png\"><point><img>cat.png</img><question>What is it?nnnIt is a "
      "...nnn</question><answer>cat</answer></point></ch>");
  EXPECT_EQ(look->question->text(), "What is it?\nIt is a ...nnn");
  expectRect(look->picture->bounds(nullptr), 0, H / 6, W, 0.3f * H);  // under a picture title row at 0
  const eng::Rect q = look->question->bounds(nullptr), in = look->input->bounds(nullptr);
  EXPECT_NEAR(q.y, H / 6 + 0.3f * H, 0.5);
  expectRect(in, 0.25f * W, q.y + 1.2f * q.h, 0.5f * W, 0.1f * H);
  expectRect(look->check->bounds(nullptr), 0.7f * W, 0.9f * H, 0.1f * H, 0.1f * H);
  EXPECT_NEAR(look->scoreFrame->y(), H / 6, 0.5);
}

// A slide without points stays silent and shows no check button (there is nothing to answer).
TEST_F(TypedPointsTest, WithoutPointsNothingToAnswer) {
  for (const std::string type : {"sum", "lookAnswer"}) {
    SCOPED_TRACE(type);
    sounds();
    auto s = build<TypedPoints>("<ch type=\"" + type + "\" " + kInstruction + "></ch>");
    runUntilQuiet();
    EXPECT_FALSE(s->check->visible());
    EXPECT_FALSE(s->input);
    EXPECT_TRUE(played(sounds()).empty());
    EXPECT_TRUE(sent.empty()) << events().front();
    s->removeFromParent(true);
  }
}

// Disposal while a feedback sound plays (it plays on to its end), or while the model answer
// waits: nothing that was pending acts any more, and the slide is freed.
TEST_F(TypedPointsTest, DisposalWhilePendingIsInert) {
  struct Case {
    const char* name;
    std::string markup;
    std::function<void(const std::shared_ptr<eng::Node>&)> act;
  };
  const std::string kChoose =
      "<ch type=\"compChoose\" title=\"t\" sound=\"inst_read_choose.mp3\"><txt>A cat.</txt><point><question>Q</question>"
      "<op>a</op><op>b</op></point></ch>";
  auto checkTap = [this](const std::shared_ptr<eng::Node>& s) { tap(*findNamed(s, "check")); };
  const std::vector<Case> cases = {
      {"sum, happy sound", sums({{"1 + 1 =", "2"}}),
       [&](const std::shared_ptr<eng::Node>& s) {
         type("2");
         checkTap(s);
       }},
      {"sum, sad sound", sums({{"1 + 1 =", "2"}}),
       [&](const std::shared_ptr<eng::Node>& s) {
         type("3");
         checkTap(s);
       }},
      {"look-and-answer, model answer", looks({"cat"}), checkTap},
      {"comprehension, happy sound", kChoose, [&](const std::shared_ptr<eng::Node>& s) { tap(*findNamed(s, "op1")); }},
      {"comprehension, sad sound", kChoose, [&](const std::shared_ptr<eng::Node>& s) { tap(*findNamed(s, "op2")); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto doc = slide(c.markup);
    auto s = findSlideType(doc.attr("type"))->build(doc);
    sent.clear();
    mount(s);
    run(0.3);
    c.act(s);
    run(0.3);
    sent.clear();
    sounds();
    std::weak_ptr<eng::Node> weak = s;
    s->removeFromParent(true);
    s.reset();
    run(4);
    EXPECT_TRUE(sent.empty()) << events().front();
    EXPECT_TRUE(played(sounds()).empty());
    EXPECT_EQ(ui::Focus::current(), nullptr);
    EXPECT_TRUE(weak.expired());
  }
}
