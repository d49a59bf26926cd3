// The player's media slides on a fixture course, on virtual time: a video with its seek bar and
// play/pause button, a clip on the overlay with its sound, pictures stretched over the content
// area, and media that are missing.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "app/start_point.h"
#include "app_fixture.h"
#include "engine/renderer.h"
#include "engine/sound.h"
#include "engine/window.h"
#include "objects/player/player_widgets.h"
#include "platform/clip.h"
#include "screens/content_screen.h"
#include "tests/engine/video_media.h"
#include "ui/image_loader.h"
#include "ui/navigator.h"
#include "ui/video_player.h"

using namespace quorvel;
namespace fs = std::filesystem;

namespace {

constexpr int W = 1280, H = 800;

// count.mp4 and tall.png exist only in the storage folder (as a download leaves them);
// u10_house.json and u10_quiz.png come from the built course's application folder.
const char* kCourse = R"(<project>
 <unit id="unit10">
  <lesson id="media">
   <part id="Media">
    <ch type="image">tall.png</ch>
    <ch type="vid">count.mp4</ch>
    <ch type="swf">u10_house.json</ch>
    <ch type="image">u10_quiz.png</ch>
   </part>
  </lesson>
  <lesson id="missing">
   <part id="Missing">
    <ch type="image">u10_quiz.png</ch>
    <ch type="image">none.png</ch>
    <ch type="vid">none.mp4</ch>
    <ch type="swf">none.json</ch>
   </part>
  </lesson>
 </unit>
</project>)";

constexpr uint8_t kTallR = 255, kTallG = 0, kTallB = 255;

struct MediaSlidesTest : ::testing::Test {
  apptest::FixtureApp app{kCourse};
  std::unique_ptr<apptest::AppRun> run;
  std::shared_ptr<ContentScreen> screen;

  void SetUp() override {
    ASSERT_FALSE(mediatest::numberedVideo().empty());
    run = std::make_unique<apptest::AppRun>(W, H, 1, true, app.path());
    fs::path storage = run->storage();
    fs::create_directories(storage / "media/videos");
    fs::create_directories(storage / "media/images");
    fs::copy_file(mediatest::numberedVideo(), storage / "media/videos/count.mp4");
    // A tall picture, far from the box's aspect ratio.
    std::vector<uint8_t> px(30 * 90 * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
      px[i] = kTallR;
      px[i + 1] = kTallG;
      px[i + 2] = kTallB;
      px[i + 3] = 255;
    }
    ASSERT_TRUE(eng::writePng((storage / "media/images/tall.png").string(), 30, 90, px));
  }
  void TearDown() override {
    screen.reset();
    run.reset();
  }

  // Opens the player in lesson mode and waits until the intro has played and slide 0 stands.
  void open(const std::string& lesson) {
    run->untilLoaded();
    StartPoint::unitID = "unit10";
    StartPoint::lessonID = lesson;
    StartPoint::isShowingGames = false;
    StartPoint::isFromLessons = true;
    run->engine().hooks().showScreen("ContentScreen");
    run->wait(3);
    screen = std::dynamic_pointer_cast<ContentScreen>(StartPoint::screenNavigator->activeScreen());
    ASSERT_TRUE(screen);
    run->sounds();
  }
  eng::Node* find(const std::string& name) {
    std::function<eng::Node*(eng::Node*)> walk = [&](eng::Node* n) -> eng::Node* {
      if (n->name() == name) return n;
      if (auto* c = dynamic_cast<eng::Container*>(n))
        for (auto& k : c->children())
          if (auto* f = walk(k.get())) return f;
      return nullptr;
    };
    return walk(screen.get());
  }
  ui::VideoPlayer* video() { return dynamic_cast<ui::VideoPlayer*>(find("video")); }
  PlayPauseButton* button() { return dynamic_cast<PlayPauseButton*>(find("playPauseButton")); }
  ui::ImageLoader* picture() { return dynamic_cast<ui::ImageLoader*>(find("slidePicture")); }
  const std::vector<eng::NodePtr>& overlay() { return run->engine().stage().overlay()->children(); }
  // A touch that begins and ends at a stage point, as a finger's tap.
  void tapAt(float x, float y) {
    auto& st = run->engine().stage();
    st.fingerDown(0, x, y);
    st.fingerUp(0, x, y);
    run->settle();
  }
  void tap(eng::Node* n) {
    ASSERT_TRUE(n);
    eng::Rect b = n->bounds(nullptr);
    tapAt(b.x + b.w / 2, b.y + b.h / 2);
  }
  bool showsPlay() { return button()->play->visible() && !button()->pause->visible(); }
  bool showsPause() { return !button()->play->visible() && button()->pause->visible(); }
  // The picture number of the numbered video that the player holds.
  int videoPicture() {
    auto* s = video() ? video()->stream() : nullptr;
    return s && s->picture() ? mediatest::frameNumberOf(s->picture()->image) : -1;
  }
  std::vector<uint8_t> shoot() {
    run->settle();
    run->engine().render();
    return run->engine().renderer()->readPicture(W, H);
  }
  static const uint8_t* at(const std::vector<uint8_t>& px, int x, int y) { return &px[(size_t(y) * W + x) * 4]; }
};

}  // namespace

