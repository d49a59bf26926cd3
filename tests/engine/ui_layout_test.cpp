// Layout groups: rows, columns, flow and tiles with gaps, padding and alignment; placement by
// bounds (centred pivots, hidden children); when a group lays out again.
#include <cmath>

#include "tests/engine/ui_fixture.h"
#include "ui/layout_group.h"

using namespace eng;
using uitest::expectRect;
using uitest::UiTest;

namespace {

struct LayoutTest : UiTest {
  ui::LayoutGroupPtr group;
  std::shared_ptr<Quad> add(float w, float h) {
    auto q = Quad::make(w, h);
    group->addChild(q);
    return q;
  }
  ui::LayoutGroupPtr make(ui::Layout kind) {
    group = ui::LayoutGroup::make(kind);
    group->setPosition(7, 9);  // results are read in the group's space
    stage.addChild(group);
    return group;
  }
  Rect at(const NodePtr& n) { return n->bounds(group.get()); }
};

}  // namespace

TEST_F(LayoutTest, RowPlacesByBoundsWithGapPaddingAndAlignment) {
  make(ui::Layout::Horizontal);
  group->setBoxSize(300, 100);
  group->setGap(10);
  group->setPadding(5, 0, 0, 20);
  group->setHorizontalAlign(ui::HAlign::Center);
  group->setVerticalAlign(ui::VAlign::Bottom);
  auto a = add(50, 20);
  auto b = add(30, 40);
  b->alignPivotCenter();  // placed by its bounds, not its origin
  b->setPosition(-500, -500);
  auto c = add(40, 10);
  c->setVisible(false);  // keeps its place
  group->layout();
  // Content 50 + 30 + 40 + 2 gaps = 140 in a room of 280, centred: starts at 20 + 70.
  expectRect(at(a), 90, 80, 50, 20);
  expectRect(at(b), 150, 60, 30, 40);
  expectRect(at(c), 190, 90, 40, 10);
  expectRect(group->bounds(group.get()), 0, 0, 300, 100);
}

TEST_F(LayoutTest, ColumnSizesToItsContentWithoutABox) {
  make(ui::Layout::Vertical);
  group->setGap(4);
  group->setPadding(2, 3, 5, 1);
  group->setHorizontalAlign(ui::HAlign::Right);
  auto a = add(20, 10);
  auto b = add(60, 30);
  auto c = add(40, 10);
  group->layout();
  expectRect(at(a), 41, 2, 20, 10);
  expectRect(at(b), 1, 16, 60, 30);
  expectRect(at(c), 21, 50, 40, 10);
  EXPECT_FLOAT_EQ(group->layoutWidth(), 1 + 60 + 3);
  EXPECT_FLOAT_EQ(group->layoutHeight(), 2 + 10 + 4 + 30 + 4 + 10 + 5);
  // Content larger than the box starts at the edge instead of spilling both ways.
  group->setBoxSize(64, 40);
  group->setVerticalAlign(ui::VAlign::Center);
  group->layout();
  EXPECT_FLOAT_EQ(at(a).y, 2);
}

TEST_F(LayoutTest, FlowWrapsRowsAndAlignsEachRow) {
  make(ui::Layout::Flow);
  group->setBoxSize(100, 0);
  group->setGap(10);
  group->setVerticalGap(5);
  group->setHorizontalAlign(ui::HAlign::Center);
  group->setRowAlign(ui::VAlign::Bottom);
  std::vector<std::shared_ptr<Quad>> q;
  for (int i = 0; i < 5; i++) q.push_back(add(40, i == 1 ? 20 : 10));
  group->layout();
  // Two per row (40 + 10 + 40 = 90), the row centred in 100; the last alone.
  expectRect(at(q[0]), 5, 10, 40, 10);
  expectRect(at(q[1]), 55, 0, 40, 20);
  expectRect(at(q[2]), 5, 25, 40, 10);
  expectRect(at(q[3]), 55, 25, 40, 10);
  expectRect(at(q[4]), 30, 40, 40, 10);
  EXPECT_FLOAT_EQ(group->layoutHeight(), 50);
}

