// Frame clock, tweens, delayed calls, timers and their ownership by nodes.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/engine.h"

using namespace eng;

namespace {
// Graphics are switched off and time is virtual, so a test moves the clock itself through
// engine.advance and its results depend on the steps it gives, not on how long it runs.
Engine::Options logicOnly() {
  Engine::Options o;
  o.withGraphics = false;
  o.virtualTime = true;
  o.virtualAudio = true;
  o.seed = 1;
  return o;
}

// The engine is declared before the quad because members are built in order and destroyed in
// reverse: the quad must be created after the engine and dropped before it.
struct ClockTest : ::testing::Test {
  Engine engine{logicOnly()};
  std::shared_ptr<Quad> quad = Quad::make(10, 10);
  void SetUp() override { engine.stage().addChild(quad); }
};
}  // namespace

TEST_F(ClockTest, TweenValuesFollowTheirTransition) {
  struct Case {
    Ease ease;
    double at;
    float expected;
  };
  // Values of x for a tween from 0 to 100 over 1 s.
  const Case cases[] = {
      {Ease::Linear, 0.25, 25.0f},
      {Ease::Linear, 1.0, 100.0f},
      {Ease::EaseOut, 0.5, 87.5f},  // 1 - (0.5)^3
      {Ease::EaseIn, 0.5, 12.5f},   // 0.5^3
      {Ease::EaseOutBack, 0.5, 100.0f * (0.25f * (2.70158f * -0.5f + 1.70158f) + 1)},
      {Ease::EaseOutBack, 1.0, 100.0f},
      {Ease::EaseOutElastic, 1.0, 100.0f},
  };
  // Each case gets a new quad starting at x = 0, so the value read after the single advance
  // depends on that case alone. For EaseOutBack at 0.5 the formula gives 0.25 * 0.35079 + 1, so x
  // is about 108.77, already past the target halfway through.
  for (const auto& c : cases) {
    auto q = Quad::make(1, 1);
    engine.stage().addChild(q);
    q->tween(1.0, c.ease)->to(Tween::Prop::X, 100);
    engine.advance(c.at);
    EXPECT_NEAR(q->x(), c.expected, 0.01) << "ease " << int(c.ease) << " at " << c.at;
    q->dispose();
  }
  // Elastic overshoots the target on its way.
  auto q = Quad::make(1, 1);
  engine.stage().addChild(q);
  q->tween(1.0, Ease::EaseOutElastic)->to(Tween::Prop::X, 100);
  float maxX = 0;
  // The overshoot lies between start and end, so x is sampled after each of the 24 steps. Together
  // they last the full second, which is why x must have settled on 100 afterwards.
  for (int i = 0; i < 24; i++) {
    engine.advance(1.0 / 24);
    maxX = std::max(maxX, q->x());
  }
  EXPECT_GT(maxX, 100.0f);
  EXPECT_NEAR(q->x(), 100.0f, 0.01);
}

TEST_F(ClockTest, RepeatAndReverse) {
  int completes = 0;
  // The repeat count is the total number of runs: 0 to 100, back to 0, then to 100 again, ending
  // at 3 s. Completion is reported once, after the last run and not after each one.
  quad->tween(1.0, Ease::Linear)->to(Tween::Prop::X, 100).repeat(3).reverse(true).onComplete([&] { completes++; });
  engine.advance(0.5);
  EXPECT_NEAR(quad->x(), 50, 0.01);
  engine.advance(0.5);  // end of the first run
  EXPECT_NEAR(quad->x(), 100, 0.01);
  engine.advance(0.25);  // reversed second run
  EXPECT_NEAR(quad->x(), 75, 0.01);
  engine.advance(0.75);
  EXPECT_NEAR(quad->x(), 0, 0.01);
  EXPECT_EQ(completes, 0);
  engine.advance(1.0);  // third run forwards again
  EXPECT_NEAR(quad->x(), 100, 0.01);
  EXPECT_EQ(completes, 1);
  engine.advance(1.0);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(engine.frames().hasTweens(quad.get()));
}

TEST_F(ClockTest, DelayedTweenStartsFromTheValueAtItsStart) {
  quad->tween(1.0, Ease::Linear)->to(Tween::Prop::X, 100).delay(0.5);
  engine.advance(0.25);
  quad->setX(50);  // changed during the delay: the tween starts from here
  // The delay ends here with x at 50. Half of the one-second run then covers half of the remaining
  // 50, giving 75; a start value taken when the tween was created would give 50.
  engine.advance(0.25);
  engine.advance(0.5);
  EXPECT_NEAR(quad->x(), 75, 0.01);
}

TEST_F(ClockTest, DelayedCallsFireOnceAndCanBeCancelled) {
  int a = 0, b = 0;
  auto ca = quad->delayedCall(1.0, [&] { a++; });
  auto cb = quad->delayedCall(1.0, [&] { b++; });
  engine.advance(0.5);
  cb->cancel();
  // This step passes the due time at 1.1 s, and the two further seconds would reveal a call that
  // fired again.
  engine.advance(0.6);
  engine.advance(2);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 0);
}

