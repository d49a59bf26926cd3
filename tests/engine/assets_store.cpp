// The asset store: queue order, progress up to 1, completion despite broken files, lookups.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <pugixml.hpp>

#include <chrono>
#include <optional>
#include <thread>

#include "engine/assets.h"
#include "engine/particles.h"
#include "tests/engine/gl_scene.h"
#include "tests/engine/sound_fixtures.h"

using namespace eng;
using soundtest::TempDir;

namespace {

// A PNG file of one colour (0xRRGGBB, opaque); returns its bytes.
std::vector<char> writePng(const std::string& path, int w, int h, uint32_t rgb) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, Uint8(rgb >> 16), Uint8(rgb >> 8), Uint8(rgb), 255));
  IMG_SavePNG(s, path.c_str());
  SDL_FreeSurface(s);
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

struct AssetStoreTest : gltest::GlScene {
  TempDir app;
  std::unique_ptr<SoundSystem> sys;
  std::optional<AssetStore> storeBox{std::in_place};
  AssetStore& store = *storeBox;
  std::vector<char> atlasPng, fontBytes;
  std::string atlasXml;

  std::vector<double> progress;
  int completions = 0;
  bool completeAfterLastProgress = false;
  bool offUiThread = false;

  void SetUp() override {
    gltest::GlScene::SetUp();
    sys = std::make_unique<SoundSystem>(true, app.path.string());

    // Embedded: an atlas of 8x2 (four 2x2 frames; "shared" also comes as a folder picture)
    // and a font file.
    atlasPng = writePng(app / "src/speak.png", 8, 2, 0xFF0000);
    atlasXml =
        "<TextureAtlas imagePath='speak.png'>"
        "<SubTexture name='speak0002' x='4' y='0' width='2' height='2'/>"
        "<SubTexture name='speak0000' x='0' y='0' width='2' height='2'/>"
        "<SubTexture name='speak0001' x='2' y='0' width='2' height='2'/>"
        "<SubTexture name='shared' x='6' y='0' width='2' height='2'/>"
        "</TextureAtlas>";
    fontBytes = {0, 1, 0, 0, 'f', 'o', 'n', 't'};

    soundtest::writeText(app / "data/xmls/quorvel1.xml", "<course><unit id='unit10'/></course>");
    soundtest::writeText(app / "data/xmls/broken.xml", "<course><unit>");
    writePng(app / "data/images/exitButton.png", 6, 3, 0x00FF00);
    writePng(app / "data/images/shared.png", 5, 5, 0x0000FF);
    soundtest::writeJunk(app / "data/images/corrupt.png");
    soundtest::writeText(app / "data/particles/rocketParticle.xml", "<emitter maxParticles='40' blend='add'/>");
    soundtest::writeText(app / "data/particles/notAnEmitter.xml", "<fountain/>");
    soundtest::writeWav(app / "data/sounds/happySound.wav", 300);
    soundtest::writeJunk(app / "data/sounds/broken.mp3");
  }
  void TearDown() override {
    storeBox.reset();  // its workers before the engine they post to
    sys.reset();
    gltest::GlScene::TearDown();
  }

  void queueCourse() {
    store.enqueueEmbedded({{"speak", atlasPng.data(), atlasPng.size()},
                           {"speakXml", atlasXml.data(), atlasXml.size()},
                           {"Sans Font", fontBytes.data(), fontBytes.size()}});
    store.enqueueAppFolders(app.path.string());
  }

