// Lottie clips: rendering, the loader's reports, playing by themselves, their sound, and the
// overlay they are drawn on.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/sound.h"
#include "engine/stage.h"
#include "platform/clip.h"
#include "platform/media.h"
#include "tests/engine/gl_scene.h"
#include "tests/engine/sound_fixtures.h"
#include "tests/engine/video_media.h"
#include "ui/video_player.h"

using namespace platform;
using namespace mediatest;

namespace {

// 100x100, 10 frames at 10 fps: a red box over the left half for frames 0-4, over the right
// half for frames 5-9 (hold keyframes, so each frame is exact).
const char* kBoxClip = R"({"v":"5.5.2","fr":10,"ip":0,"op":10,"w":100,"h":100,"nm":"box","ddd":0,"assets":[],
"layers":[{"ddd":0,"ind":1,"ty":4,"nm":"box","sr":1,"ao":0,"ip":0,"op":10,"st":0,"bm":0,
 "ks":{"o":{"a":0,"k":100},"r":{"a":0,"k":0},"p":{"a":0,"k":[0,0,0]},"a":{"a":0,"k":[0,0,0]},"s":{"a":0,"k":[100,100,100]}},
 "shapes":[{"ty":"gr","nm":"g","it":[
  {"ty":"rc","nm":"r","d":1,"s":{"a":0,"k":[50,100]},"r":{"a":0,"k":0},
   "p":{"a":1,"k":[{"t":0,"s":[25,50],"h":1},{"t":5,"s":[75,50],"h":1}]}},
  {"ty":"fl","nm":"f","c":{"a":0,"k":[1,0,0,1]},"o":{"a":0,"k":100},"r":1},
  {"ty":"tr","p":{"a":0,"k":[0,0]},"a":{"a":0,"k":[0,0]},"s":{"a":0,"k":[100,100]},"r":{"a":0,"k":0},"o":{"a":0,"k":100}}]}]}]})";

struct Rgba {
  int r, g, b, a;
};
Rgba at(const eng::PixelImage& img, int x, int y) {
  const uint8_t* p = &img.rgba[(size_t(y) * size_t(img.width) + size_t(x)) * 4];
  return {p[0], p[1], p[2], p[3]};
}
bool isRed(Rgba p) { return p.r > 250 && p.g < 5 && p.b < 5 && p.a > 250; }
bool isClear(Rgba p) { return p.a == 0; }

// Which half of a rendered picture the box is on: 0 left, 1 right, -1 neither.
int boxSide(const eng::PixelImage& img) {
  if (!img.valid()) return -1;
  int y = img.height / 2;
  bool left = isRed(at(img, img.width / 10, y)) && isClear(at(img, img.width * 9 / 10, y));
  bool right = isClear(at(img, img.width / 10, y)) && isRed(at(img, img.width * 9 / 10, y));
  return left ? 0 : right ? 1 : -1;
}

// A folder of clips: box.json (with a sound beside it) and mute.json (without).
struct ClipFolder {
  fs::path dir;
  ClipFolder() {
    dir = scratchDir() / ("clips-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::ofstream(dir / "box.json") << kBoxClip;
    std::ofstream(dir / "box.mp3") << "a sound";
    std::ofstream(dir / "mute.json") << kBoxClip;
    std::ofstream(dir / "broken.json") << "{\"v\": \"5.5.2\", \"layers\": [";
  }
  ~ClipFolder() {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  std::string folder() const { return dir.string() + "/"; }
};

// Records what the sound system is asked to do.
struct SoundSpy {
  std::vector<std::string> log;
  SoundSpy() {
    mediaHooks().playSound = [this](const std::string& path) {
      log.push_back("play " + fs::path(path).filename().string());
      return [this, name = fs::path(path).filename().string()] { log.push_back("stop " + name); };
    };
  }
  ~SoundSpy() { mediaHooks().playSound = nullptr; }
};

struct ClipTest : ::testing::Test {
  eng::Engine engine{logicOnly()};
  ClipFolder files;
  SoundSpy sounds;
  std::vector<std::string> events;

  std::shared_ptr<ClipLoader> loader() {
    auto l = ClipLoader::create(files.folder());
    l->on(ClipLoader::kLoaded, [this](eng::Event&) { events.push_back("loaded"); });
    l->on(ClipLoader::kFailed, [this](eng::Event&) { events.push_back("failed"); });
    return l;
  }
};

}  // namespace

TEST(LottieAnimation, RendersFramesStretchedToTheAskedSize) {
  auto anim = LottieAnimation::fromData(kBoxClip);
  ASSERT_NE(anim, nullptr);
  EXPECT_EQ(anim->totalFrames(), 10u);
  EXPECT_DOUBLE_EQ(anim->frameRate(), 10);
  EXPECT_EQ(anim->width(), 100);
  EXPECT_EQ(anim->height(), 100);

  struct Case {
    size_t frame;
    int w, h, side;
  };
  const Case cases[] = {{0, 100, 100, 0}, {4, 100, 100, 0}, {5, 100, 100, 1}, {9, 100, 100, 1},
                        {0, 240, 30, 0},  {7, 240, 30, 1},  {99, 64, 64, 1}};  // past the end: the last
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "frame " << c.frame << " at " << c.w << "x" << c.h);
    eng::PixelImage img;
    anim->render(c.frame, c.w, c.h, img);
    ASSERT_EQ(img.width, c.w);
    ASSERT_EQ(img.height, c.h);
    EXPECT_EQ(boxSide(img), c.side);
    // Stretched, not fitted: the box reaches the top and bottom rows and the middle column.
    int edge = c.side == 0 ? c.w / 2 - 2 : c.w / 2 + 2;
    EXPECT_TRUE(isRed(at(img, edge, 0)));
    EXPECT_TRUE(isRed(at(img, edge, c.h - 1)));
  }
  EXPECT_EQ(LottieAnimation::fromData("{\"not\": \"lottie\"}"), nullptr);
  EXPECT_EQ(LottieAnimation::fromData(""), nullptr);
}

