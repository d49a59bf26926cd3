// Screen navigator: registering, showing, slide transitions, disposal of the old screen.
#include <memory>
#include <string>
#include <vector>

#include "tests/engine/ui_fixture.h"
#include "ui/navigator.h"

using namespace eng;
using uitest::UiTest;

namespace {

// A screen that builds itself on the stage and leaves a delayed call and a tween pending.
struct Probe {
  int built = 0;
  int lateCalls = 0;
};

class TestScreen : public Container {
 public:
  TestScreen(std::shared_ptr<Probe> p) : probe_(std::move(p)) {}
  void onAddedToStage() override {
    probe_->built++;
    addChild(Quad::make(100, 100));
    delayedCall(2.0, [p = probe_] { p->lateCalls++; });
    tween(5.0, Ease::Linear)->to(Tween::Prop::Alpha, 0).onComplete([p = probe_] { p->lateCalls++; });
  }

 private:
  std::shared_ptr<Probe> probe_;
};

struct NavigatorTest : UiTest {
  ui::NavigatorPtr nav = ui::Navigator::make();
  std::map<std::string, std::shared_ptr<Probe>> probes;
  std::vector<std::shared_ptr<TestScreen>> made;

  void SetUp() override {
    UiTest::SetUp();
    stage.addChild(nav);
    for (std::string id : {"A", "B", "C"}) {
      probes[id] = std::make_shared<Probe>();
      nav->addScreen(id, [this, id] {
        auto s = std::make_shared<TestScreen>(probes[id]);
        s->setName(id);
        made.push_back(s);
        return s;
      });
    }
  }
  float W() const { return float(stage.stageWidth()); }
};

}  // namespace

TEST_F(NavigatorTest, ShowsAFreshScreenForEveryRequest) {
  EXPECT_EQ(nav->currentScreenId(), "none");
  EXPECT_EQ(ui::Navigator::shownScreenId(), "none");
  EXPECT_EQ(nav->showScreen("missing"), nullptr);
  EXPECT_EQ(nav->currentScreenId(), "none");

  auto a = nav->showScreen("A");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(probes["A"]->built, 1);  // built while being added
  EXPECT_EQ(nav->activeScreen(), a);
  EXPECT_EQ(ui::Navigator::shownScreenId(), "A");

  // No transition: the old screen goes at once; showing the same id again builds anew.
  auto a2 = nav->showScreen("A");
  EXPECT_NE(a2, a);
  EXPECT_TRUE(a->isDisposed());
  EXPECT_EQ(probes["A"]->built, 2);
  EXPECT_EQ(nav->numChildren(), 1u);
}

TEST_F(NavigatorTest, SlideTransitionsMoveBothScreensAndDisposeTheOldAtTheEnd) {
  struct Case {
    ui::Transition t;
    float dir;  // where the new screen comes from (+1: the right)
  };
  for (Case c : {Case{ui::Transition::SlideLeft, 1}, Case{ui::Transition::SlideRight, -1}}) {
    nav->setTransition(ui::Transition::None);
    auto a = nav->showScreen("A");
    nav->setTransition(c.t, 1.0);
    auto b = nav->showScreen("B");
    // The id changes at the request, before the transition has run.
    EXPECT_EQ(nav->currentScreenId(), "B");
    EXPECT_TRUE(nav->transitionRunning());
    EXPECT_FLOAT_EQ(b->x(), c.dir * W());
    EXPECT_FLOAT_EQ(a->x(), 0);

    run(0.5);
    EXPECT_FALSE(a->isDisposed());
    EXPECT_GT(b->x() * c.dir, 0);
    EXPECT_LT(b->x() * c.dir, W());
    EXPECT_LT(a->x() * c.dir, 0);
    EXPECT_FALSE(a->touchable());  // a leaving screen takes no taps

    run(0.6);
    EXPECT_FALSE(nav->transitionRunning());
    EXPECT_TRUE(a->isDisposed());
    EXPECT_EQ(a->parent(), nullptr);
    EXPECT_FLOAT_EQ(b->x(), 0);
    EXPECT_EQ(nav->numChildren(), 1u);
  }
}

TEST_F(NavigatorTest, ARequestDuringATransitionCompletesTheRunningOneFirst) {
  auto a = nav->showScreen("A");
  nav->setTransition(ui::Transition::SlideLeft, 1.0);
  auto b = nav->showScreen("B");
  run(0.25);
  auto c = nav->showScreen("C");
  EXPECT_TRUE(a->isDisposed());
  EXPECT_FALSE(b->isDisposed());
  EXPECT_EQ(nav->currentScreenId(), "C");
  EXPECT_FLOAT_EQ(b->x(), 0);  // finished its way in before leaving
  EXPECT_FLOAT_EQ(c->x(), W());
  run(1.1);
  EXPECT_TRUE(b->isDisposed());
  EXPECT_FLOAT_EQ(c->x(), 0);
  EXPECT_EQ(nav->numChildren(), 1u);
}

TEST_F(NavigatorTest, NothingTheOldScreenScheduledActsAfterItIsGone) {
  nav->showScreen("A");
  nav->setTransition(ui::Transition::SlideLeft, 1.0);
  nav->showScreen("B");
  run(6);  // past A's delayed call (2 s) and tween (5 s)
  EXPECT_EQ(probes["A"]->lateCalls, 0);
  EXPECT_EQ(probes["B"]->lateCalls, 2);  // the shown screen's own do run
}

TEST_F(NavigatorTest, AScreenThatShowsAnotherWhileBuildingLeavesOnlyThatOne) {
  nav->addScreen("Redirect", [this] {
    auto s = std::make_shared<Container>();
    s->on("addedToStage", [this](Event&) { nav->showScreen("C"); });
    return s;
  });
  auto a = nav->showScreen("A");
  nav->showScreen("Redirect");
  EXPECT_EQ(nav->currentScreenId(), "C");
  EXPECT_TRUE(a->isDisposed());
  ASSERT_EQ(nav->numChildren(), 1u);
  EXPECT_EQ(nav->childAt(0)->name(), "C");
}
