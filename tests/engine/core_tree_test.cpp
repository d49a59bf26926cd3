// Display tree geometry, stage membership and touch dispatch.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/engine.h"

using namespace eng;

namespace {
Engine::Options logicOnly() {
  Engine::Options o;
  o.withGraphics = false;
  o.virtualTime = true;
  o.seed = 1;
  return o;
}
struct TreeTest : ::testing::Test {
  Engine engine{logicOnly()};
};

// The tolerance absorbs float rounding, for example from rotating by an approximate pi / 2.
void expectRect(const Rect& r, float x, float y, float w, float h) {
  EXPECT_NEAR(r.x, x, 0.01);
  EXPECT_NEAR(r.y, y, 0.01);
  EXPECT_NEAR(r.w, w, 0.01);
  EXPECT_NEAR(r.h, h, 0.01);
}
}  // namespace

TEST_F(TreeTest, BoundsWithPivotRotationScaleAndHiddenChildren) {
  auto box = std::make_shared<Container>();
  engine.stage().addChild(box);
  box->setPosition(100, 50);
  auto a = Quad::make(40, 20);
  a->setPivot(20, 10);  // centred
  // The pivot is the point of the quad that lands on its position, here the box's origin at (100,
  // 50). The left edge is therefore 100 - 20 = 80 and the top edge 50 - 10 = 40.
  box->addChild(a);
  expectRect(box->bounds(nullptr), 80, 40, 40, 20);

  // The 40x20 quad becomes 20x40 around the same centre, covering x 90 to 110 and y 30 to 70.
  a->setRotation(std::numbers::pi_v<float> / 2);  // a quarter turn around its centre
  expectRect(box->bounds(nullptr), 90, 30, 20, 40);

  auto hidden = Quad::make(10, 10);
  hidden->setPosition(100, 100);
  hidden->setVisible(false);
  box->addChild(hidden);  // hidden children count
  // Measured in the box's own space, the turned quad starts at (-10, -20) and the hidden one ends
  // at (110, 110), so the union is 120 by 130.
  expectRect(box->bounds(box.get()), -10, -20, 120, 130);

  // The scale acts around the box's origin: the left edge goes to 100 - 10 * 2 = 80, the top to 50
  // - 20 * 2 = 10, and the size doubles. Bounds taken in the box's own space don't change with it.
  box->setScale(2);
  expectRect(box->bounds(nullptr), 80, 10, 240, 260);
  expectRect(a->bounds(box.get()), -10, -20, 20, 40);
}

TEST_F(TreeTest, WidthAndHeightSettersScale) {
  auto q = Quad::make(50, 20);
  engine.stage().addChild(q);
  q->setWidth(100);
  q->setHeight(10);
  EXPECT_FLOAT_EQ(q->scaleX(), 2);
  EXPECT_FLOAT_EQ(q->scaleY(), 0.5);
  EXPECT_FLOAT_EQ(q->width(), 100);

  auto c = std::make_shared<Container>();
  engine.stage().addChild(c);
  c->addChild(Quad::make(30, 30));
  auto far = Quad::make(10, 10);
  far->setX(50);
  c->addChild(far);  // children span 0..60
  // The empty gap from 30 to 50 belongs to the width, so the factor is 120 / 60 = 2.
  c->setWidth(120);
  EXPECT_FLOAT_EQ(c->scaleX(), 2);
  auto empty = std::make_shared<Container>();
  empty->setWidth(10);  // nothing to scale: no change, no division by zero
  EXPECT_FLOAT_EQ(empty->scaleX(), 1);
}

TEST_F(TreeTest, AddedToStageReachesEveryNodeParentsFirst) {
  std::vector<std::string> order;
  auto outer = std::make_shared<Container>();
  outer->setName("outer");
  auto inner = Quad::make(1, 1);
  inner->setName("inner");
  outer->addChild(inner);
  // The casts give both entries one type, which the braced list needs for its element type to be
  // deduced.
  for (auto n : {std::static_pointer_cast<Node>(outer), std::static_pointer_cast<Node>(inner)})
    n->on("addedToStage", [&order, raw = n.get()](Event&) { order.push_back(raw->name()); });
  engine.stage().addChild(outer);
  EXPECT_EQ(order, (std::vector<std::string>{"outer", "inner"}));
  outer->removeFromParent();
  // The listeners survive the removal, so coming back to the stage reports both nodes again and
  // the count goes from two to four.
  engine.stage().addChild(outer);
  EXPECT_EQ(order.size(), 4u);
}

