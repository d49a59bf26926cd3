// Scrolling (drag, clamping, momentum), lists (rows in view, selection, taps that trigger,
// new items) and the scroll container.
#include <string>
#include <vector>

#include "tests/engine/ui_fixture.h"
#include "ui/cursor.h"
#include "ui/focus.h"
#include "ui/input.h"
#include "ui/layout_group.h"
#include "ui/list.h"
#include "ui/scroll_container.h"
#include "ui/scroller.h"
#include "ui/text_input.h"

using namespace eng;
using uitest::UiTest;

TEST(ScrollAxis, DragsPastTheSlopClampsAndThrows) {
  ui::ScrollAxis a;
  a.setRange(300, 1000);
  EXPECT_FLOAT_EQ(a.maxPosition(), 700);
  a.press(500, 0);
  EXPECT_FALSE(a.move(495, 16));  // within the slop: still a tap
  EXPECT_FLOAT_EQ(a.position(), 0);
  EXPECT_TRUE(a.move(480, 32));
  EXPECT_FLOAT_EQ(a.position(), 0);  // starts from where the drag began
  a.move(-2000, 48);
  EXPECT_FLOAT_EQ(a.position(), 700);  // never past the end
  a.move(400, 64);
  EXPECT_FLOAT_EQ(a.position(), 80);
  a.cancelTouch();

  // Released while moving fast towards the end: a throw that slows down inside the range.
  a.setPosition(0);
  a.press(500, 1000);
  a.move(480, 1016);
  a.move(440, 1032);
  a.move(400, 1048);
  a.release(1056);
  EXPECT_TRUE(a.throwing());
  EXPECT_GT(a.velocity(), 0);
  float last = a.position(), lastStep = 1e9f;
  for (int i = 0; i < 500 && a.throwing(); i++) {
    a.advance(1.0 / 24);
    const float step = a.position() - last;
    EXPECT_GE(step, 0);
    EXPECT_LE(step, lastStep + 1e-3f);
    last = a.position();
    lastStep = step;
  }
  EXPECT_FALSE(a.throwing());
  EXPECT_GT(a.position(), 80);
  EXPECT_LE(a.position(), 700);

  // A release after resting does not throw; a shorter content clamps the position.
  a.setPosition(400);
  a.press(100, 2000);
  a.move(200, 2016);
  a.release(2400);
  EXPECT_FALSE(a.throwing());
  a.setRange(300, 500);
  EXPECT_FLOAT_EQ(a.position(), 200);
}

namespace {

struct ListTest : UiTest {
  ui::ListPtr list = ui::List::make();
  std::vector<int> triggered;
  int changes = 0;

  void SetUp() override {
    UiTest::SetUp();
    ui::RowStyle s = ui::RowStyle::fromTheme();
    s.height = 50;
    list->setRowStyle(s);
    list->setBoxSize(200, 300);
    list->setPosition(100, 100);
    stage.addChild(list);
    list->setItems(items(20));
    list->on("triggered", [this](Event& e) { triggered.push_back(ui::List::eventIndex(e)); });
    list->on("change", [this](Event&) { changes++; });
    run(1.0 / 24);
  }
  static std::vector<ui::ListItem> items(int n, const std::string& prefix = "word") {
    std::vector<ui::ListItem> v;
    for (int i = 0; i < n; i++) v.push_back({prefix + std::to_string(i), "meaning" + std::to_string(i), i});
    return v;
  }
  // Stage point of the middle of row i (as it lies now).
  Vec2 rowPoint(int i) const {
    return {100 + 100, 100 + i * 50.f + 25 - list->scrollPosition()};
  }
};

}  // namespace