  // Starts loading and runs the UI thread until completion (or a generous timeout).
  void loadAndWait() {
    const auto ui = std::this_thread::get_id();
    store.loadQueue(
        [this, ui](double p) {
          progress.push_back(p);
          if (std::this_thread::get_id() != ui) offUiThread = true;
        },
        [this, ui] {
          completions++;
          completeAfterLastProgress = !progress.empty() && progress.back() == 1.0;
          if (std::this_thread::get_id() != ui) offUiThread = true;
        });
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Frames too: on virtual time the store takes decoded items in a few per frame.
    while (completions == 0 && std::chrono::steady_clock::now() < until) {
      engine->advance(1.0 / 24);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
};

}  // namespace

TEST_F(AssetStoreTest, LoadsTheQueueReportingProgressUpToOneAndCompletesOnceDespiteBrokenFiles) {
  std::vector<std::string> fonts;
  store.setFontHandler([&](const std::string& name, const void*, size_t size) {
    fonts.push_back(name + ":" + std::to_string(size));
  });
  queueCourse();
  loadAndWait();

  ASSERT_EQ(completions, 1);
  EXPECT_TRUE(completeAfterLastProgress);
  EXPECT_FALSE(offUiThread);
  ASSERT_FALSE(progress.empty());
  for (size_t i = 0; i < progress.size(); i++) {
    EXPECT_GT(progress[i], 0.0);
    EXPECT_LE(progress[i], 1.0);
    if (i) EXPECT_GE(progress[i], progress[i - 1]) << "progress went back at report " << i;
  }
  EXPECT_EQ(progress.back(), 1.0);
  EXPECT_FALSE(store.isLoading());
  EXPECT_EQ(engine->jobsInFlight(), 0);
  for (int i = 0; i < 50; i++) engine->advance(0.1);
  EXPECT_EQ(completions, 1) << "completion reported again";

  EXPECT_EQ(fonts, std::vector<std::string>{"Sans Font:8"});
  // Every kind, each under its file name without extension.
  TexturePtr exit = store.getTexture("exitButton");
  ASSERT_TRUE(exit);
  EXPECT_EQ(exit->width(), 6);
  EXPECT_EQ(exit->height(), 3);
  ASSERT_TRUE(store.getXml("quorvel1"));
  EXPECT_STREQ(store.getXml("quorvel1")->child("course").child("unit").attribute("id").value(), "unit10");
  EXPECT_EQ(store.getXml("quorvel1"), store.getXml("quorvel1")) << "one shared document";
  ASSERT_TRUE(store.getParticleConfig("rocketParticle"));
  EXPECT_EQ(store.getParticleConfig("rocketParticle")->maxParticles, 40);
  ASSERT_TRUE(store.getSound("happySound"));
  EXPECT_NEAR(store.getSound("happySound")->durationMs(), 300, 1);

  // Broken files and unknown names alike: null, nothing thrown.
  for (const char* name : {"corrupt", "broken", "notAnEmitter", "nothing", "", "speakXml", "speak"}) {
    EXPECT_FALSE(store.getTexture(name)) << name;
    EXPECT_FALSE(store.getXml(name)) << name;
    EXPECT_FALSE(store.getSound(name)) << name;
    EXPECT_FALSE(store.getParticleConfig(name)) << name;
  }
  EXPECT_TRUE(store.getTextures("nothing").empty());
  EXPECT_FALSE(ParticleSystem::fromStore(store, "nothing"));

  // A store sound plays at once under its asset name.
  sys->takeLog();
  sys->play(store.getSound("happySound"));
  EXPECT_EQ(sys->takeLog(), std::vector<std::string>{"play store:happySound ch=1"});
}

TEST_F(AssetStoreTest, AtlasFramesComeByPrefixInNameOrderAndLaterSourcesWin) {
  queueCourse();
  loadAndWait();
  ASSERT_EQ(completions, 1);

  EXPECT_EQ(store.getTextureNames("speak00"), (std::vector<std::string>{"speak0000", "speak0001", "speak0002"}));
  auto frames = store.getTextures("speak00");
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_EQ(frames[1]->name(), "speak0001");
  EXPECT_EQ(frames[1]->region().x, 2);
  EXPECT_EQ(frames[2]->region().x, 4);
  // Sub-textures share the atlas picture.
  EXPECT_EQ(frames[0]->glId(), frames[2]->glId());

  // "shared" is both an atlas frame (2x2, embedded, queued first) and a folder picture (5x5).
  TexturePtr shared = store.getTexture("shared");
  ASSERT_TRUE(shared);
  EXPECT_EQ(shared->width(), 5);

  // The pixels are the picture's: the exit button is green.
  auto img = Image::make(store.getTexture("exitButton"));
  img->setScale(4);
  stage().addChild(img);
  auto frame = Image::make(frames[0]);
  frame->setPosition(40, 0);
  frame->setScale(4);
  stage().addChild(frame);
  shoot();
  EXPECT_TRUE(gltest::near(at(10, 5), 0x00FF00));
  EXPECT_TRUE(gltest::near(at(44, 4), 0xFF0000));
}

TEST_F(AssetStoreTest, EmptyOrMissingSourcesStillComplete) {
  store.enqueueAppFolders(app / "no-such-folder");
  loadAndWait();
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(progress, std::vector<double>{1.0});
  EXPECT_EQ(engine->jobsInFlight(), 0);
}

TEST_F(AssetStoreTest, StoreDroppedWhileLoadingLeavesNothingBehind) {
  for (int i = 0; i < 40; i++) writePng(app / ("data/images/pic" + std::to_string(i) + ".png"), 64, 64, 0x808080);
  {
    AssetStore doomed;
    doomed.enqueueAppFolders(app.path.string());
    doomed.loadQueue([&](double) { progress.push_back(0); }, [&] { completions++; });
    engine->drainPosts();
  }
  for (int i = 0; i < 20; i++) {
    engine->advance(1.0 / 24);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(engine->jobsInFlight(), 0);
}

TEST_F(AssetStoreTest, DecodingStartedBeforeTheSoundSystemIsTakenOverByLoadQueue) {
  // The application starts decoding before its sound system exists: nothing is stored or
  // reported, and no engine job is open, until loadQueue() takes over.
  sys.reset();
  queueCourse();
  store.startDecoding();
  EXPECT_TRUE(store.decodingStarted());
  for (int i = 0; i < 5; i++) engine->advance(1.0 / 24);
  EXPECT_TRUE(progress.empty());
  EXPECT_FALSE(store.getTexture("exitButton"));
  EXPECT_EQ(engine->jobsInFlight(), 0);

  sys = std::make_unique<SoundSystem>(true, app.path.string());
  loadAndWait();
  ASSERT_EQ(completions, 1);
  EXPECT_EQ(progress.back(), 1.0);
  EXPECT_EQ(engine->jobsInFlight(), 0);
  ASSERT_TRUE(store.getTexture("exitButton"));
  EXPECT_EQ(store.getTextures("speak00").size(), 3u);
  // Sounds waited for the sound system that loadQueue() found.
  ASSERT_TRUE(store.getSound("happySound"));
  EXPECT_NEAR(store.getSound("happySound")->durationMs(), 300, 1);
}

TEST_F(AssetStoreTest, StoreDroppedWhileDecodingEarlyStopsItsWorkers) {
  // Its sound waits for a sound system that never comes; dropping the store ends the wait.
  for (int i = 0; i < 20; i++) soundtest::writeWav(app / ("data/sounds/s" + std::to_string(i) + ".wav"), 50);
  {
    AssetStore doomed;
    doomed.enqueueAppFolders(app.path.string());
    doomed.startDecoding();
  }
  engine->advance(1.0 / 24);
  EXPECT_EQ(engine->jobsInFlight(), 0);
}
