// Start-up: the loading text, the home screen after loading, the music's channels.
#include <gtest/gtest.h>

#include "app/start_point.h"
#include "app_fixture.h"
#include "engine/text.h"
#include "ui/navigator.h"

using namespace quorvel;

TEST(Startup, LoadingTextRoundsUp) {
  struct Case {
    double p;
    const char* text;
  };
  for (auto c : {Case{0.0, "Loading 0 %"}, Case{0.0001, "Loading 1 %"}, Case{0.29, "Loading 29 %"},
                 Case{0.501, "Loading 51 %"}, Case{1.0, "Loading 100 %"}})
    EXPECT_EQ(StartPoint::loadingText(c.p), c.text) << c.p;
}

TEST(Startup, LoadsThenShowsHomeAfterASlide) {
  apptest::AppRun run;
  auto& stage = run.engine().stage();
  auto findText = [&]() -> std::shared_ptr<eng::Text> {
    auto root = std::dynamic_pointer_cast<eng::Container>(stage.childAt(0));
    return root ? std::dynamic_pointer_cast<eng::Text>(root->childByName("loadingText")) : nullptr;
  };
  ASSERT_TRUE(findText());
  EXPECT_EQ(findText()->text(), "");  // before the first report
  run.frames(2);
  ASSERT_TRUE(findText());
  EXPECT_NE(findText()->text(), "");
  EXPECT_NE(findText()->text(), "Loading 0 %");
  for (int i = 0; i < 24 * 20 && !StartPoint::loaded; i++) run.frames(1);
  ASSERT_TRUE(StartPoint::loaded);
  EXPECT_FALSE(findText());  // bar and text removed
  EXPECT_EQ(StartPoint::screenNavigator->currentScreenId(), "HomeScreen");
  EXPECT_TRUE(StartPoint::screenNavigator->transitionRunning());
  run.wait(1.05);
  EXPECT_FALSE(StartPoint::screenNavigator->transitionRunning());
  // The lesson content file is in the store.
  EXPECT_TRUE(StartPoint::assets->getXml("quorvel1"));
}

TEST(Startup, EachPlaySoundStartsAnotherChannel) {
  apptest::AppRun run;
  run.untilLoaded();
  run.sounds();
  StartPoint::playSound();
  StartPoint::playSound();
  auto log = run.sounds();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].rfind("play media/sounds/soundBG.mp3 ch=", 0), 0u) << log[0];
  EXPECT_NE(log[0], log[1]);  // two channels
  StartPoint::stopSound();
  EXPECT_EQ(run.sounds().size(), 1u);  // only the second, the one kept in ch, stops
}

TEST(Startup, StopSoundBeforeAnyMusicIsHarmless) {
  apptest::AppRun run;  // loading: no screen has started the music yet
  StartPoint::stopSound();
  EXPECT_FALSE(StartPoint::ch);
  EXPECT_FALSE(StartPoint::isSoundPlaying);
  run.untilLoaded();  // and the home screen starts it all the same
  EXPECT_TRUE(StartPoint::ch && StartPoint::ch->playing());
}

// What prepare() opens and begins before the engine is made (the sound system, the asset queue,
// the music) is what the launch goes on with when it is for the same folder and backend;
// anything else is replaced, and a prepare that never launches goes quietly.
TEST(Startup, TheLaunchTakesOverWhatPrepareBeganOnlyWhenItFits) {
  struct Case {
    const char* what;
    bool virtualAudio;
    bool otherFolder;
    bool kept;
  };
  for (auto c : {Case{"same folder and backend", true, false, true}, Case{"another backend", false, false, false},
                 Case{"another folder", true, true, false}}) {
    SCOPED_TRACE(c.what);
    prepare(c.otherFolder ? apptest::builtAppDir() + "/data" : apptest::builtAppDir(), c.virtualAudio);
    eng::SoundSystem* prepared = &eng::SoundSystem::current();
    apptest::AppRun run;
    EXPECT_EQ(&eng::SoundSystem::current() == prepared, c.kept);
    EXPECT_TRUE(eng::SoundSystem::current().isVirtual());
    run.untilLoaded();
    ASSERT_TRUE(StartPoint::sound);
    EXPECT_EQ(StartPoint::sound->label(), "media/sounds/soundBG.mp3");
    ASSERT_TRUE(StartPoint::assets->getSound("happySound"));
    EXPECT_GT(StartPoint::assets->getSound("happySound")->durationMs(), 0);
    run.sounds();
    eng::SoundSystem::current().play(StartPoint::assets->getSound("happySound"));
    EXPECT_EQ(run.sounds(), std::vector<std::string>{"play store:happySound ch=2"});
  }
  prepare(apptest::builtAppDir(), true);
  shutdown();
}