TEST_F(ClipTest, LoadsByNameOrWithJsonAndReportsFailures) {
  struct Case {
    const char* name;
    bool ok;
  };
  const Case cases[] = {{"box", true}, {"box.json", true}, {"nothing", false}, {"broken", false}, {"", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    events.clear();
    auto l = loader();
    l->load(c.name);
    EXPECT_TRUE(l->loading());
    settle(engine);
    EXPECT_FALSE(l->loading());
    EXPECT_EQ(events, std::vector<std::string>{c.ok ? "loaded" : "failed"});
    EXPECT_EQ(l->loaded(), c.ok);
    EXPECT_EQ(l->failedLoad(), !c.ok);
    if (c.ok) {
      ASSERT_NE(l->clip(), nullptr);
      EXPECT_EQ(l->clip()->name(), c.name);
      EXPECT_EQ(l->clip()->numFrames(), 10u);
      EXPECT_TRUE(l->clip()->isPlaying());
    } else {
      EXPECT_EQ(l->clip(), nullptr);
    }
  }
  EXPECT_EQ(engine.jobsInFlight(), 0);
}

TEST_F(ClipTest, PlaysByItselfAtItsFrameRateAndLoops) {
  auto l = loader();
  l->load("mute");
  settle(engine);
  auto clip = l->clip();
  ASSERT_NE(clip, nullptr);
  engine.stage().overlay()->addChild(clip);
  clip->setSize(200, 80);
  play(engine, kFrame);
  EXPECT_EQ(clip->picture().width, 200);  // rendered at the size it is shown at
  EXPECT_EQ(clip->picture().height, 80);

  struct Step {
    double seconds;
    size_t frame;
    int side;
  };
  // 0.5 s: frame 5 (right); 1.25 s: looped round to frame 2 (left); 1.7 s: frame 7.
  const Step steps[] = {{0.5, 5, 1}, {1.25, 2, 0}, {1.7, 7, 1}};
  double t = kFrame;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.seconds);
    play(engine, s.seconds - t);
    t = s.seconds;
    EXPECT_EQ(clip->currentFrame(), s.frame);
    EXPECT_EQ(clip->pictureFrame(), s.frame);
    EXPECT_EQ(boxSide(clip->picture()), s.side);
  }
  std::string line;
  clip->describeExtra(line);
  EXPECT_EQ(line, " frame=7/10");

  clip->stop();
  play(engine, 0.3);
  EXPECT_EQ(clip->currentFrame(), 7u);
  EXPECT_FALSE(clip->isPlaying());
}

TEST_F(ClipTest, RenderingOnItsOwnThreadShowsTheSameFrames) {
  auto l = loader();
  l->load("mute");
  settle(engine);
  auto clip = l->clip();
  clip->useWorker();
  ASSERT_TRUE(clip->rendersOnWorker());
  engine.stage().overlay()->addChild(clip);
  clip->setSize(120, 60);
  int done = 0;
  for (int frames : {2, 12, 13, 25}) {  // 1/24 s each; the clip runs at 10 fps for 1 s
    play(engine, (frames - done) * kFrame);
    done = frames;
    SCOPED_TRACE(frames);
    size_t due = size_t((frames * 10 / 24) % 10);
    EXPECT_EQ(clip->pictureFrame(), due);
    EXPECT_EQ(clip->picture().width, 120);
    EXPECT_EQ(boxSide(clip->picture()), due < 5 ? 0 : 1);
  }
  l->unload();
  EXPECT_EQ(engine.jobsInFlight(), 0);
}

