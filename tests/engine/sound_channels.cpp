// Sound channels: completion reported once for a sound that plays out, never for a stopped
// one; failed loads; the sound log. On the virtual backend and once on the real mixer.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/engine.h"
#include "engine/sound.h"
#include "tests/engine/sound_fixtures.h"

using namespace eng;
using soundtest::TempDir;

namespace {

Engine::Options options(bool virtualAudio) {
  Engine::Options o;
  o.withGraphics = false;
  o.virtualTime = true;
  o.virtualAudio = virtualAudio;
  o.seed = 1;
  return o;
}

// Counts the completions a channel reports.
struct Counter {
  int count = 0;
  void watch(const ChannelPtr& ch) {
    ch->on(SoundChannel::kComplete, [this](Event&) { count++; });
  }
};

struct VirtualSoundTest : ::testing::Test {
  TempDir app;
  Engine engine{options(true)};
  std::unique_ptr<SoundSystem> sys;
  void SetUp() override {
    soundtest::writeWav(app / "media/sounds/beep.wav", 500);
    soundtest::writeWav(app / "media/sounds/long.wav", 2000);
    soundtest::writeJunk(app / "media/sounds/broken.mp3");
    sys = std::make_unique<SoundSystem>(true, app.path.string());
  }
  void TearDown() override { sys.reset(); }
  void advanceMs(double ms) { engine.advance(ms / 1000.0); }
};

}  // namespace

TEST_F(VirtualSoundTest, PlayedOutSoundCompletesOnceWhenTheTimerClockPassesItsLength) {
  struct Case {
    const char* what;
    double startMs;
    int loops;
    double endsAtMs;
  };
  const Case cases[] = {
      {"once", 0, 0, 500},
      {"loop count 1 is one play", 0, 1, 500},
      {"three plays", 0, 3, 1500},
      {"started 200 ms in", 200, 0, 300},
  };
  for (const Case& c : cases) {
    Counter done;
    ChannelPtr ch = sys->play("media/sounds/beep.wav", c.startMs, c.loops);
    ASSERT_FALSE(ch->failed()) << c.what;
    done.watch(ch);
    advanceMs(c.endsAtMs - 5);
    EXPECT_EQ(done.count, 0) << c.what;
    EXPECT_TRUE(ch->playing()) << c.what;
    advanceMs(10);
    EXPECT_EQ(done.count, 1) << c.what;
    advanceMs(5000);
    EXPECT_EQ(done.count, 1) << c.what << ": reported again";
    EXPECT_TRUE(ch->completed()) << c.what;
    EXPECT_EQ(sys->playingCount(), 0) << c.what;
  }
}

TEST_F(VirtualSoundTest, CompletionsGoOnWhileTheSceneGraphIsStopped) {
  Counter done;
  done.watch(sys->play("media/sounds/beep.wav"));
  engine.stop();
  advanceMs(600);
  EXPECT_EQ(done.count, 1);
}

TEST_F(VirtualSoundTest, StoppedSoundNeverCompletes) {
  Counter direct, global, music, other;
  ChannelPtr a = sys->play("media/sounds/beep.wav");
  ChannelPtr b = sys->play("media/sounds/long.wav");
  direct.watch(a);
  other.watch(b);
  advanceMs(100);
  a->stop();
  a->stop();  // twice: harmless, logged once
  advanceMs(1000);
  EXPECT_EQ(direct.count, 0);
  EXPECT_TRUE(a->stopped());

  // The global stop takes the music (the largest loop count) and everything else.
  ChannelPtr m = sys->play("media/sounds/long.wav", 0, SoundSystem::kMaxLoops);
  ChannelPtr c = sys->play("media/sounds/beep.wav");
  music.watch(m);
  global.watch(c);
  advanceMs(100);
  sys->stopAll();
  EXPECT_FALSE(m->playing());
  EXPECT_EQ(sys->playingCount(), 0);
  advanceMs(10000);
  EXPECT_EQ(global.count, 0);
  EXPECT_EQ(music.count, 0);
  EXPECT_EQ(other.count, 0) << "b was playing at the global stop";
  c->stop();  // after the global stop: nothing more to log

  const std::vector<std::string> expected = {
      "play media/sounds/beep.wav ch=1", "play media/sounds/long.wav ch=2", "stop ch=1",
      "play media/sounds/long.wav ch=3", "play media/sounds/beep.wav ch=4", "stopall",
  };
  EXPECT_EQ(sys->takeLog(), expected);
  EXPECT_TRUE(sys->takeLog().empty()) << "the log is handed over once";
}

TEST_F(VirtualSoundTest, HandlerMayStartTheNextSound) {
  // Activities chain sounds: the end of one starts another.
  Counter second;
  ChannelPtr first = sys->play("media/sounds/beep.wav");
  ChannelPtr next;
  first->on(SoundChannel::kComplete, [&](Event&) {
    next = sys->play("media/sounds/beep.wav");
    second.watch(next);
  });
  advanceMs(600);
  ASSERT_TRUE(next);
  EXPECT_EQ(second.count, 0);
  advanceMs(500);
  EXPECT_EQ(second.count, 1);
}

