// Alert, button, image loader and progress bar.
#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/window.h"
#include "tests/engine/ui_fixture.h"
#include "ui/alert.h"
#include "ui/button.h"
#include "ui/image_loader.h"
#include "ui/layout_group.h"
#include "ui/progress_bar.h"

using namespace eng;
using uitest::expectRect;
using uitest::UiTest;

TEST_F(UiTest, AlertAnswersOnceThenGoesAndBlocksTapsWhileShown) {
  auto below = Quad::make(1280, 800);
  stage.addChild(below);
  int belowTaps = 0;
  below->on("touch", [&](Event& e) {
    if (static_cast<TouchEvent&>(e).getTouch(below.get(), TouchPhase::Began)) belowTaps++;
  });

  std::vector<std::pair<int, std::string>> answers;
  auto alert = ui::Alert::show("", "Do you want to play again?", {"Yes", "No"},
                               [&](int i, const std::string& label) { answers.push_back({i, label}); });
  run(1.0 / 24);
  EXPECT_EQ(ui::Alert::openCount(), 1);
  EXPECT_EQ(stage.children().back(), alert);
  ASSERT_EQ(alert->buttons().size(), 2u);
  // Centred on the stage, buttons in the given order.
  Rect box = alert->boxRect();
  EXPECT_NEAR(box.x + box.w / 2, 640, 1);
  EXPECT_NEAR(box.y + box.h / 2, 400, 1);
  EXPECT_LT(alert->buttons()[0]->bounds(nullptr).x, alert->buttons()[1]->bounds(nullptr).x);

  // Something added later still lies below the alert.
  auto later = Quad::make(50, 50);
  stage.addChild(later);
  run(1.0 / 24);
  EXPECT_EQ(stage.children().back(), alert);

  tap(Vec2{20, 20});  // outside the box: the veil takes it
  EXPECT_EQ(belowTaps, 0);
  EXPECT_TRUE(answers.empty());

  const Vec2 no = centre(*alert->buttons()[1]);
  tap(no);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0], (std::pair<int, std::string>{1, "No"}));
  EXPECT_TRUE(alert->isDisposed());
  EXPECT_EQ(alert->parent(), nullptr);
  EXPECT_EQ(ui::Alert::openCount(), 0);
  tap(no);  // the alert is gone: the tap reaches what was below
  EXPECT_EQ(answers.size(), 1u);
  EXPECT_EQ(belowTaps, 1);
}

TEST_F(UiTest, ButtonActsOnItsPhaseAndGrowsWithoutMovingItsRow) {
  auto row = ui::LayoutGroup::horizontal(10);
  stage.addChild(row);
  auto onBegan = ui::Button::make("Began");
  auto onEnded = ui::Button::make("Ended");
  onBegan->setBoxSize(100, 50);
  onEnded->setBoxSize(100, 50);
  onBegan->setTriggerPhase(TouchPhase::Began);
  onEnded->setGrowScale(1.2f);
  row->addChild(onBegan);
  row->addChild(onEnded);
  row->layout();
  int began = 0, ended = 0;
  onBegan->onTriggered([&] { began++; });
  onEnded->on("triggered", [&](Event&) { ended++; });

  const Vec2 b = centre(*onBegan), e = centre(*onEnded);
  stage.fingerDown(1, b.x, b.y);
  EXPECT_EQ(began, 1);  // at once, before the touch ends
  stage.fingerUp(1, b.x, b.y);
  EXPECT_EQ(began, 1);

  stage.fingerDown(1, e.x, e.y);
  EXPECT_EQ(ended, 0);
  // Grown about its centre; its neighbour stays put.
  expectRect(onEnded->bounds(nullptr), 110 - 10, -5, 120, 60);
  run(2.0 / 24);
  expectRect(onBegan->bounds(nullptr), 0, 0, 100, 50);
  stage.fingerUp(1, e.x, e.y);
  EXPECT_EQ(ended, 1);
  expectRect(onEnded->bounds(nullptr), 110, 0, 100, 50);  // a lifted finger is gone

  // A touch that ends away from the button does not act.
  stage.fingerDown(1, e.x, e.y);
  stage.fingerMove(1, 600, 600);
  stage.fingerUp(1, 600, 600);
  EXPECT_EQ(ended, 1);
  // The mouse pointer grows it while hovering.
  stage.mouseMove(e.x, e.y);
  EXPECT_FLOAT_EQ(onEnded->bounds(nullptr).w, 120);
  stage.mouseLeave();
  EXPECT_FLOAT_EQ(onEnded->bounds(nullptr).w, 100);
}