TEST_F(ClipTest, TheSoundBesideTheClipPlaysAndStopsWithIt) {
  auto boxLoader = loader();
  boxLoader->load("box");
  auto muteLoader = loader();
  muteLoader->load("mute");
  settle(engine);
  EXPECT_EQ(sounds.log, std::vector<std::string>{"play box.mp3"});
  EXPECT_TRUE(boxLoader->clip()->soundPlaying());
  EXPECT_FALSE(muteLoader->clip()->soundPlaying());

  auto clip = boxLoader->clip();
  engine.stage().overlay()->addChild(clip);
  play(engine, 0.3);
  boxLoader->unload();  // mid-run
  EXPECT_EQ(sounds.log, (std::vector<std::string>{"play box.mp3", "stop box.mp3"}));
  EXPECT_EQ(engine.stage().overlay()->numChildren(), 0u);
  EXPECT_FALSE(clip->visible());
  EXPECT_TRUE(clip->isDisposed());
  EXPECT_EQ(boxLoader->clip(), nullptr);
  muteLoader->unload();
  EXPECT_EQ(sounds.log.size(), 2u);
}

TEST_F(ClipTest, AnUnloadBeforeTheLoadEndsCancelsIt) {
  auto l = loader();
  l->load("box");
  l->unload();
  settle(engine);
  EXPECT_TRUE(events.empty());
  EXPECT_FALSE(l->loaded());
  EXPECT_TRUE(sounds.log.empty());

  // A second load replaces the first: only the second reports.
  l->load("nothing");
  l->load("mute");
  settle(engine);
  EXPECT_EQ(events, std::vector<std::string>{"loaded"});
  EXPECT_EQ(l->clip()->name(), "mute");

  // A loader dropped while loading reports nothing either.
  auto dropped = loader();
  dropped->load("box");
  dropped.reset();
  settle(engine);
  EXPECT_EQ(events.size(), 1u);
  EXPECT_EQ(engine.jobsInFlight(), 0);
}

// Drawn: the overlay lies above the whole tree.
struct ClipOverlayTest : gltest::GlScene {};

TEST_F(ClipOverlayTest, ClipIsDrawnAboveTheTreeAtItsBox) {
  ClipFolder files;
  auto cover = eng::Quad::make(W, H, 0x00FF00);
  stage().addChild(cover);
  auto l = ClipLoader::create(files.folder());
  l->load("mute");
  settle(*engine);
  auto clip = l->clip();
  ASSERT_NE(clip, nullptr);
  clip->setPosition(20, 10);
  clip->setSize(100, 80);
  stage().overlay()->addChild(clip);
  play(*engine, kFrame);
  ASSERT_NE(clip->texture(), nullptr);
  shoot();
  EXPECT_TRUE(gltest::near(at(30, 50), 0xFF0000));   // the box, over the left half of the clip
  EXPECT_TRUE(gltest::near(at(100, 50), 0x00FF00));  // clear part of the clip: the tree shows
  EXPECT_TRUE(gltest::near(at(10, 50), 0x00FF00));   // outside the clip
  EXPECT_TRUE(gltest::near(at(30, 87), 0xFF0000));   // stretched to its 80-pixel height
  EXPECT_TRUE(gltest::near(at(30, 93), 0x00FF00));

  play(*engine, 0.5);  // frame 5: the box moves right
  shoot();
  EXPECT_TRUE(gltest::near(at(30, 50), 0x00FF00));
  EXPECT_TRUE(gltest::near(at(100, 50), 0xFF0000));

  l->unload();
  shoot();
  EXPECT_TRUE(gltest::near(at(100, 50), 0x00FF00));
}

// In the application: relative media paths lie in the application folder, and the sounds and
// log lines go to the sound system.
TEST(MediaInTheApplicationFolder, ClipSoundAndVideoLinesReachTheSoundLog) {
  eng::Engine engine{logicOnly()};
  soundtest::TempDir app;
  soundtest::writeText(app / "media/swfs/box.json", kBoxClip);
  soundtest::writeWav(app / "media/swfs/box.mp3", 3000);
  fs::create_directories(app.path / "media/videos");
  fs::copy_file(numberedVideo(), app / "media/videos/numbered.mp4");
  eng::SoundSystem sounds(true, app.path.string());

  auto clip = ClipLoader::create();
  clip->load("box");
  settle(engine);
  ASSERT_TRUE(clip->loaded());
  play(engine, 0.5);
  clip->unload();

  auto player = ui::VideoPlayer::make(100, 100);
  engine.stage().addChild(player);
  player->setSource("media/videos/numbered.mp4");
  settle(engine);
  EXPECT_TRUE(player->isReady());
  player->removeFromParent(true);

  EXPECT_EQ(sounds.takeLog(), (std::vector<std::string>{"play media/swfs/box.mp3 ch=1", "stop ch=1",
                                                         "video media/videos/numbered.mp4", "video-stop"}));
}