TEST_F(VirtualSoundTest, MissingOrUndecodableFilePlaysNothingButSaysSo) {
  Counter done;
  for (const char* path : {"media/sounds/nothere.mp3", "media/sounds/broken.mp3"}) {
    ChannelPtr ch = sys->play(path);
    ASSERT_TRUE(ch);
    EXPECT_TRUE(ch->failed()) << path;
    EXPECT_FALSE(ch->playing()) << path;
    EXPECT_EQ(ch->number(), 0) << path;
    done.watch(ch);
    ch->stop();  // harmless
  }
  EXPECT_TRUE(sys->play(SoundPtr{})->failed());
  advanceMs(10000);
  EXPECT_EQ(done.count, 0);
  // Failed plays take no channel number.
  EXPECT_EQ(sys->play("media/sounds/beep.wav")->number(), 1);
  auto log = sys->takeLog();
  ASSERT_GE(log.size(), 3u);
  EXPECT_EQ(log[0], "play-failed media/sounds/nothere.mp3");
  EXPECT_EQ(log[1], "play-failed media/sounds/broken.mp3");
  EXPECT_EQ(log.back(), "play media/sounds/beep.wav ch=1");
}

TEST_F(VirtualSoundTest, LogNamesFilesByFolder) {
  TempDir storage;
  soundtest::writeWav(storage / "media/sounds/word.wav", 100);
  sys->setStorageDir(storage.path.string());
  TempDir elsewhere;
  soundtest::writeWav(elsewhere / "x.wav", 100);

  sys->play(storage / "media/sounds/word.wav");
  sys->play(app / "media/sounds/beep.wav");  // absolute inside the app folder
  sys->play(elsewhere / "x.wav");
  sys->play(sys->decodeFile(app / "media/sounds/beep.wav", "store:happySound"));
  const std::vector<std::string> expected = {
      "play storage:media/sounds/word.wav ch=1",
      "play media/sounds/beep.wav ch=2",
      "play " + (elsewhere / "x.wav") + " ch=3",
      "play store:happySound ch=4",
  };
  EXPECT_EQ(sys->takeLog(), expected);
}

// A preload decodes ahead for the next cached load: the same sound as a plain load gives, never
// the content of a file that changed since, nothing for a file that is not there; a system may
// go while a preload is still decoding.
TEST_F(VirtualSoundTest, PreloadedFilesAreTakenByTheNextCachedLoadUnlessChanged) {
  sys->preload("media/sounds/long.wav");
  SoundPtr music = sys->loadCached("media/sounds/long.wav");
  ASSERT_TRUE(music);
  EXPECT_NEAR(music->durationMs(), 2000, 1);
  EXPECT_EQ(music->label(), "media/sounds/long.wav");
  EXPECT_EQ(sys->loadCached("media/sounds/long.wav"), music) << "then cached";

  sys->preload("media/sounds/beep.wav");
  soundtest::writeWav(app / "media/sounds/beep.wav", 1500);  // changed after the preload
  SoundPtr changed = sys->loadCached("media/sounds/beep.wav");
  ASSERT_TRUE(changed);
  EXPECT_NEAR(changed->durationMs(), 1500, 1);

  sys->preload("media/sounds/nothere.mp3");
  sys->preload("media/sounds/broken.mp3");
  EXPECT_FALSE(sys->loadCached("media/sounds/nothere.mp3"));
  EXPECT_FALSE(sys->loadCached("media/sounds/broken.mp3"));

  soundtest::writeWav(app / "media/sounds/late.wav", 3000);
  sys->preload("media/sounds/late.wav");
  sys.reset();  // with the decode in flight
}

// The real mixer on SDL's silent driver: it plays in real time, and its finished callback
// comes from the audio thread.
TEST(MixerSoundTest, RealMixerReportsPlayedOutSoundsOnlyOnTheUiThread) {
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  TempDir app;
  soundtest::writeWav(app / "short.wav", 120);
  soundtest::writeWav(app / "long.wav", 3000);
  Engine engine(options(false));
  SoundSystem sys(false, app.path.string());
  ASSERT_TRUE(sys.ready());
  ASSERT_FALSE(sys.isVirtual());

  const auto uiThread = std::this_thread::get_id();
  int shortDone = 0, stoppedDone = 0, wrongThread = 0;
  auto pumpUntil = [&](auto cond, int ms) {
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!cond() && std::chrono::steady_clock::now() < until) {
      engine.drainPosts();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    engine.drainPosts();
  };
  auto countOn = [&](const ChannelPtr& ch, int& n) {
    ch->on(SoundChannel::kComplete, [&](Event&) {
      n++;
      if (std::this_thread::get_id() != uiThread) wrongThread++;
    });
  };

  // More sounds at once than the mixer has channels at first.
  std::vector<ChannelPtr> stopped;
  for (int i = 0; i < 20; i++) {
    stopped.push_back(sys.play("long.wav"));
    ASSERT_FALSE(stopped.back()->failed());
    countOn(stopped.back(), stoppedDone);
  }
  ChannelPtr direct = sys.play("long.wav");
  countOn(direct, stoppedDone);
  ChannelPtr played = sys.play("short.wav", 0, 2);
  countOn(played, shortDone);
  direct->stop();
  pumpUntil([&] { return shortDone > 0; }, 3000);
  EXPECT_EQ(shortDone, 1);
  sys.stopAll();
  pumpUntil([] { return false; }, 300);
  EXPECT_EQ(shortDone, 1);
  EXPECT_EQ(stoppedDone, 0);
  EXPECT_EQ(wrongThread, 0);
  EXPECT_EQ(sys.playingCount(), 0);
}
