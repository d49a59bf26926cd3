// Chains of steps on the frame clock: order and timing, cancellation, and an owner that goes.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/sequence.h"
#include "tests/engine/ui_fixture.h"

namespace {

// The engine is declared first, so it is built before the nodes and destroyed after them.
struct SequenceTest : ::testing::Test {
  eng::Engine engine{uitest::logicOnly()};
  std::shared_ptr<eng::Container> owner = std::make_shared<eng::Container>();
  std::shared_ptr<eng::Quad> mover = eng::Quad::make(10, 10);
  std::vector<std::string> log;

  void SetUp() override {
    engine.stage().addChild(owner);
    owner->addChild(mover);
  }
  void run(double seconds) {
    // The 1e-9 slack keeps rounding in the summed steps from adding a tick: run(0.5) makes ten.
    for (double t = 0; t < seconds - 1e-9; t += 0.05) engine.tickFrame(0.05);
  }
  eng::SequencePtr chain() {
    // The steps capture the fixture, so the chain must not run after it is gone.
    auto s = eng::Sequence::create(owner);
    s->then([this] { log.push_back("a"); })
        .move(mover, 1.0, eng::Ease::Linear, [](eng::Tween& t) { t.to(eng::Tween::Prop::X, 100); })
        .then([this] { log.push_back("b"); })
        .move(mover, 2.0, eng::Ease::Linear, [](eng::Tween& t) { t.to(eng::Tween::Prop::Y, 50); })
        .then([this] { log.push_back("c"); });
    return s;
  }
};

TEST_F(SequenceTest, StepsRunInOrderEachAfterTheOneBefore) {
  auto s = chain();
  s->start();
  // The first step runs inside start(), before any tick.
  EXPECT_EQ(log, (std::vector<std::string>{"a"}));
  s.reset();  // the move under way keeps the chain
  run(0.5);
  EXPECT_NEAR(mover->x(), 50, 1);
  // This reaches 1.05 s, a tick past the first move; at 25 units a second, y can have gained only
  // about 1.25.
  run(0.55);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(mover->x(), 100);
  EXPECT_LT(mover->y(), 2);  // the next move has just begun
  run(2.05);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(mover->y(), 50);
}

TEST_F(SequenceTest, ACancelledChainOrAGoneOwnerRunsNoFurtherStep) {
  // Cancelling comes first because disposal uses up the owner, which both rounds share.
  for (bool dispose : {false, true}) {
    SCOPED_TRACE(dispose ? "owner disposed" : "cancelled");
    log.clear();
    mover->setPosition(0, 0);
    auto s = chain();
    s->start();
    run(0.5);
    if (dispose) owner->dispose();
    else s->cancel();
    const float x = mover->x();
    // Five seconds outlasts the whole 3 s chain, so any surviving step would show.
    run(5);
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    EXPECT_EQ(mover->x(), x);
    EXPECT_FALSE(s->finished());
    EXPECT_FALSE(s->running());
  }
}

}  // namespace
