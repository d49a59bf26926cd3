// Text inputs and areas: allowed characters, maximum length, prompt, read-only, change
// events, the caret under owner rewrites, and focus through taps and the input hooks.
#include <string>

#include "tests/engine/ui_fixture.h"
#include "ui/char_filter.h"
#include "ui/focus.h"
#include "ui/input.h"
#include "ui/text_input.h"

using namespace eng;
using uitest::UiTest;

namespace {

struct InputTest : UiTest {
  ui::TextInputPtr input = ui::TextInput::make();
  int changes = 0;
  void SetUp() override {
    UiTest::SetUp();
    input->setBoxSize(300, 50);
    input->setPosition(100, 100);
    stage.addChild(input);
    input->on("change", [this](Event&) { changes++; });
    input->focus();
  }
};

}  // namespace

TEST(CharFilter, PatternsOfCharactersRangesAndExclusions) {
  struct Case {
    const char* pattern;
    const char* accepted;
    const char* refused;
  };
  const Case cases[] = {
      {"", "a1 !\xD9\x82", ""},        // no pattern: anything (an Arabic letter too)
      {"a-z A-Z", "aZ q", "1!-_"},      // letters and the space
      {"0-9", "0459", "a -"},
      {"^0-9", "a -", "07"},            // anything but digits
      {"a-c\\-x", "abcx-", "dz"},       // an escaped dash is itself
      {"z-a", "m", "A"},                // a reversed range still works
  };
  for (const Case& c : cases) {
    ui::CharFilter f(c.pattern);
    for (const char* p = c.accepted; *p;) {
      // Walk UTF-8 characters: the two-byte Arabic letter is one.
      char32_t ch = static_cast<unsigned char>(*p) < 0x80 ? char32_t(*p++) : (p += 2, U'\u0642');
      EXPECT_TRUE(f.allows(ch)) << c.pattern << " should take " << uint32_t(ch);
    }
    for (const char* p = c.refused; *p; p++) EXPECT_FALSE(f.allows(char32_t(*p))) << c.pattern << " took " << *p;
  }
}

TEST_F(InputTest, TypedTextIsFilteredAndCutToTheMaximumLength) {
  input->setRestrict("a-z A-Z");
  input->typeText("a1 B!");
  EXPECT_EQ(input->text(), "a B");
  EXPECT_EQ(changes, 1);
  input->typeText("123");  // nothing accepted: no change
  EXPECT_EQ(changes, 1);

  input->setText("");
  input->setMaxChars(1);
  changes = 0;
  input->typeText("xy");
  input->typeText("z");
  EXPECT_EQ(input->text(), "x");
  EXPECT_EQ(changes, 1);
  // The limit counts characters, not bytes.
  input->setText("");
  input->setRestrict("");
  input->typeText("\xD9\x82\xD8\xB7");
  EXPECT_EQ(input->text(), "\xD9\x82");
}

TEST_F(InputTest, PromptShowsOnlyWhileEmpty) {
  input->setPrompt("search");
  run(1.0 / 24);
  EXPECT_TRUE(input->promptLabel()->visible());
  EXPECT_FALSE(input->textLabel()->visible());
  input->typeText("c");
  run(1.0 / 24);
  EXPECT_FALSE(input->promptLabel()->visible());
  EXPECT_TRUE(input->textLabel()->visible());
  EXPECT_EQ(input->textLabel()->text(), "c");
  input->key("Backspace");
  run(1.0 / 24);
  EXPECT_TRUE(input->promptLabel()->visible());
  EXPECT_EQ(changes, 2);
}

TEST_F(InputTest, ReadOnlyIgnoresTypingButTakesTextFromItsOwner) {
  input->setText("cat");
  input->setEditable(false);
  changes = 0;
  input->typeText("s");
  input->key("Backspace");
  input->key("Delete");
  EXPECT_EQ(input->text(), "cat");
  EXPECT_EQ(changes, 0);
  input->setText("dog");
  EXPECT_EQ(changes, 1);
  // Not selectable: it never takes the focus.
  input->setSelectable(false);
  EXPECT_FALSE(input->hasFocus());
  tap(*input);
  EXPECT_EQ(ui::Focus::current(), nullptr);
}

TEST_F(InputTest, EditingKeysAndAnOwnerRewritingTheTextOnChange) {
  // The owner drops the first "_" at every change, so a letter typed after it fills the gap.
  input->on("change", [this](Event&) {
    std::string t = input->text();
    if (auto p = t.find('_'); p != std::string::npos) input->setText(t.erase(p, 1));
  });
  input->setText("c_t");  // becomes "ct" at once
  EXPECT_EQ(input->text(), "ct");
  input->setText("");
  changes = 0;
  input->key("End");
  input->typeText("c_t");  // "c_t" -> "ct"
  input->key("Left");
  input->typeText("a");
  EXPECT_EQ(input->text(), "cat");
  input->typeText("x");  // the caret stayed after the "a"
  EXPECT_EQ(input->text(), "caxt");
  input->key("Home");
  input->key("Delete");
  input->key("End");
  input->key("Backspace");
  EXPECT_EQ(input->text(), "ax");
  input->key("Backspace");
  input->key("Backspace");
  input->key("Backspace");  // nothing left: no change
  EXPECT_EQ(input->text(), "");
  EXPECT_EQ(changes, 8);  // the owner's rewrites are changes too
}

