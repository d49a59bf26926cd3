// The keyboard focus beyond one input: SDL's text input (the on-screen keyboard of a phone or
// tablet) following the focus, also when the focused input goes away, and the focus chain of
// letter boxes.
#include <SDL.h>

#include <string>
#include <vector>

#include "tests/engine/ui_fixture.h"
#include "ui/focus.h"
#include "ui/focus_chain.h"
#include "ui/input.h"
#include "ui/text_input.h"

using namespace eng;
using uitest::UiTest;
using FocusTest = UiTest;

// SDL's text input (with it a phone's on-screen keyboard) is on only while an input has the
// focus: it goes off when the focused input leaves the stage or is disposed, not only when the
// focus is cleared. SDL's dummy video driver keeps the state without a display.
TEST_F(FocusTest, TheKeyboardIsUpOnlyWhileAnInputHasTheFocus) {
  auto input = ui::TextInput::make();
  input->setBoxSize(300, 50);
  stage.addChild(input);
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  ui::Focus::clear();
  EXPECT_FALSE(SDL_IsTextInputActive());
  input->focus();
  EXPECT_TRUE(SDL_IsTextInputActive());
  int outs = 0;
  input->on("focusOut", [&](Event&) { outs++; });

  input->removeFromParent(false);
  EXPECT_FALSE(SDL_IsTextInputActive());
  EXPECT_EQ(ui::Focus::current(), nullptr);
  EXPECT_EQ(outs, 1);

  stage.addChild(input);
  input->focus();
  EXPECT_TRUE(SDL_IsTextInputActive());
  input->removeFromParent(true);
  EXPECT_FALSE(SDL_IsTextInputActive());
  EXPECT_EQ(ui::Focus::current(), nullptr);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

namespace {

// Three letter boxes of one character in a chain, side by side.
struct ChainTest : UiTest {
  std::vector<ui::TextInputPtr> boxes;
  std::shared_ptr<ui::FocusChain> chain = ui::FocusChain::make();
  void SetUp() override {
    UiTest::SetUp();
    ui::connectInput(engine);
    for (int i = 0; i < 3; i++) {
      auto b = ui::TextInput::make();
      b->setBoxSize(60, 60);
      b->setPosition(100 + 80 * i, 100);
      b->setMaxChars(1);
      stage.addChild(b);
      chain->add(b);
      boxes.push_back(b);
    }
  }
  std::string texts() const {
    std::string out;
    for (auto& b : boxes) out += b->text().empty() ? "_" : b->text();
    return out;
  }
  int focused() const {
    for (size_t i = 0; i < boxes.size(); i++)
      if (boxes[i]->hasFocus()) return int(i);
    return -1;
  }
  void type(const std::string& t) { engine.hooks().typeText(t); }
  void key(const std::string& k) { engine.hooks().key(k); }
};

}  // namespace

// Typing runs through the boxes as a child types a word; a full box takes a new letter in
// place of its own; Backspace in an empty box goes back and erases; the arrows and Tab step
// between the boxes.
TEST_F(ChainTest, TheFocusMovesOnAsTheChildTypes) {
  tap(*boxes[0]);
  type("c");
  EXPECT_EQ(texts(), "c__");
  EXPECT_EQ(focused(), 1);
  type("at");  // several letters at once (an on-screen keyboard may send them so)
  EXPECT_EQ(texts(), "cat");
  EXPECT_EQ(focused(), 2);
  type("r");  // the last box is full: its letter is replaced, the focus stays
  EXPECT_EQ(texts(), "car");
  EXPECT_EQ(focused(), 2);

  key("Backspace");
  EXPECT_EQ(texts(), "ca_");
  EXPECT_EQ(focused(), 2);
  key("Backspace");  // empty: back to the box before, whose letter goes
  EXPECT_EQ(texts(), "c__");
  EXPECT_EQ(focused(), 1);
  key("Backspace");
  key("Backspace");
  EXPECT_EQ(texts(), "___");
  EXPECT_EQ(focused(), 0);
  key("Backspace");  // nothing before the first box
  EXPECT_EQ(focused(), 0);

  type("d");
  tap(*boxes[0]);  // a tapped full box: the next letter replaces its own and moves on
  type("p");
  EXPECT_EQ(texts(), "p__");
  EXPECT_EQ(focused(), 1);
  key("Left");
  EXPECT_EQ(focused(), 0);
  key("Right");
  EXPECT_EQ(focused(), 1);
  EXPECT_EQ(boxes[1]->caret(), 0u);
  key("Tab");
  key("Tab");
  EXPECT_EQ(focused(), 0);  // after the last, the first

  // A letter the box refuses leaves the box as it was.
  boxes[0]->setRestrict("a-z");
  type("7");
  EXPECT_EQ(texts(), "p__");
  EXPECT_EQ(focused(), 0);

  // Filling the box before a disposed one keeps the focus where it is.
  tap(*boxes[1]);
  boxes[2]->removeFromParent(true);
  type("o");
  EXPECT_EQ(texts(), "po_");
  EXPECT_EQ(focused(), 1);
}