TEST_F(ListTest, ScrollStaysWithinTheContentAndOnlyRowsInViewExist) {
  EXPECT_FLOAT_EQ(list->maxScrollPosition(), 20 * 50 - 300);
  list->setScrollPosition(5000);
  EXPECT_FLOAT_EQ(list->scrollPosition(), 700);
  list->setScrollPosition(-3);
  EXPECT_FLOAT_EQ(list->scrollPosition(), 0);
  EXPECT_LE(list->visibleRows().size(), 7u);
  list->setScrollPosition(125);
  auto rows = list->visibleRows();
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows.front()->index(), 2);
  EXPECT_EQ(rows.front()->mainLabel()->text(), "word2");
  EXPECT_EQ(rows.front()->accessoryLabel()->text(), "meaning2");
  // The list measures as its box, not as the rows that stick out of it.
  uitest::expectRect(list->bounds(nullptr), 100, 100, 200, 300);

  // Padding and gaps count in the content.
  list->setPadding(10);
  list->setRowGap(5);
  EXPECT_FLOAT_EQ(list->maxScrollPosition(), 10 + 20 * 50 + 19 * 5 + 10 - 300);
  // A list shorter than its box does not scroll.
  list->setItems(items(3));
  EXPECT_FLOAT_EQ(list->maxScrollPosition(), 0);
}

TEST_F(ListTest, EveryTapOfARowTriggersAndSelects) {
  tap(rowPoint(1));
  tap(rowPoint(3));
  tap(rowPoint(3));  // the selected row again: triggers again, no new selection
  EXPECT_EQ(triggered, (std::vector<int>{1, 3, 3}));
  EXPECT_EQ(list->selectedIndex(), 3);
  EXPECT_EQ(changes, 2);
  ASSERT_NE(list->selectedItem(), nullptr);
  EXPECT_EQ(std::any_cast<int>(list->selectedItem()->data), 3);
  for (auto& row : list->visibleRows()) EXPECT_EQ(row->isSelected(), row->index() == 3);

  // New items: nothing selected, back at the top.
  list->setScrollPosition(200);
  list->setItems(items(5, "other"));
  EXPECT_EQ(list->selectedIndex(), -1);
  EXPECT_FLOAT_EQ(list->scrollPosition(), 0);
  for (auto& row : list->visibleRows()) EXPECT_FALSE(row->isSelected());
  EXPECT_EQ(list->visibleRows().front()->mainLabel()->text(), "other0");
}

TEST_F(ListTest, DraggingScrollsWithoutTriggeringAndThrowsOnRelease) {
  drag(rowPoint(4), Vec2{200, 150}, 5);  // fast: 100 px in 5 frames
  EXPECT_TRUE(triggered.empty());
  const float released = list->scrollPosition();
  EXPECT_GT(released, 50);
  run(0.5);
  EXPECT_GT(list->scrollPosition(), released);  // momentum carries on
  run(5);
  EXPECT_FALSE(list->isScrolling());
  EXPECT_LE(list->scrollPosition(), list->maxScrollPosition());

  // A tap that catches a throw only stops it.
  drag(rowPoint(8), Vec2{200, 120}, 3);
  ASSERT_TRUE(list->isScrolling());
  tap(Vec2{200, 250});
  EXPECT_TRUE(triggered.empty());
  EXPECT_FALSE(list->isScrolling());
}

TEST_F(ListTest, TheScrollBarCanBeDragged) {
  // The bar: 300 * 300 / 1000 = 90 long at the right edge, 210 to travel.
  drag(Vec2{295, 145}, Vec2{295, 250}, 4);
  EXPECT_NEAR(list->scrollPosition(), 350, 0.5);
  drag(Vec2{295, 250}, Vec2{295, 900}, 4);
  EXPECT_FLOAT_EQ(list->scrollPosition(), 700);
  EXPECT_TRUE(triggered.empty());
}

TEST_F(ListTest, HandCursorOverRowsForTheMouseOnly) {
  ui::setCursor(ui::CursorKind::Arrow);
  stage.fingerDown(2, 200, 150);
  stage.fingerUp(2, 200, 150);
  EXPECT_EQ(ui::currentCursor(), ui::CursorKind::Arrow);
  stage.mouseMove(200, 150);
  EXPECT_EQ(ui::currentCursor(), ui::CursorKind::Hand);
  stage.mouseMove(1000, 700);
  EXPECT_EQ(ui::currentCursor(), ui::CursorKind::Arrow);
}

TEST_F(ListTest, TheWheelScrollsWhatLiesUnderThePointer) {
  EXPECT_TRUE(ui::scrollAt(stage, Vec2{200, 200}, 0, 80));
  EXPECT_FLOAT_EQ(list->scrollPosition(), 80);
  EXPECT_FALSE(ui::scrollAt(stage, Vec2{900, 700}, 0, 80));
}

