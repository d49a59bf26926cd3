// Layout groups: rows, columns, flow and tiles with gaps, padding and alignment; placement by
// bounds (centred pivots, hidden children); when a group lays out again.
#include <cmath>

#include "tests/engine/ui_fixture.h"
#include "ui/button.h"
#include "ui/label.h"
#include "ui/layout_group.h"
#include "ui/text_input.h"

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

TEST_F(LayoutTest, FlowMixesLabelsInputsAndAButtonTopAlignedAtItsWrapWidth) {
  // A passage: words in boxes 30 high, blanks 120 x 30, a button 50 x 50 as the last item.
  make(ui::Layout::Flow);
  group->setBoxSize(380, 0);
  group->setVerticalGap(6);
  auto word = [&](const std::string& t) {
    auto l = ui::Label::make(t + " ");
    l->setBoxSize(0, 30);
    group->addChild(l);
    return l;
  };
  auto blank = [&] {
    auto in = ui::TextInput::make();
    in->setBoxSize(120, 30);
    group->addChild(in);
    return in;
  };
  auto first = word("The");
  auto b1 = blank();
  auto mid = word("sat on the");
  auto b2 = blank();
  auto last = word("mat.");
  auto check = ui::Button::make("ok");
  check->setBoxSize(50, 50);
  group->addChild(check);
  run(1.0 / 24);

  const float wFirst = at(first).w, wMid = at(mid).w, wLast = at(last).w;
  ASSERT_GT(wFirst, 10);
  ASSERT_LE(wFirst + 120 + wMid, 380);  // the first row, and the second blank cannot join it
  ASSERT_GT(wFirst + 120 + wMid + 120, 380);
  expectRect(at(first), 0, 0, wFirst, 30);
  expectRect(at(b1), wFirst, 0, 120, 30);
  expectRect(at(mid), wFirst + 120, 0, wMid, 30);
  // Second row: the blank, the last word and the button, each at the row's top.
  expectRect(at(b2), 0, 36, 120, 30);
  expectRect(at(last), 120, 36, wLast, 30);
  expectRect(at(check), 120 + wLast, 36, 50, 50);
  EXPECT_FLOAT_EQ(group->layoutHeight(), 36 + 50);

  // A word that grows flows again: the first row's last word goes down.
  first->setText("Yesterday, the big brown ");
  run(1.0 / 24);
  ASSERT_LE(at(first).w + 120, 380);
  ASSERT_GT(at(first).w + 120 + wMid, 380);
  EXPECT_FLOAT_EQ(at(b1).y, 0);
  EXPECT_FLOAT_EQ(at(mid).y, 36);
  EXPECT_FLOAT_EQ(at(mid).x, 0);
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