TEST_F(UiTest, ProgressBarFillFollowsTheValueWithinTheRange) {
  auto bar = ui::ProgressBar::make();
  bar->setBoxSize(320, 10);
  bar->setRange(0, 1);
  stage.addChild(bar);
  bar->validate();
  expectRect(bar->bounds(nullptr), 0, 0, 320, 10);
  std::shared_ptr<Quad> fill;
  for (auto& c : bar->children())
    if (auto q = std::dynamic_pointer_cast<Quad>(c); q && q->color() == ui::theme().progressFill.color) fill = q;
  ASSERT_NE(fill, nullptr);
  EXPECT_FALSE(fill->visible());
  bar->setValue(0.25f);
  EXPECT_FLOAT_EQ(fill->bounds(bar.get()).w, 80);
  bar->setValue(7);
  EXPECT_FLOAT_EQ(bar->value(), 1);
  EXPECT_FLOAT_EQ(fill->bounds(bar.get()).w, 320);
}

namespace {

struct LoaderTest : UiTest {
  std::filesystem::path dir = std::filesystem::temp_directory_path() / ("ui_loader_" + std::to_string(::getpid()));
  std::string picture;  // 40 x 20
  void SetUp() override {
    UiTest::SetUp();
    std::filesystem::create_directories(dir);
    picture = (dir / "wide.png").string();
    std::vector<uint8_t> px(40 * 20 * 4, 255);
    ASSERT_TRUE(writePng(picture, 40, 20, px));
  }
  void TearDown() override {
    settle();
    std::filesystem::remove_all(dir);
  }
  // Waits for the decoding jobs and delivers their results, as the driver does.
  void settle() {
    for (int i = 0; i < 5000; i++) {
      engine.drainPosts();
      if (engine.jobsInFlight() == 0 && !engine.hasPendingPosts()) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    FAIL() << "decoding never finished";
  }
};

}  // namespace

TEST_F(LoaderTest, LoadsAsynchronouslyAndFitsTheBox) {
  struct Case {
    bool keep;
    Rect expected;  // the picture within a 100 x 100 box
  };
  for (Case c : {Case{true, {0, 25, 100, 50}}, Case{false, {0, 0, 100, 100}}}) {
    auto l = ui::ImageLoader::make();
    l->setBoxSize(100, 100);
    l->setKeepAspectRatio(c.keep);
    stage.addChild(l);
    int completes = 0;
    l->on("complete", [&](Event&) { completes++; });
    l->setSource(picture);
    EXPECT_TRUE(l->isLoading());
    EXPECT_EQ(l->image(), nullptr);
    expectRect(l->bounds(l.get()), 0, 0, 100, 100);  // holds its box meanwhile
    settle();
    ASSERT_TRUE(l->isLoaded());
    EXPECT_EQ(completes, 1);
    EXPECT_FLOAT_EQ(l->naturalWidth(), 40);
    expectRect(l->image()->bounds(l.get()), c.expected.x, c.expected.y, c.expected.w, c.expected.h);
    EXPECT_EQ(l->image()->textureLabel(), "file:" + picture);
    l->removeFromParent(true);
  }
  // Only a height: the width follows the aspect.
  auto l = ui::ImageLoader::make(picture);
  l->setBoxHeight(50);
  stage.addChild(l);
  settle();
  expectRect(l->bounds(l.get()), 0, 0, 100, 50);

  // A relative source is read from the base folder and keeps its own name.
  ui::ImageLoader::setBaseFolder(dir.string());
  auto rel = ui::ImageLoader::make("wide.png");
  ui::ImageLoader::setBaseFolder("");
  stage.addChild(rel);
  settle();
  ASSERT_TRUE(rel->isLoaded());
  EXPECT_EQ(rel->image()->textureLabel(), "file:wide.png");
}

TEST_F(LoaderTest, MissingFilesShowNothingAndLateResultsAreDropped) {
  auto missing = ui::ImageLoader::make((dir / "none.png").string());
  int errors = 0;
  missing->on("error", [&](Event&) { errors++; });
  stage.addChild(missing);
  settle();
  EXPECT_EQ(errors, 1);
  EXPECT_FALSE(missing->isLoaded());
  EXPECT_EQ(missing->image(), nullptr);

  // Disposed before its picture arrives: nothing happens when it does.
  auto gone = ui::ImageLoader::make(picture);
  int completes = 0;
  gone->on("complete", [&](Event&) { completes++; });
  stage.addChild(gone);
  gone->removeFromParent(true);
  settle();
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(gone->image(), nullptr);

  // A newer source wins over a load still on its way.
  auto l = ui::ImageLoader::make(picture);
  stage.addChild(l);
  l->setSource((dir / "none.png").string());
  settle();
  EXPECT_FALSE(l->isLoaded());
  EXPECT_EQ(l->image(), nullptr);
}