TEST_F(TreeTest, DisposeRemovesAndFreesTheSubtree) {
  auto outer = std::make_shared<Container>();
  std::weak_ptr<Node> inner;
  {
    auto q = Quad::make(1, 1);
    // Only a weak pointer leaves this block, so the container is left as the quad's owner and the
    // later expiry shows that disposal let it go.
    inner = q;
    outer->addChild(q);
  }
  engine.stage().addChild(outer);
  outer->dispose();
  EXPECT_EQ(engine.stage().numChildren(), 0u);
  EXPECT_TRUE(inner.expired());
  outer->dispose();  // idempotent
}

namespace {
// Writes each touch event as "name:phase". The listeners keep a pointer to this object, so it has
// to stay in place for as long as touches reach the watched nodes.
struct TouchLog {
  std::vector<std::string> lines;
  void watch(const NodePtr& n) {
    n->on("touch", [this, raw = n.get()](Event& e) {
      auto& te = static_cast<TouchEvent&>(e);
      if (e.currentTarget != raw) return;
      // No touch for the node means that the pointer has left it. Otherwise the phase is used as
      // an index, so the names must stay in the order of the enum values.
      const Touch* t = te.getTouch(raw);
      static const char* names[] = {"hover", "began", "moved", "ended"};
      lines.push_back(raw->name() + ":" + (t ? names[int(t->phase)] : "left"));
    });
  }
};
}  // namespace

TEST_F(TreeTest, TouchGoesToTheTopmostAndStaysWithItsTarget) {
  auto back = Quad::make(100, 100);
  back->setName("back");
  auto front = Quad::make(50, 50);
  front->setName("front");
  auto ghost = Quad::make(100, 100);
  ghost->setName("ghost");
  ghost->setTouchable(false);  // above everything but not touchable
  engine.stage().addChild(back);
  engine.stage().addChild(front);
  engine.stage().addChild(ghost);
  TouchLog log;
  log.watch(back);
  log.watch(front);

  // The point lies inside all three quads. The one added last is on top but takes no touches, so
  // the next one down, front, gets it.
  engine.stage().fingerDown(0, 10, 10);
  engine.stage().fingerMove(0, 80, 80);  // moved off the front quad: still its touch
  engine.stage().fingerUp(0, 80, 80);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"front:began", "front:moved", "front:ended"}));
}

TEST_F(TreeTest, MouseHoverAndLeaveButAFingerBringsNoLeave) {
  auto a = Quad::make(50, 50);
  a->setName("a");
  auto b = Quad::make(50, 50);
  b->setName("b");
  b->setX(60);
  engine.stage().addChild(a);
  engine.stage().addChild(b);
  TouchLog log;
  log.watch(a);
  log.watch(b);

  engine.stage().mouseMove(10, 10);
  // The first quad ends at x = 50 and the second starts at 60, so this one move leaves a and
  // enters b, with the leave reported first.
  engine.stage().mouseMove(70, 10);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"a:hover", "a:left", "b:hover"}));
  log.lines.clear();

  // A click that ends elsewhere: the pressed node hears its end, then that the pointer left.
  engine.stage().mouseDown(70, 10);
  // The pointer is now over a, but the press began on b and b keeps the touch until release. Only
  // then does a hear a hover.
  engine.stage().mouseMove(20, 10);
  engine.stage().mouseUp(20, 10);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"b:began", "b:moved", "b:ended", "b:left", "a:hover"}));
  log.lines.clear();
  engine.stage().mouseLeave();
  EXPECT_EQ(log.lines, (std::vector<std::string>{"a:left"}));
  log.lines.clear();

  // A finger has no resting position once lifted, so the sequence ends with "ended" and no "left"
  // follows.
  engine.stage().fingerDown(3, 10, 10);
  engine.stage().fingerUp(3, 10, 10);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"a:began", "a:ended"}));
}