TEST_F(InputTest, FocusFollowsTapsAndReachesTheInputHooks) {
  auto other = ui::TextInput::make();
  other->setBoxSize(300, 50);
  other->setPosition(100, 300);
  stage.addChild(other);
  ui::connectInput(engine);
  other->setBoxSize(300, 60);  // sized after joining the stage: laid out at the next frame
  run(1.0 / 24);

  tap(*other);
  EXPECT_TRUE(other->hasFocus());
  EXPECT_FALSE(input->hasFocus());
  engine.hooks().typeText("hi");
  engine.hooks().key("Backspace");
  EXPECT_EQ(other->text(), "h");
  EXPECT_EQ(input->text(), "");

  tap(Vec2{900, 700});  // anywhere else
  EXPECT_EQ(ui::Focus::current(), nullptr);
  EXPECT_FALSE(ui::Focus::typeText("lost"));

  // A drag that starts on an input is not a request for focus.
  drag(centre(*input), Vec2{centre(*input).x + 60, centre(*input).y});
  run(1.0 / 24);
  EXPECT_EQ(ui::Focus::current(), nullptr);

  // A button that focuses an input keeps it focused through its own tap, also when the input
  // already had the focus; the next touch elsewhere takes it away.
  auto button = Quad::make(100, 50, 0xFF0000);
  button->setPosition(600, 100);
  stage.addChild(button);
  button->on(kTouch, [&](Event& e) {
    if (static_cast<TouchEvent&>(e).getTouch(button.get(), TouchPhase::Began)) other->focus();
  });
  tap(*button);
  EXPECT_TRUE(other->hasFocus());
  tap(*button);
  EXPECT_TRUE(other->hasFocus());
  tap(Vec2{900, 700});
  EXPECT_EQ(ui::Focus::current(), nullptr);

  // A disposed input lets go of the focus.
  tap(*input);
  EXPECT_TRUE(input->hasFocus());
  input->removeFromParent(true);
  EXPECT_EQ(ui::Focus::current(), nullptr);
}

TEST_F(InputTest, OneLineDropsLineBreaksATextAreaKeepsThem) {
  input->typeText("one\ntwo\r\n");
  EXPECT_EQ(input->text(), "onetwo");

  auto area = ui::TextArea::make();
  area->setBoxSize(300, 200);
  stage.addChild(area);
  int areaChanges = 0;
  area->on("change", [&](Event&) { areaChanges++; });
  area->focus();
  area->typeText("one\r\ntwo");
  area->key("Enter");
  area->typeText("3");
  EXPECT_EQ(area->text(), "one\ntwo\n3");
  area->key("Up");  // to the end of "two" (column 1 of a shorter line clamps)
  area->key("Up");
  area->typeText("!");
  EXPECT_EQ(area->text(), "o!ne\ntwo\n3");
  EXPECT_EQ(areaChanges, 4);
}

TEST_F(InputTest, ATapPutsTheCaretAtTheNearestCharacter) {
  input->setText("abcdef");
  run(1.0 / 24);
  const Rect b = input->bounds(nullptr);
  const float inset = 6;  // the theme's padding
  const float full = input->textLabel()->textWidth();
  ASSERT_GT(full, 30);
  tap(Vec2{b.x + inset + 1, b.y + b.h / 2});
  EXPECT_EQ(input->caret(), 0u);
  tap(Vec2{b.x + inset + full * 0.5f, b.y + b.h / 2});
  EXPECT_GT(input->caret(), 1u);
  EXPECT_LT(input->caret(), 5u);
  tap(Vec2{b.x + b.w - 10, b.y + b.h / 2});
  input->typeText("!");
  EXPECT_EQ(input->text(), "abcdef!");
}

TEST_F(InputTest, StyleChangesAtRunTimeAndReadOnlyKeepsWhatWasTyped) {
  ui::connectInput(engine);
  engine.hooks().typeText("cat");
  run(1.0 / 24);
  const float narrow = input->textLabel()->textWidth();
  ASSERT_GT(narrow, 0);

  // As a judged answer turns: larger, coloured, in another posture; the text stays.
  eng::TextFormat judged = input->textStyle();
  judged.size *= 2;
  judged.color = 0xFF0000;
  judged.italic = true;
  input->setTextStyle(judged);
  run(1.0 / 24);
  const auto& shown = input->textLabel()->style();
  EXPECT_FLOAT_EQ(shown.size, judged.size);
  EXPECT_EQ(shown.color, 0xFF0000u);
  EXPECT_TRUE(shown.italic);
  EXPECT_EQ(input->textLabel()->text(), "cat");
  EXPECT_GT(input->textLabel()->textWidth(), 1.5f * narrow);
  EXPECT_EQ(changes, 1);

  // Read-only while it has the focus: the focus goes, typing and keys reach nothing.
  input->setReadOnly(true);
  EXPECT_TRUE(input->isReadOnly());
  EXPECT_FALSE(input->hasFocus());
  EXPECT_FALSE(ui::Focus::typeText("s"));
  input->typeText("s");
  input->key("Backspace");
  tap(*input);
  EXPECT_EQ(ui::Focus::current(), nullptr);
  run(1.0 / 24);
  EXPECT_EQ(input->text(), "cat");
  EXPECT_TRUE(input->textLabel()->visible());
  EXPECT_EQ(changes, 1);

  input->setReadOnly(false);
  tap(*input);
  EXPECT_TRUE(input->hasFocus());
  engine.hooks().typeText("s");
  EXPECT_EQ(input->text(), "cats");
}
