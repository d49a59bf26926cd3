// The sequence train on the real application: the train's layout, given and open carriages,
// typing through the keyboard hooks, the exact comparison at Submit, the feedback channel, a
// train without carriages, the instruction only from the title, and disposal with a focused
// carriage.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/slide_types.h"
#include "objects/activities/sequence/sequence.h"
#include "tests/app/slide_fixture.h"
#include "ui/focus.h"

using namespace quorvel;

namespace {

constexpr float W = 1280, H = 800;

// Items as (id, text); id "1" is given.
std::string train(const std::vector<std::pair<std::string, std::string>>& items, const std::string& extra = "") {
  std::string s = "<ch type=\"sequence\" title=\"Complete the train.\" sound=\"inst_train.mp3\">";
  for (auto& [id, text] : items) s += "<img id=\"" + id + "\">" + text + "</img>";
  return s + extra + "</ch>";
}
const std::vector<std::pair<std::string, std::string>> kNumbers = {{"1", "one"}, {"2", "two"}, {"1", "three"}, {"", "four"}};

struct SequenceTest : slidetest::SlideTest {
  std::shared_ptr<Sequence> seq;

  std::shared_ptr<Sequence> build(const std::string& markup) {
    seq = std::dynamic_pointer_cast<Sequence>(findSlideType("sequence")->build(slide(markup)));
    EXPECT_TRUE(seq);
    mount(seq);
    frame();
    return seq;
  }
  void dispose() {
    seq->removeFromParent(true);
    seq.reset();
    eng::SoundSystem::current().stopAll();
    sounds();
  }
  ui::TextInput& input(size_t i) { return *seq->carriages.at(i)->input; }
  // Types into a carriage as a child does: a tap gives it the focus, the keyboard types.
  void typeInto(size_t i, const std::string& text) {
    tap(input(i));
    engine->hooks().typeText(text);
    frame();
  }
  void submit() { tap(*seq->submitButton); }
};

}  // namespace

// The train: a row W wide and H/6 high at H/3, its content centred and on the row's bottom; the
// engine H/5 high first, then one carriage per item H/6 high with its input centred on it. Given
// carriages show their item and take neither focus nor typing; the others start empty. Submit is
// H/10 high in the bottom-right corner. Nothing plays at the start.
TEST_F(SequenceTest, TrainLayout) {
  build(train(kNumbers));
  EXPECT_TRUE(played(sounds()).empty());
  auto& t = *seq->train;
  EXPECT_NEAR(t.y(), H / 3, 0.5);
  EXPECT_NEAR(t.layoutWidth(), W, 0.5);
  EXPECT_NEAR(t.layoutHeight(), H / 6, 0.5);
  auto items = t.items();
  ASSERT_EQ(items.size(), 5u);
  EXPECT_EQ(items[0]->name(), "firstCarriageLeft");
  EXPECT_NEAR(items[0]->height(), H / 5, 0.5);
  float left = 1e9f, right = -1e9f;
  for (size_t i = 0; i < items.size(); i++) {
    const eng::Rect b = items[i]->bounds(&t);
    EXPECT_NEAR(b.bottom(), H / 6, 0.5) << i;  // on the row's bottom
    if (i > 0) {
      EXPECT_NEAR(b.h, H / 6, 0.5);
      EXPECT_NEAR(b.x, items[i - 1]->bounds(&t).right(), 0.5);
    }
    left = std::min(left, b.x);
    right = std::max(right, b.right());
  }
  EXPECT_NEAR((left + right) / 2, W / 2, 0.5);
  // The input: 1/1.3 of the carriage's width, half as high as wide, centred on it.
  auto& c = *seq->carriages[1];
  const eng::Rect cb = c.picture->bounds(nullptr), ib = c.input->bounds(nullptr);
  EXPECT_NEAR(ib.w, cb.w / 1.3f, 0.5);
  EXPECT_NEAR(ib.h, ib.w / 2, 0.5);
  EXPECT_NEAR(ib.x + ib.w / 2, cb.x + cb.w / 2, 0.5);
  EXPECT_NEAR(ib.y + ib.h / 2, cb.y + cb.h / 2, 0.5);

  EXPECT_EQ(input(0).text(), "one");
  EXPECT_EQ(input(2).text(), "three");
  EXPECT_EQ(input(1).text(), "");
  EXPECT_EQ(input(3).text(), "");
  for (size_t i : {0u, 2u}) {
    EXPECT_FALSE(input(i).isEditable());
    tap(input(i));
    EXPECT_EQ(ui::Focus::current(), nullptr);
    input(i).typeText("x");
    EXPECT_EQ(input(i).text(), i ? "three" : "one");
  }
  auto& s = *seq->submitButton;
  EXPECT_NEAR(s.height(), H / 10, 0.5);
  EXPECT_NEAR(s.x(), W - 1.2f * s.width(), 0.5);
  EXPECT_NEAR(s.y(), H - 1.2f * s.height(), 0.5);
}