TEST_F(TreeTest, TouchBubblesToContainersAndAClipRectLimitsHits) {
  auto button = std::make_shared<Container>();
  button->setName("button");
  auto face = Quad::make(40, 40);
  face->setName("face");
  button->addChild(face);
  button->setClipRect(Rect{0, 0, 20, 20});
  engine.stage().addChild(button);
  TouchLog log;
  log.watch(button);
  // The point is inside the 40x40 face but outside the 20x20 clip rectangle. The second touch at
  // (10, 10) is inside both: it hits the face and is heard by the listener on the button.
  engine.stage().fingerDown(0, 30, 30);  // outside the clip: nothing but the stage
  engine.stage().fingerUp(0, 30, 30);
  engine.stage().fingerDown(1, 10, 10);
  engine.stage().fingerUp(1, 10, 10);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"button:began", "button:ended"}));
}

// A node scaled to nothing covers no point: not where it stands, and not at the parent's
// own coordinates either (its transform has no inverse).
TEST_F(TreeTest, ANodeScaledToNothingTakesNoTouch) {
  // A zero on either axis alone is enough to make the transform impossible to invert, so each axis
  // is tried as well as both together.
  for (auto [sx, sy] : {std::pair{0.f, 0.f}, std::pair{0.f, 1.f}, std::pair{1.f, 0.f}}) {
    // Nodes of the previous round carry listeners bound to that round's log, which no longer
    // exists, so they must go before new touches are sent.
    engine.stage().removeChildren(true);
    auto under = Quad::make(100, 100);
    under->setName("under");
    auto flat = Quad::make(50, 50);
    flat->setName("flat");
    flat->setPosition(200, 200);
    flat->setScaleX(sx);
    flat->setScaleY(sy);
    engine.stage().addChild(under);
    engine.stage().addChild(flat);
    TouchLog log;
    log.watch(under);
    log.watch(flat);
    // This point would fall inside the flat quad's own 50x50 area if the coordinates were passed
    // on unconverted. The later touch at (200, 200) is where the quad stands and lies outside the
    // other one, so it adds no line.
    engine.stage().fingerDown(0, 10, 10);
    engine.stage().fingerUp(0, 10, 10);
    engine.stage().fingerDown(0, 200, 200);
    engine.stage().fingerUp(0, 200, 200);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"under:began", "under:ended"})) << sx << " " << sy;
  }
}

TEST_F(TreeTest, AListenerThatDisposesItsTargetIsSafe) {
  auto q = Quad::make(10, 10);
  engine.stage().addChild(q);
  int after = 0;
  q->on("right", [](Event& e) { static_cast<Node*>(e.currentTarget)->dispose(); });
  q->on("right", [&](Event&) { after++; });  // removed with the disposal
  Node* raw = q.get();
  // The stage now holds the node, and the disposal inside the first listener takes it off the
  // stage in the middle of the dispatch. The raw pointer must not be used after the dispatch
  // returns.
  q.reset();
  raw->dispatch("right");  // the dispatch keeps the node alive until it returns
  EXPECT_EQ(after, 0);
  EXPECT_EQ(engine.stage().numChildren(), 0u);
}

TEST_F(TreeTest, ClipAdvancesOnStageAndReportsCompletion) {
  std::vector<TexturePtr> frames(4);  // textureless frames suffice for the timing
  auto clip = Clip::make(frames, 24);
  clip->setLoop(false);
  int completes = 0;
  clip->on("complete", [&](Event&) { completes++; });
  engine.advance(1);  // not on stage: stands still
  EXPECT_EQ(clip->currentFrame(), 0u);
  engine.stage().addChild(clip);
  // Three steps of one frame each go from index 0 to the last index, 3. Completion comes one step
  // later, once the last frame has had its full time, and the clip then stays on that frame.
  for (int i = 0; i < 3; i++) engine.advance(1.0 / 24);
  EXPECT_EQ(clip->currentFrame(), 3u);
  EXPECT_EQ(completes, 0);
  engine.advance(1.0 / 24);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(clip->isPlaying());
  EXPECT_EQ(clip->currentFrame(), 3u);
}