TEST_F(MediaSlidesTest, AVideoPlaysByItselfSeeksAndRestsJustBeforeItsEnd) {
  open("media");
  screen->goForward();
  ASSERT_TRUE(video());
  ASSERT_TRUE(button()->visible());
  EXPECT_TRUE(showsPause());
  EXPECT_TRUE(video()->isPlaying());  // asked to play before its first picture is there
  EXPECT_EQ(video()->source(), (run->storage() / "media/videos/count.mp4").string());
  int completes = 0;
  video()->on(ui::VideoPlayer::kComplete, [&](eng::Event&) { completes++; });

  // It starts by itself; the picture fills the player less its bar, at the content area.
  run->wait(0.5);
  ASSERT_TRUE(video()->isReady());
  EXPECT_TRUE(video()->isPlaying());
  EXPECT_NEAR(video()->position(), 0.5, 0.05);
  EXPECT_NEAR(videoPicture(), 12, 1);
  eng::Rect pic = video()->picture()->bounds(nullptr);
  EXPECT_NEAR(pic.x, W / 6.0, 0.01);
  EXPECT_NEAR(pic.y, H / 13.0, 0.01);
  EXPECT_NEAR(pic.w, 0.8 * W, 0.01);
  EXPECT_NEAR(pic.h, H - H / 5.0 - ui::VideoPlayer::kBarHeight, 0.01);
  auto px = shoot();
  EXPECT_NEAR(mediatest::frameNumberOf(at(px, int(pic.x + pic.w / 2), int(pic.y + pic.h / 2))), videoPicture(), 1);

  // A tap on the seek bar a quarter along moves the position and the picture there.
  const double total = video()->totalTime();
  ASSERT_NEAR(total, 2.0, 0.05);
  eng::Rect bar = video()->seekSlider()->bounds(nullptr);
  tapAt(bar.x + 5 + (bar.w - 10) * 0.25f, bar.y + bar.h / 2);
  EXPECT_NEAR(video()->position(), total * 0.25, 0.05);
  run->frames(1);
  EXPECT_NEAR(videoPicture(), total * 0.25 * 24, 2);
  EXPECT_TRUE(video()->isPlaying());

  // It pauses 0.2 s before its end on that picture, and stays there; the button offers play.
  run->wait(2.5);
  EXPECT_FALSE(video()->isPlaying());
  const double restedAt = video()->position();
  EXPECT_GE(restedAt, total - 0.2);
  EXPECT_LT(restedAt, total - 0.2 + 1.5 / 24);
  const int restedPicture = videoPicture();
  EXPECT_NEAR(restedPicture, restedAt * 24, 1);
  EXPECT_LT(restedPicture, mediatest::kFrames - 1);
  EXPECT_TRUE(showsPlay());
  run->wait(1);
  EXPECT_EQ(video()->position(), restedAt);
  EXPECT_EQ(videoPicture(), restedPicture);
  EXPECT_EQ(completes, 0);

  // A tap plays it again from its beginning.
  tap(button());
  EXPECT_TRUE(showsPause());
  EXPECT_TRUE(video()->isPlaying());
  run->wait(0.5);
  EXPECT_NEAR(video()->position(), 0.5, 0.1);
  EXPECT_NEAR(videoPicture(), 12, 2);

  // Pause, and play on from there.
  tap(button());
  EXPECT_TRUE(showsPlay());
  EXPECT_FALSE(video()->isPlaying());
  const double pausedAt = video()->position();
  run->wait(0.5);
  EXPECT_EQ(video()->position(), pausedAt);
  tap(button());
  EXPECT_TRUE(showsPause());
  run->wait(0.25);
  EXPECT_NEAR(video()->position(), pausedAt + 0.25, 0.05);

  // The next slide stops and removes the video; the button goes.
  run->sounds();
  screen->goForward();
  EXPECT_EQ(video(), nullptr);
  EXPECT_FALSE(button()->visible());
  auto log = run->sounds();
  EXPECT_NE(std::find(log.begin(), log.end(), "video-stop"), log.end());
}

