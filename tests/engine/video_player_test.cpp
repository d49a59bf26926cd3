// The video player control on a headless stage: picture, control bar, seek slider, events and
// the sound log, with the numbered test video on virtual time.
#include <gtest/gtest.h>

#include "engine/stage.h"
#include "platform/media.h"
#include "tests/engine/gl_scene.h"
#include "tests/engine/video_media.h"
#include "ui/video_player.h"

using namespace mediatest;

namespace {

struct VideoPlayerTest : gltest::GlScene {
  // 160x120 stage; the player covers 120x100 at (20, 10): picture 120x80, bar 20 high below.
  std::shared_ptr<ui::VideoPlayer> player;
  std::vector<std::string> events, log;
  int positionChanges = 0;

  void SetUp() override {
    gltest::GlScene::SetUp();
    ASSERT_FALSE(numberedVideo().empty());
    platform::mediaHooks().log = [this](const std::string& line) { log.push_back(line); };
    stage().setColor(0x0000FF);
    player = ui::VideoPlayer::make(120, 100);
    player->setPosition(20, 10);
    for (const char* e : {ui::VideoPlayer::kReady, ui::VideoPlayer::kComplete, ui::VideoPlayer::kFailed})
      player->on(e, [this, e](eng::Event&) { events.push_back(e); });
    player->on(ui::VideoPlayer::kPositionChange, [this](eng::Event&) { positionChanges++; });
    stage().addChild(player);
  }
  void TearDown() override {
    player.reset();
    gltest::GlScene::TearDown();
    platform::mediaHooks().log = nullptr;
  }
  // Picture number on the screen at a stage point inside the picture.
  int shownAt(int x, int y) {
    shoot();
    size_t i = (size_t(y) * W + size_t(x)) * 4;
    return frameNumberOf(&pixels[i]);
  }
};

}  // namespace

TEST_F(VideoPlayerTest, AutoplayShowsThePictureStretchedAndPlaysOnToTheEnd) {
  player->setSource(numberedVideo());
  settle(*engine);
  EXPECT_EQ(events, std::vector<std::string>{"ready"});
  EXPECT_TRUE(player->isReady());
  EXPECT_TRUE(player->isPlaying());
  EXPECT_NEAR(player->totalTime(), 2.0, 0.05);
  EXPECT_EQ(log, std::vector<std::string>{"video " + numberedVideo()});

  // The 320x240 video fills the 120x80 picture box; the bar lies below it.
  eng::Rect pic = player->picture()->bounds(nullptr);
  EXPECT_FLOAT_EQ(pic.x, 20);
  EXPECT_FLOAT_EQ(pic.y, 10);
  EXPECT_FLOAT_EQ(pic.w, 120);
  EXPECT_FLOAT_EQ(pic.h, 80);
  eng::Rect bar = player->controlBar()->bounds(nullptr);
  EXPECT_FLOAT_EQ(bar.y, 90);
  EXPECT_FLOAT_EQ(bar.h, ui::VideoPlayer::kBarHeight);
  EXPECT_FLOAT_EQ(bar.w, 120);
  EXPECT_EQ(shownAt(21, 11), 0);   // picture corners
  EXPECT_EQ(shownAt(138, 88), 0);
  shoot();
  EXPECT_TRUE(gltest::near(gltest::Px{pixels[(50 * W + 10) * 4], pixels[(50 * W + 10) * 4 + 1],
                                      pixels[(50 * W + 10) * 4 + 2]},
                           0x0000FF));  // beside the player: the stage

  play(*engine, 1.0);
  EXPECT_EQ(shownAt(80, 50), 24);
  EXPECT_GE(positionChanges, 20);
  EXPECT_NEAR(player->seekSlider()->value(), 1.0, 1e-3);
  float thumbLeft = player->seekSlider()->thumb()->bounds(nullptr).x;
  EXPECT_NEAR(thumbLeft, 20 + (120 - 10) * 0.5, 1.5);  // half-way along its travel

  play(*engine, 1.5);
  EXPECT_EQ(events, (std::vector<std::string>{"ready", "complete"}));
  EXPECT_FALSE(player->isPlaying());
  EXPECT_EQ(shownAt(80, 50), kFrames - 1);
  EXPECT_NEAR(player->position(), player->totalTime(), 1e-6);
}