TEST_F(ClockTest, NothingOfADisposedNodeActs) {
  int fired = 0;
  auto other = Quad::make(1, 1);
  engine.stage().addChild(other);
  other->delayedCall(0.5, [&] { fired++; });
  other->tween(1.0, Ease::Linear)->to(Tween::Prop::X, 100).onComplete([&] { fired++; });
  other->onEnterFrame([&](double) { fired++; });
  auto timer = Timer::create(other, 100, 0);
  timer->on("timer", [&](Event&) { fired++; });
  timer->start();
  engine.timers().at(other, 200, [&] { fired++; });
  // The test still holds the node and the timer, so their silence has to come from the disposal
  // itself and not from their being destroyed.
  other->dispose();
  engine.advance(2.0);
  EXPECT_EQ(fired, 0);
  EXPECT_EQ(engine.frames().runningTweens(), 0u);
}

TEST_F(ClockTest, ACallbackThatDisposesItsOwnerStopsTheRest) {
  auto owner = std::make_shared<Container>();
  engine.stage().addChild(owner);
  auto child = Quad::make(1, 1);
  owner->addChild(child);
  int later = 0;
  std::weak_ptr<Container> weak = owner;
  // The raw pointer keeps the closure from holding a reference to its own owner, which has to
  // expire by the end of the test.
  owner->delayedCall(0.5, [raw = owner.get()] { raw->dispose(); });
  child->delayedCall(0.5, [&] { later++; });  // same frame, after the owner's call
  child->tween(1.0, Ease::Linear)->to(Tween::Prop::X, 5).onComplete([&] { later++; });
  // A repeating call that disposes its own owner from inside.
  auto self = Quad::make(1, 1);
  engine.stage().addChild(self);
  int ticks = 0;
  self->delayedCall(0.1, [&, raw = self.get()] { ticks++; raw->dispose(); });
  // With the local references dropped, only the engine and the tree could still keep these nodes
  // alive.
  owner.reset();
  child.reset();
  self.reset();
  engine.advance(0.55);
  engine.advance(1.0);
  EXPECT_EQ(later, 0);
  EXPECT_EQ(ticks, 1);
  EXPECT_TRUE(weak.expired());  // nothing keeps a disposed owner alive
}

TEST_F(ClockTest, StoppedSceneGraphFreezesTheFrameClockButNotTimers) {
  int calls = 0, ticks = 0;
  quad->delayedCall(1.0, [&] { calls++; });
  quad->tween(1.0, Ease::Linear)->to(Tween::Prop::X, 100);
  auto timer = Timer::create(quad, 250, 0);
  timer->on("timer", [&](Event&) { ticks++; });
  timer->start();
  engine.advance(0.5);
  engine.stop();
  engine.advance(5.0);
  EXPECT_EQ(calls, 0);
  EXPECT_NEAR(quad->x(), 50, 0.01);
  EXPECT_EQ(ticks, 22);  // 5.5 s of 250 ms ticks
  engine.start();
  // The frozen five seconds don't count for the frame clock: 0.5 s before the stop and 0.5 s after
  // the restart make up the one second that the call and the tween need.
  engine.advance(0.5);
  EXPECT_EQ(calls, 1);
  EXPECT_NEAR(quad->x(), 100, 0.01);
}

TEST_F(ClockTest, TimerRepeatCountAndComplete) {
  int ticks = 0, done = 0;
  auto t = Timer::create(quad, 1000, 3);
  t->on("timer", [&](Event&) { ticks++; });
  t->on("timerComplete", [&](Event&) { done++; });
  t->start();
  // One long advance has room for ten periods of 1000 ms, so the count of three shows that the
  // timer stops itself at its limit.
  engine.advance(10);
  EXPECT_EQ(ticks, 3);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(t->running());
  t->reset();
  EXPECT_EQ(t->currentCount(), 0);
}

TEST_F(ClockTest, TimedCallbacksRunInTimeOrder) {
  std::vector<int> order;
  engine.timers().at(nullptr, 300, [&] { order.push_back(3); });
  engine.timers().at(nullptr, 100, [&] { order.push_back(1); });
  auto c = engine.timers().at(nullptr, 200, [&] { order.push_back(2); });
  c->cancel();
  // All the due times fall within this one step and were registered out of order, so the result
  // shows sorting by due time, with the cancelled 200 ms entry left out.
  engine.advance(1);
  EXPECT_EQ(order, (std::vector<int>{1, 3}));
}

TEST_F(ClockTest, RemovingTweensOfATargetIsOneCall) {
  quad->tween(1.0, Ease::Linear)->to(Tween::Prop::X, 100);
  quad->tween(1.0, Ease::Linear)->to(Tween::Prop::Alpha, 0);
  engine.advance(0.5);
  // Removal leaves both properties where they are at half time, x at 50 and alpha at 0.5; it
  // neither finishes the tweens nor restores the start values.
  quad->removeTweens();
  engine.advance(1);
  EXPECT_NEAR(quad->x(), 50, 0.01);
  EXPECT_NEAR(quad->alpha(), 0.5, 0.01);
  EXPECT_FALSE(engine.frames().hasTweens(quad.get()));
}