TEST_F(LayoutTest, FlowWithANegativeGapOverlapsNeighbours) {
  // Puzzle pieces a 6.5th of the width with a gap of minus a 48th: seven to a row.
  const float w = 1280;
  make(ui::Layout::Flow);
  group->setBoxSize(w, 800);
  group->setGap(-w / 48);
  std::vector<std::shared_ptr<Quad>> q;
  for (int i = 0; i < 42; i++) q.push_back(add(w / 6.5f, 800 / 5.f));
  group->layout();
  EXPECT_FLOAT_EQ(at(q[6]).y, at(q[0]).y);
  EXPECT_GT(at(q[7]).y, at(q[0]).y);
  EXPECT_NEAR(at(q[1]).x, w / 6.5f - w / 48, 0.01);
  EXPECT_GT(at(q[41]).y, at(q[35]).y - 1);
  EXPECT_FLOAT_EQ(at(q[35]).x, 0);  // row 6 starts a new line
}

TEST_F(LayoutTest, TiledRowsUseTheLargestItemAsTheTile) {
  make(ui::Layout::Tiled);
  group->setBoxSize(100, 0);
  group->setGap(5);
  std::vector<std::shared_ptr<Quad>> q;
  for (int i = 0; i < 5; i++) q.push_back(add(i == 4 ? 20 : 30, i == 4 ? 20 : 30));
  group->layout();
  // (100 + 5) / 35 = 3 columns; the small item is centred in its tile.
  expectRect(at(q[2]), 70, 0, 30, 30);
  expectRect(at(q[3]), 0, 35, 30, 30);
  expectRect(at(q[4]), 40, 40, 20, 20);

  group->setMaxColumns(2);
  group->setHorizontalAlign(ui::HAlign::Center);
  group->setPadding(12, 0, 0, 0);
  group->layout();
  // Grid 65 wide centred in 100.
  expectRect(at(q[1]), 17.5f + 35, 12, 30, 30);
  expectRect(at(q[2]), 17.5f, 47, 30, 30);
}

TEST_F(LayoutTest, BackgroundAndClipFollowTheGroupSize) {
  make(ui::Layout::Horizontal);
  group->setBackground(ui::Skin::solid(0x336699));
  group->setPadding(5);
  add(40, 30);
  group->layout();
  ASSERT_EQ(group->items().size(), 1u);
  std::shared_ptr<Quad> skin;
  for (auto& c : group->children())
    if (auto q = std::dynamic_pointer_cast<Quad>(c); q && q->visible() && q->color() == 0x336699) skin = q;
  ASSERT_NE(skin, nullptr);
  expectRect(at(skin), 0, 0, 50, 40);

  add(40, 30);
  group->validate();  // a new child is seen at the next validation
  expectRect(at(skin), 0, 0, 90, 40);

  // A clipped group measures as its box whatever sticks out.
  group->setBoxSize(60, 40);
  group->setClipContent(true);
  group->layout();
  expectRect(group->bounds(group.get()), 0, 0, 60, 40);
}

TEST_F(LayoutTest, MovingOrGrowingAChildDoesNotRearrangeItsNeighbours) {
  make(ui::Layout::Horizontal);
  group->setGap(10);
  auto a = add(40, 40);
  auto b = add(40, 40);
  run(1.0 / 24);  // laid out by the frame hook
  EXPECT_FLOAT_EQ(at(b).x, 50);
  a->setScale(1.5f);   // a button growing under a finger
  b->setY(b->y() + 7);  // a tween moving a child
  run(3.0 / 24);
  EXPECT_FLOAT_EQ(at(b).x, 50);
  EXPECT_FLOAT_EQ(at(b).y, 7);
  // A change of the children lays out again, with the sizes as they are now.
  auto c = add(10, 10);
  run(1.0 / 24);
  EXPECT_FLOAT_EQ(at(b).x, 70);
  EXPECT_FLOAT_EQ(at(c).x, 120);
}

TEST_F(LayoutTest, NestedGroupsSettleInOnePass) {
  make(ui::Layout::Vertical);
  group->setGap(2);
  auto row = ui::LayoutGroup::horizontal(5);
  group->addChild(row);
  auto below = add(10, 10);
  auto x = Quad::make(20, 20);
  row->addChild(x);
  row->addChild(Quad::make(20, 30));
  group->validate();
  EXPECT_FLOAT_EQ(row->layoutWidth(), 45);
  EXPECT_FLOAT_EQ(at(below).y, 32);
}
