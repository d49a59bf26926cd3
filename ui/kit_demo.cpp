/*
 * Builds two screens under one navigator and wires their controls together with small event
 * handlers. Each screen creates its nodes when it is added to the stage, because their sizes are
 * fractions of the stage's. Buttons change screens through go(), which reaches the navigator by a
 * shared weak pointer.
 */
#include "ui/kit_demo.h"

#include <string>

#include "engine/engine.h"
#include "engine/stage.h"
#include "ui/alert.h"
#include "ui/button.h"
#include "ui/input.h"
#include "ui/label.h"
#include "ui/layout_group.h"
#include "ui/list.h"
#include "ui/navigator.h"
#include "ui/progress_bar.h"
#include "ui/text_input.h"

namespace ui {

namespace {

// Weak, so this variable does not keep the navigator alive; go() does nothing once it is gone.
std::weak_ptr<Navigator> g_nav;

std::shared_ptr<Button> captionButton(const std::string& caption, float w, float h) {
  auto b = Button::make(caption);
  // The caption doubles as the node's name.
  b->setName(caption);
  b->setBoxSize(w, h);
  return b;
}

void go(const std::string& id, Transition t) {
  if (auto nav = g_nav.lock()) {
    // Set before the screen is shown, so that this change uses it.
    nav->setTransition(t, 1.0);
    nav->showScreen(id);
  }
}

// First screen: a row of buttons, a restricted input echoed by a label, a flow of tiles,
// a progress bar that follows the input's length, and a question in an alert.
class FirstScreen : public eng::Container {
 public:
  void onAddedToStage() override {
    const float w = float(stage()->stageWidth()), h = float(stage()->stageHeight());
    auto bg = eng::Quad::make(w, h, 0xF9F2E7);
    addChild(bg);

    auto column = LayoutGroup::vertical(h / 40);
    column->setName("column");
    // The height of 0 lets the column grow with its children.
    column->setBoxSize(w / 2, 0);
    column->setPadding(h / 20, 0, 0, w / 20);
    addChild(column);

    auto title = Label::make("First screen");
    title->setName("title");
    column->addChild(title);

    auto input = TextInput::make();
    input->setName("name");
    input->setBoxSize(w / 3, h / 14);
    input->setPrompt("letters only");
    input->setRestrict("a-z A-Z");
    input->setMaxChars(8);
    column->addChild(input);

    auto echo = Label::make("");
    echo->setName("echo");
    column->addChild(echo);

    auto bar = ProgressBar::make();
    bar->setName("length");
    bar->setBoxSize(w / 3, 10);
    // The range ends at the input's maximum of 8 characters, so a full input fills the bar.
    bar->setRange(0, 8);
    column->addChild(bar);
    // Raw pointers on purpose: an owning pointer to the input inside its own listener would be a
    // cycle that keeps it alive.
    input->on("change", [input = input.get(), echo = echo.get(), bar = bar.get()](eng::Event&) {
      echo->setText("typed: " + input->text());
      // size() counts bytes, which equals characters for the ASCII text that the restriction lets
      // through.
      bar->setValue(float(input->text().size()));
    });

    auto tiles = LayoutGroup::flow(8, 8);
    tiles->setName("tiles");
    // The width makes the flow wrap. On an 800x600 stage it is about 267 and a tile is 50: four
    // tiles take 224 with their gaps, five would take 282, so the twelve form three rows.
    tiles->setBoxSize(w / 3, 0);
    tiles->setHorizontalAlign(HAlign::Center);
    const uint32_t colours[] = {0xCBFFC8, 0xE8B93C, 0xFF4F51, 0x463CE8, 0x42FFB3};
    for (int i = 0; i < 12; i++) {
      // Five colours for twelve tiles: the sixth starts again with the first.
      auto q = eng::Quad::make(h / 12, h / 12, colours[i % 5]);
      q->setName("tile" + std::to_string(i + 1));
      tiles->addChild(q);
    }
    column->addChild(tiles);

    auto row = LayoutGroup::horizontal(w / 40);
    row->setName("buttons");
    row->setBoxSize(w / 2, h / 10);
    row->setVerticalAlign(VAlign::Center);
    auto next = captionButton("Next", w / 8, h / 14);
    next->onTriggered([] { go("Second", Transition::SlideLeft); });
    auto ask = captionButton("Ask", w / 8, h / 14);
    ask->onTriggered([echo = echo.get()] {
      Alert::show("Question", "Do you want to play again?", {"Yes", "No"},
                  [echo](int, const std::string& label) { echo->setText("answer: " + label); });
    });
    row->addChild(next);
    row->addChild(ask);
    column->addChild(row);
  }
};

// Second screen: a scrolling list of numbered words and a way back.
class SecondScreen : public eng::Container {
 public:
  void onAddedToStage() override {
    const float w = float(stage()->stageWidth()), h = float(stage()->stageHeight());
    addChild(eng::Quad::make(w, h, 0xE7E7E7));

    auto chosen = Label::make("none chosen");
    chosen->setName("chosen");
    chosen->setPosition(w / 2, h / 10);
    addChild(chosen);

    auto list = List::make();
    list->setName("words");
    // Starts from the theme's style, so only the height differs from it.
    RowStyle style = RowStyle::fromTheme();
    style.height = h / 10;
    list->setRowStyle(style);
    // Rows are a tenth of the stage high, so about six of the thirty fit and the rest need
    // scrolling.
    list->setBoxSize(w / 3, h * 0.6f);
    list->setPosition(w / 20, h / 10);
    std::vector<ListItem> items;
    for (int i = 1; i <= 30; i++) items.push_back({"word " + std::to_string(i), "meaning " + std::to_string(i), i});
    list->setItems(items);
    list->on("triggered", [list = list.get(), chosen = chosen.get()](eng::Event& e) {
      const int i = List::eventIndex(e);
      // Tested before the cast, since a negative index would turn into a huge one.
      if (i >= 0) chosen->setText("chosen: " + list->items()[size_t(i)].label);
    });
    addChild(list);

    auto back = captionButton("Back", w / 8, h / 14);
    back->setPosition(w / 2, h * 0.8f);
    back->onTriggered([] { go("First", Transition::SlideRight); });
    addChild(back);
  }
};

}  // namespace

void buildKitDemo(eng::Engine& e) {
  auto& stage = e.stage();
  auto nav = Navigator::make();
  nav->setName("navigator");
  stage.addChild(nav);
  // Registers a function that makes the screen, not a screen: each call builds a fresh one.
  nav->addScreen("First", [] {
    auto s = std::make_shared<FirstScreen>();
    s->setName("First");
    return s;
  });
  nav->addScreen("Second", [] {
    auto s = std::make_shared<SecondScreen>();
    s->setName("Second");
    return s;
  });
  g_nav = nav;
  connectInput(e);
  // Comes last, when both screens are registered and the buttons can find the navigator.
  nav->showScreen("First");
}

}  // namespace ui