// Submit walks the carriages: only entries exactly like their items (case, spaces) match. Every
// carriage right: the happy face and the store's happy sound; the first mismatch: the sad face
// and one sad sound. The entries stay as typed and can be changed and submitted again; a new
// submit stops the feedback sound that still plays.
TEST_F(SequenceTest, SubmitComparesExactly) {
  struct Case {
    const char* two;
    const char* four;
    bool right;
  };
  const Case cases[] = {
      {"two", "four", true},  {"Two", "four", false}, {"two ", "four", false}, {" two", "four", false},
      {"", "four", false},    {"twoo", "fuor", false},  // two wrong carriages: one sad sound
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("\"") + c.two + "\", \"" + c.four + "\"");
    build(train(kNumbers));
    typeInto(1, c.two);
    typeInto(3, c.four);
    EXPECT_EQ(input(1).text(), c.two);
    sounds();
    submit();
    EXPECT_EQ(seq->happy->visible(), c.right);
    EXPECT_EQ(seq->sad->visible(), !c.right);
    EXPECT_EQ(played(sounds()), std::vector<std::string>{c.right ? "store:happySound" : "store:sadSound"});
    EXPECT_EQ(input(1).text(), c.two);
    dispose();
  }

  // Wrong, mended, right, right again while the happy sound plays (it is stopped first).
  build(train(kNumbers));
  typeInto(1, "two");
  typeInto(3, "for");
  submit();
  EXPECT_TRUE(seq->sad->visible());
  tap(input(3));
  engine->hooks().key("End");
  engine->hooks().key("Backspace");
  engine->hooks().typeText("ur");
  frame();
  EXPECT_EQ(input(3).text(), "four");
  sounds();
  submit();
  EXPECT_TRUE(seq->happy->visible());
  EXPECT_FALSE(seq->sad->visible());
  run(0.2);
  submit();
  auto log = sounds();
  ASSERT_EQ(played(log), (std::vector<std::string>{"store:happySound", "store:happySound"}));
  const auto stop = std::find_if(log.begin(), log.end(), [](const std::string& l) { return l.rfind("stop ch=", 0) == 0; });
  const auto second = std::find_if(log.rbegin(), log.rend(), [](const std::string& l) { return l.rfind("play ", 0) == 0; });
  ASSERT_NE(stop, log.end());
  EXPECT_LT(stop - log.begin(), log.rend() - second - 1);  // stopped before the new one starts
  runUntilQuiet();
  EXPECT_TRUE(sent.empty());  // no score, no mascot, no event
}

// All carriages given: every submit is right. No carriage at all: only the engine, and Submit
// does nothing.
TEST_F(SequenceTest, GivenAndEmptyTrains) {
  build(train({{"1", "red"}, {"1", "blue"}}));
  submit();
  EXPECT_TRUE(seq->happy->visible());
  dispose();

  build(train({}));
  EXPECT_EQ(seq->train->items().size(), 1u);
  submit();
  EXPECT_FALSE(seq->happy->visible());
  EXPECT_FALSE(seq->sad->visible());
  EXPECT_TRUE(played(sounds()).empty());
}

// The instruction plays only from the title, and stops when the pointer leaves it.
TEST_F(SequenceTest, InstructionFromTheTitle) {
  build(train(kNumbers));
  run(2);
  EXPECT_TRUE(played(sounds()).empty());
  hover(*seq->titleText);
  EXPECT_EQ(played(sounds()), std::vector<std::string>{"media/sounds/inst_train.mp3"});
  EXPECT_FALSE(seq->titleText->filter());  // no glow
  mouseAway();
  EXPECT_EQ(playingCount(), 0);
  runUntilQuiet();
  EXPECT_TRUE(sent.empty());
}

// Disposed with a carriage focused for typing and a feedback sound playing: the keyboard is let
// go, typing reaches nothing, and nothing acts any more.
TEST_F(SequenceTest, DisposalWithAFocusedCarriage) {
  slidetest::SdlTextInput sdl;
  ASSERT_TRUE(sdl.ok);
  build(train(kNumbers, "<objective image=\"one.png\"/>"));
  typeInto(1, "tw");
  submit();
  tap(input(1));
  ASSERT_TRUE(input(1).hasFocus());
  EXPECT_TRUE(slidetest::SdlTextInput::active());
  tap(*seq->objectives->objButton);  // a tween and a delayed call pending too
  tap(input(1));
  sent.clear();
  std::weak_ptr<Sequence> weak = seq;
  seq->removeFromParent(true);
  seq.reset();
  EXPECT_FALSE(slidetest::SdlTextInput::active());
  EXPECT_EQ(ui::Focus::current(), nullptr);
  EXPECT_FALSE(ui::Focus::typeText("o"));
  run(2);
  runUntilQuiet();
  EXPECT_TRUE(sent.empty());
  EXPECT_TRUE(weak.expired());
}