TEST_F(VideoPlayerTest, PauseAndPlayFromTheButtonsOfTheScreen) {
  player->setAutoPlay(false);
  player->setSource(numberedVideo());
  settle(*engine);
  EXPECT_FALSE(player->isPlaying());
  play(*engine, 0.5);
  EXPECT_EQ(shownAt(80, 50), 0);
  player->play();
  play(*engine, 0.5);
  EXPECT_EQ(shownAt(80, 50), 12);
  player->pause();
  int changes = positionChanges;
  play(*engine, 0.5);
  EXPECT_FALSE(player->isPlaying());
  EXPECT_EQ(positionChanges, changes);  // a paused video does not move
  EXPECT_EQ(shownAt(80, 50), 12);
  player->play();
  play(*engine, 0.25);
  EXPECT_EQ(shownAt(80, 50), 18);
}

TEST_F(VideoPlayerTest, DraggingTheSliderSeeks) {
  player->setAutoPlay(false);
  player->setSource(numberedVideo());
  settle(*engine);
  // The bar's middle row; the thumb's centre travels from x 25 to x 135 for 0 to 2 s.
  float y = 100;
  auto& st = stage();
  st.fingerDown(0, 25 + 110 * 0.25f, y);  // a tap on the bar: 0.5 s
  settle(*engine);
  EXPECT_NEAR(player->position(), 0.5, 0.02);
  EXPECT_EQ(shownAt(80, 50), 12);
  st.fingerMove(0, 25 + 110 * 0.75f, y);  // dragged on: 1.5 s
  settle(*engine);
  EXPECT_NEAR(player->position(), 1.5, 0.02);
  EXPECT_TRUE(player->seekSlider()->dragging());
  st.fingerMove(0, 500, y);  // beyond the bar: the end
  st.fingerUp(0, 500, y);
  settle(*engine);
  EXPECT_FALSE(player->seekSlider()->dragging());
  EXPECT_NEAR(player->position(), player->totalTime(), 1e-6);
  EXPECT_EQ(shownAt(80, 50), kFrames - 1);
  EXPECT_NEAR(player->seekSlider()->thumb()->bounds(nullptr).right(), 140, 0.5);

  player->seek(0.25);
  settle(*engine);
  EXPECT_EQ(shownAt(80, 50), 6);
  EXPECT_NEAR(player->seekSlider()->value(), 0.25, 1e-6);
}

TEST_F(VideoPlayerTest, AMissingFileShowsNothing) {
  player->setSource((scratchDir() / "no-such-video.mp4").string());
  settle(*engine);
  play(*engine, 0.5);
  player->play();
  player->seek(1);
  settle(*engine);
  EXPECT_EQ(events, std::vector<std::string>{"failed"});
  EXPECT_FALSE(player->isReady());
  EXPECT_FALSE(player->isPlaying());
  EXPECT_EQ(player->picture()->texture(), nullptr);
  shoot();
  // Nothing but the stage behind the picture box.
  EXPECT_TRUE(gltest::near(gltest::Px{pixels[(50 * W + 80) * 4], pixels[(50 * W + 80) * 4 + 1],
                                      pixels[(50 * W + 80) * 4 + 2]},
                           0x0000FF));
}

TEST_F(VideoPlayerTest, StopAndDisposeEndTheDecodingAndAreLogged) {
  player->setSource(numberedVideo());
  settle(*engine);
  play(*engine, 0.3);
  player->stop();
  EXPECT_EQ(player->stream(), nullptr);
  EXPECT_FALSE(player->isPlaying());
  player->stop();  // once is enough
  EXPECT_EQ(log, (std::vector<std::string>{"video " + numberedVideo(), "video-stop"}));

  // A new source, then the player is disposed mid-play with work in flight.
  player->setSource(numberedVideo());
  settle(*engine);
  engine->advance(0.5);
  player->removeFromParent(true);
  EXPECT_EQ(engine->jobsInFlight(), 0);
  EXPECT_EQ(log.size(), 4u);
  EXPECT_EQ(log.back(), "video-stop");
  play(*engine, 0.5);  // nothing is left to act
}