TEST_F(MediaSlidesTest, AVideoRestsWhileTheApplicationIsDeactivatedAndStopsWhenThePlayerIsLeft) {
  open("media");
  screen->goForward();
  run->wait(0.5);
  ASSERT_TRUE(video() && video()->isPlaying());
  auto& hooks = run->engine().hooks();
  const double before = video()->position();
  hooks.deactivate();
  run->wait(1);  // the timer clock goes on meanwhile
  EXPECT_FALSE(video()->isPlaying());
  EXPECT_NEAR(video()->position(), before, 1e-9);
  hooks.activate();
  EXPECT_TRUE(video()->isPlaying());
  EXPECT_TRUE(showsPause());
  run->wait(0.5);
  EXPECT_NEAR(video()->position(), before + 0.5, 0.05);

  // A video that the child has paused stays paused.
  tap(button());
  const double pausedAt = video()->position();
  hooks.deactivate();
  run->wait(0.5);
  hooks.activate();
  run->wait(0.5);
  EXPECT_FALSE(video()->isPlaying());
  EXPECT_TRUE(showsPlay());
  EXPECT_EQ(video()->position(), pausedAt);

  // Leaving for home: the video stops and goes at once, before the screen slides away.
  tap(button());
  ASSERT_TRUE(video()->isPlaying());
  std::weak_ptr<eng::Node> player = video()->shared_from_this();
  run->sounds();
  tap(find("homeButton"));
  EXPECT_EQ(video(), nullptr);
  screen.reset();
  run->wait(1.5);
  EXPECT_TRUE(player.expired());
  EXPECT_EQ(run->sounds(), (std::vector<std::string>{"stopall", "video-stop"}));
}

TEST_F(MediaSlidesTest, AClipRunsOverTheContentAreaAndTheForwardArrowSilencesIt) {
  open("media");
  screen->goForward();
  screen->goForward();  // the clip slide
  run->sounds();
  run->wait(1);
  ASSERT_EQ(overlay().size(), 1u);
  std::weak_ptr<eng::Node> weak = overlay()[0];
  auto* clip = dynamic_cast<platform::OverlayClip*>(overlay()[0].get());
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->name(), "u10_house.json");
  eng::Rect b = clip->bounds(nullptr);
  EXPECT_NEAR(b.x, W / 6.0, 0.01);
  EXPECT_NEAR(b.y, H / 13.0, 0.01);
  EXPECT_NEAR(b.w, 0.8 * W, 0.01);
  EXPECT_NEAR(b.h, H - H / 6.0, 0.01);
  EXPECT_TRUE(clip->isPlaying());
  EXPECT_GT(clip->currentFrame(), 10u);
  EXPECT_LT(clip->currentFrame() + 1, clip->numFrames());  // mid-run
  EXPECT_THAT(run->sounds(), ::testing::ElementsAre(::testing::StartsWith("play media/swfs/u10_house.mp3 ch=")));
  EXPECT_EQ(eng::SoundSystem::current().playingCount(), 1);

  tap(find("forwardButton"));
  EXPECT_TRUE(overlay().empty());
  EXPECT_EQ(eng::SoundSystem::current().playingCount(), 0);
  EXPECT_EQ(run->sounds(), std::vector<std::string>{"stopall"});
  run->wait(2);
  EXPECT_TRUE(overlay().empty());
  EXPECT_TRUE(run->sounds().empty());
  EXPECT_TRUE(weak.expired());

  // Back to the clip slide and away again before the clip has loaded: it never shows.
  screen->goBack();
  screen->goForward();
  run->wait(1);
  EXPECT_TRUE(overlay().empty());
  EXPECT_EQ(run->sounds(), (std::vector<std::string>{"stopall", "stopall"}));

  // Leaving for home takes the clip and its sound away at once too.
  screen->goBack();
  run->wait(0.5);
  ASSERT_EQ(overlay().size(), 1u);
  run->sounds();
  tap(find("homeButton"));
  EXPECT_TRUE(overlay().empty());
  EXPECT_EQ(eng::SoundSystem::current().playingCount(), 0);
}