TEST_F(UiTest, ScrollContainerClipsAndScrollsItsContent) {
  auto sc = ui::ScrollContainer::make();
  sc->setBoxSize(200, 100);
  sc->setPosition(50, 50);
  stage.addChild(sc);
  auto tall = Quad::make(150, 400);
  sc->addContent(tall);
  run(1.0 / 24);
  EXPECT_FLOAT_EQ(sc->maxScrollY(), 300);
  EXPECT_FLOAT_EQ(sc->maxScrollX(), 0);
  uitest::expectRect(sc->bounds(nullptr), 50, 50, 200, 100);
  // What lies outside the box is not hit.
  EXPECT_EQ(stage.hitTestStage({100, 200}), &stage);

  drag(Vec2{120, 130}, Vec2{120, 70}, 10);
  run(3);
  EXPECT_GE(sc->scrollY(), 60);
  EXPECT_LE(sc->scrollY(), 300);
  EXPECT_FLOAT_EQ(tall->bounds(nullptr).y, 50 - sc->scrollY());

  // Content that grows is measured again.
  sc->addContent(Quad::make(400, 10));
  run(1.0 / 24);
  EXPECT_FLOAT_EQ(sc->maxScrollX(), 200);
  sc->setScrollPosition(1000, -4);
  EXPECT_FLOAT_EQ(sc->scrollX(), 200);
  EXPECT_FLOAT_EQ(sc->scrollY(), 0);
}

TEST_F(UiTest, AScrolledPassageOfInputsMovesByDragBarAndWheel) {
  // A translucent grey box 200 x 100 over a column of inputs 400 high.
  auto sc = ui::ScrollContainer::make();
  sc->setBoxSize(200, 100);
  sc->setPosition(50, 50);
  sc->setBackground(ui::Skin::solid(0xE7E7E7, 0.5f));
  sc->setScrollDirections(false, true);
  stage.addChild(sc);
  auto column = ui::LayoutGroup::vertical(0);
  std::vector<ui::TextInputPtr> inputs;
  for (int i = 0; i < 8; i++) {
    inputs.push_back(ui::TextInput::make());
    inputs.back()->setBoxSize(150, 50);
    column->addChild(inputs.back());
  }
  sc->addContent(column);
  run(1.0 / 24);
  ASSERT_FLOAT_EQ(sc->maxScrollY(), 300);
  auto backdrop = std::dynamic_pointer_cast<Quad>(sc->childAt(0));
  ASSERT_TRUE(backdrop);
  EXPECT_EQ(backdrop->color(), 0xE7E7E7u);
  EXPECT_FLOAT_EQ(backdrop->alpha(), 0.5f);
  uitest::expectRect(backdrop->bounds(nullptr), 50, 50, 200, 100);

  // A drag that starts on an input scrolls and gives it no focus.
  drag(centre(*inputs[1]), Vec2{centre(*inputs[1]).x, centre(*inputs[1]).y - 60}, 6);
  sc->setScrollPosition(0, sc->scrollY());  // stop the throw
  EXPECT_GE(sc->scrollY(), 30);
  EXPECT_EQ(ui::Focus::current(), nullptr);

  // The bar: 100 * 100 / 400 = 25 long at the right edge, 75 to travel for 300.
  sc->setScrollPosition(0, 0);
  drag(Vec2{245, 62}, Vec2{245, 62 + 37.5f}, 4);
  EXPECT_NEAR(sc->scrollY(), 150, 0.5);
  drag(Vec2{245, 100}, Vec2{245, 700}, 4);
  EXPECT_FLOAT_EQ(sc->scrollY(), 300);

  // The wheel scrolls it wherever the pointer is over it, an input included; not beyond.
  sc->setScrollPosition(0, 0);
  EXPECT_TRUE(ui::scrollAt(stage, centre(*inputs[0]), 0, 40));
  EXPECT_FLOAT_EQ(sc->scrollY(), 40);
  EXPECT_TRUE(ui::scrollAt(stage, Vec2{240, 140}, 0, -100));
  EXPECT_FLOAT_EQ(sc->scrollY(), 0);
  EXPECT_FLOAT_EQ(inputs[0]->bounds(nullptr).y, 50);
  EXPECT_FALSE(ui::scrollAt(stage, Vec2{240, 170}, 0, 40));  // below the box
}