TEST_F(MediaSlidesTest, PicturesOfAnyAspectFillTheBox) {
  open("media");
  // Slide 0: a 30x90 picture from the storage folder, stretched to 0.8 w by (h - h/6).
  auto* p = picture();
  ASSERT_TRUE(p && p->visible());
  ASSERT_TRUE(p->image());
  EXPECT_EQ(p->source(), (run->storage() / "media/images/tall.png").string());
  eng::Rect b = p->image()->bounds(nullptr);
  const float x0 = W / 6.0f, y0 = H / 13.0f, bw = 0.8f * W, bh = H - H / 6.0f;
  EXPECT_NEAR(b.x, x0, 0.01);
  EXPECT_NEAR(b.y, y0, 0.01);
  EXPECT_NEAR(b.w, bw, 0.01);
  EXPECT_NEAR(b.h, bh, 0.01);
  auto px = shoot();
  auto isTall = [&](float x, float y) {
    const uint8_t* c = at(px, int(x), int(y));
    return std::abs(c[0] - kTallR) < 4 && std::abs(c[1] - kTallG) < 4 && std::abs(c[2] - kTallB) < 4;
  };
  EXPECT_TRUE(isTall(x0 + 2, y0 + 2));
  EXPECT_TRUE(isTall(x0 + bw - 3, y0 + bh - 3));
  EXPECT_TRUE(isTall(x0 + bw / 2, y0 + bh / 2));
  EXPECT_FALSE(isTall(x0 + bw + 3, y0 + bh / 2));
  EXPECT_FALSE(isTall(x0 - 3, y0 + bh / 2));

  // The video slide takes it away; the last slide shows the course's picture from the
  // application folder in the same box.
  screen->goForward();
  EXPECT_EQ(picture(), nullptr);
  screen->goForward();
  screen->goForward();
  run->frames(1);
  p = picture();
  ASSERT_TRUE(p && p->visible() && p->image());
  EXPECT_EQ(p->source(), "media/images/u10_quiz.png");
  b = p->image()->bounds(nullptr);
  EXPECT_NEAR(b.w, bw, 0.01);
  EXPECT_NEAR(b.h, bh, 0.01);
}

TEST_F(MediaSlidesTest, MissingMediaShowNothing) {
  open("missing");
  ASSERT_TRUE(picture()->image());  // a picture that is there
  screen->goForward();              // then one that is not: the old one does not stay
  run->wait(0.5);
  EXPECT_TRUE(picture()->visible());
  EXPECT_EQ(picture()->image(), nullptr);

  screen->goForward();  // no video
  run->wait(0.5);
  ASSERT_TRUE(video());
  EXPECT_FALSE(video()->isReady());
  EXPECT_FALSE(video()->isPlaying());
  EXPECT_EQ(video()->picture()->texture(), nullptr);
  tap(button());
  tap(video()->seekSlider().get());
  run->wait(0.5);
  EXPECT_FALSE(video()->isPlaying());

  screen->goForward();  // no clip
  run->wait(1.5);
  EXPECT_TRUE(overlay().empty());
  EXPECT_EQ(video(), nullptr);
  EXPECT_EQ(picture(), nullptr);
  screen->refresh();
  run->wait(0.5);
  EXPECT_TRUE(overlay().empty());
  screen->goBack();
  run->wait(0.5);
  EXPECT_TRUE(find("forwardButton")->visible());
}
