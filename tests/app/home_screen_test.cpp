// The home screen on the real course, on virtual time: the icons and where they lead, their
// entrance, the clouds and the plane, the bottom row, the corner buttons and the music rule.
#include <gtest/gtest.h>

#include <cmath>

#include "app/start_point.h"
#include "app_fixture.h"
#include "engine/engine.h"
#include "engine/sound.h"
#include "engine/text.h"
#include "objects/menus/home_icon.h"
#include "objects/menus/mute_button.h"
#include "objects/menus/social_media_button.h"
#include "screens/home_screen.h"
#include "ui/layout_group.h"
#include "ui/navigator.h"

using namespace quorvel;

namespace {

constexpr float W = 1280, H = 800;

// A running application whose home screen is shown afresh, without a transition.
struct Home {
  apptest::AppRun run;
  Home() {
    run.untilLoaded();
    run.sounds();
  }
  // A new visit: time 0 of its timeline.
  std::shared_ptr<HomeScreen> show() {
    EXPECT_TRUE(run.engine().hooks().showScreen(StartPoint::HOME_SCREEN));
    return screen();
  }
  std::shared_ptr<HomeScreen> screen() {
    return std::dynamic_pointer_cast<HomeScreen>(StartPoint::screenNavigator->activeScreen());
  }
  std::string screenId() { return StartPoint::screenNavigator->currentScreenId(); }
  void tap(const eng::Node& n) {
    eng::Rect b = n.bounds(nullptr);
    float x = b.x + b.w / 2, y = b.y + b.h / 2;
    run.engine().stage().fingerDown(0, x, y);
    run.frames(1);
    run.engine().stage().fingerUp(0, x, y);
    run.frames(1);
  }
  std::shared_ptr<HomeIcon> icon(const std::shared_ptr<HomeScreen>& s, const std::string& name) {
    for (auto& i : s->icons())
      if (i->iconName() == name) return i;
    ADD_FAILURE() << "no icon " << name;
    return nullptr;
  }
};

void expectRect(const eng::Rect& r, float x, float y, float w, float h) {
  EXPECT_NEAR(r.x, x, 0.01);
  EXPECT_NEAR(r.y, y, 0.01);
  EXPECT_NEAR(r.w, w, 0.01);
  EXPECT_NEAR(r.h, h, 0.01);
}

int count(const std::vector<std::string>& log, const std::string& prefix) {
  int n = 0;
  for (auto& l : log) n += l.rfind(prefix, 0) == 0;
  return n;
}

}  // namespace

TEST(HomeIcon, NameFromTexture) {
  struct Case {
    const char* texture;
    const char* name;
  };
  for (auto c : {Case{"unit10Icon000", "unit10"}, Case{"unit16Icon000", "unit16"},
                 Case{"review3Icon00", "review3"}, Case{"review4Icon00", "review4"},
                 Case{"activitiesIcon00", "activities"},
                 // Only the three named textures drop six characters.
                 Case{"unit17Icon000", "unit17"}, Case{"review5Icon000", "review5"}})
    EXPECT_EQ(HomeIcon::nameFor(c.texture), c.name) << c.texture;
}

// Each icon: the name it writes, what else it writes, whether the music goes on, the screen.
TEST(HomeScreen, IconTable) {
  struct Case {
    const char* icon;
    const char* lessonID;  // null: left as it was
    bool musicGoesOn;
    const char* screen;
  };
  const Case cases[] = {
      {"unit10", nullptr, true, "LessonsScreen"},    {"unit11", nullptr, true, "LessonsScreen"},
      {"unit12", nullptr, true, "LessonsScreen"},    {"unit13", nullptr, true, "LessonsScreen"},
      {"unit14", nullptr, true, "LessonsScreen"},    {"unit15", nullptr, true, "LessonsScreen"},
      {"unit16", nullptr, true, "LessonsScreen"},    {"review3", "Review 3", false, "ContentScreen"},
      {"review4", "Review 4", false, "ContentScreen"}, {"activities", nullptr, true, "ActivityScreen"},
  };
  Home home;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.icon);
    StartPoint::unitID = "before";
    StartPoint::lessonID = "Lesson 2";
    StartPoint::isShowingGames = true;
    StartPoint::isFromLessons = true;
    auto s = home.show();
    home.run.wait(3);  // icons in place, music on
    // Back from a review lesson the music starts again; otherwise the same channel goes on.
    ASSERT_TRUE(StartPoint::isSoundPlaying);
    auto music = StartPoint::ch;
    ASSERT_TRUE(music && music->playing());
    home.run.sounds();

    home.tap(*home.icon(s, c.icon)->picture());
    EXPECT_EQ(StartPoint::unitID, c.icon);
    EXPECT_EQ(StartPoint::lessonID, c.lessonID ? c.lessonID : "Lesson 2");
    EXPECT_FALSE(StartPoint::isShowingGames);
    EXPECT_TRUE(StartPoint::isFromLessons);  // never touched here
    EXPECT_EQ(home.screenId(), c.screen);
    EXPECT_EQ(StartPoint::screenNavigator->transition(), ui::Transition::SlideLeft);
    EXPECT_DOUBLE_EQ(StartPoint::screenNavigator->transitionDuration(), 1.0);
    EXPECT_EQ(StartPoint::isSoundPlaying, c.musicGoesOn);
    EXPECT_EQ(music->playing(), c.musicGoesOn);
    EXPECT_EQ(StartPoint::ch, music);
    EXPECT_FALSE(StartPoint::isSoundPaused);
    auto log = home.run.sounds();
    EXPECT_EQ(count(log, "play media/sounds/soundBG.mp3"), 0);
    if (!c.musicGoesOn) {
      EXPECT_EQ(count(log, "stop ch=" + std::to_string(music->number())), 1);
    }
    home.run.wait(1.1);  // the slide ends
  }
}

TEST(HomeScreen, UnitIconsFlyInOneAfterAnother) {
  Home home;
  auto s = home.show();
  struct Place {
    const char* name;
    float x, y;
  };
  const Place places[] = {{"unit10", 0.33f, 0.37f}, {"unit11", 0.51f, 0.34f}, {"unit12", 0.69f, 0.31f},
                          {"unit13", 0.87f, 0.34f}, {"unit14", 0.48f, 0.54f}, {"unit15", 0.73f, 0.54f},
                          {"unit16", 0.60f, 0.74f}};
  auto atStart = [&](const Place& p) {
    auto i = home.icon(s, p.name);
    EXPECT_FLOAT_EQ(i->x(), p.x * W) << p.name;
    EXPECT_FLOAT_EQ(i->y(), 0.2f * H) << p.name;
    EXPECT_FLOAT_EQ(i->scaleX(), 0.1f) << p.name;
    EXPECT_FLOAT_EQ(i->alpha(), 0) << p.name;
  };
  auto inPlace = [&](const Place& p) {
    auto i = home.icon(s, p.name);
    EXPECT_NEAR(i->x(), p.x * W, 0.01) << p.name;
    EXPECT_NEAR(i->y(), p.y * H, 0.01) << p.name;
    EXPECT_FLOAT_EQ(i->scaleX(), 1) << p.name;
    EXPECT_FLOAT_EQ(i->alpha(), 1) << p.name;
    EXPECT_NEAR(i->height(), 0.2f * H, 0.01) << p.name;
  };
  // Frames of 1/24 s: unit10 waits 24 frames, each next icon 4.8 frames longer.
  for (auto& p : places) atStart(p);
  home.run.frames(23);  // 0.96 s
  atStart(places[0]);
  home.run.frames(5);  // 1.17 s: unit10 on its way (easing out: past half way), unit11 waiting
  {
    auto i = home.icon(s, "unit10");
    EXPECT_GT(i->y(), 0.2f * H + 0.5f * (0.37f - 0.2f) * H);
    EXPECT_LT(i->y(), 0.37f * H);
    EXPECT_GT(i->alpha(), 0.5f);
    EXPECT_LT(i->alpha(), 1);
  }
  atStart(places[1]);
  home.run.frames(10);  // 1.58 s
  inPlace(places[0]);
  home.run.frames(14);  // 2.17 s: unit16 still waits for 2.2 s
  atStart(places[6]);
  home.run.frames(14);  // 2.75 s
  for (auto& p : places) inPlace(p);

  // The icons without an entrance stand in place from the start.
  struct Still {
    const char* name;
    float x, y, h;
  };
  for (auto st : {Still{"review3", 0.08f, 0.35f, 0.1f}, Still{"review4", 0.07f, 0.44f, 0.1f},
                  Still{"activities", 0.153f, 0.57f, 0.3f}}) {
    auto i = home.icon(s, st.name);
    EXPECT_NEAR(i->x(), st.x * W, 0.01) << st.name;
    EXPECT_NEAR(i->y(), st.y * H, 0.01) << st.name;
    EXPECT_NEAR(i->height(), st.h * H, 0.01) << st.name;
  }
}

TEST(HomeScreen, BuildsInLayersAndAddsTheRestAtATenthOfASecond) {
  Home home;
  auto s = home.show();
  EXPECT_EQ(s->numChildren(), 14u);  // sky, background, logo, ten icons, strip
  EXPECT_FALSE(s->clouds());
  EXPECT_FALSE(s->muteButton());
  auto logo = s->childByName("logo");
  ASSERT_TRUE(logo);
  EXPECT_FLOAT_EQ(logo->width(), 0.12f * W);
  EXPECT_FLOAT_EQ(logo->x(), 10);
  EXPECT_FLOAT_EQ(logo->y(), 20);
  auto strip = std::dynamic_pointer_cast<eng::Quad>(s->childByName("greenStrip"));
  ASSERT_TRUE(strip);
  EXPECT_EQ(strip->color(), 0x46B112u);
  expectRect(strip->bounds(nullptr), 0, 0.93f * H, W, 0.07f * H);
  EXPECT_EQ(s->childIndex(strip.get()), 13);  // above the icons

  home.run.frames(3);  // 0.125 s
  ASSERT_TRUE(s->clouds() && s->plane() && s->muteButton() && s->exitButton());
  // Clouds and plane pass beneath the logo, the icons and the strip.
  const int bg = s->childIndex(s->childByName("homeBG").get());
  EXPECT_EQ(s->childIndex(s->clouds().get()), bg + 1);
  EXPECT_EQ(s->childIndex(s->plane().get()), bg + 2);
  EXPECT_EQ(s->childIndex(logo.get()), bg + 3);

  const float side = H / 12;
  expectRect(s->exitButton()->bounds(nullptr), W - 1.5f * side, H / 200, side, side);
  expectRect(s->muteButton()->bounds(nullptr), W - 2.7f * side, H / 200, side, side);
  EXPECT_TRUE(s->muteButton()->playedPicture()->visible());
  EXPECT_FALSE(s->muteButton()->mutedPicture()->visible());
}

TEST(HomeScreen, CloudsCrossAgainFromBeyondTheRightEdgeAndThePlaneStops) {
  Home home;
  auto s = home.show();
  home.run.frames(3);
  auto clouds = s->clouds();
  auto plane = s->plane();
  ASSERT_TRUE(clouds && plane);
  const float cw = clouds->width();
  EXPECT_NEAR(clouds->height(), 0.17f * H, 0.01);
  EXPECT_FLOAT_EQ(clouds->y(), 0);
  EXPECT_NEAR(plane->width(), W / 4.5f, 0.01);
  EXPECT_FLOAT_EQ(plane->y(), 0.48f * H);
  EXPECT_GT(plane->x(), W);
  EXPECT_TRUE(plane->isPlaying());
  EXPECT_DOUBLE_EQ(plane->fps(), 12);
  // The first crossing runs from the middle: half way at 25 s after 0.1 s.
  home.run.wait(25.1 - 0.125);
  EXPECT_NEAR(clouds->x(), (0.5f * W - cw) / 2, 2);
  EXPECT_NEAR(plane->x(), 0.35f * W, 0.01);  // arrived at 10.1 s and stays
  const size_t frame = plane->currentFrame();
  home.run.frames(3);
  EXPECT_NE(plane->currentFrame(), frame);  // still animating
  // Second crossing: from 1.1 w, half way 25 s after it began at 50.1 s. (Each crossing
  // starts on the frame after the last one ended: a frame's travel, 2 px, later.)
  home.run.wait(50);
  EXPECT_NEAR(clouds->x(), (1.1f * W - cw) / 2, 5);
  // Third: the repeat starts again from 1.1 w.
  home.run.wait(50);
  EXPECT_NEAR(clouds->x(), (1.1f * W - cw) / 2, 5);
}

TEST(HomeScreen, RemoveTweensStopsCloudsAndPlane) {
  auto frames = []() -> eng::FrameClock& { return eng::engine().frames(); };
  for (double at : {0.5, 60.0}) {  // during the first crossing, and during the repeated one
    SCOPED_TRACE(at);
    Home home;
    auto s = home.show();
    home.run.wait(at);
    auto clouds = s->clouds();
    auto plane = s->plane();
    ASSERT_TRUE(frames().hasTweens(clouds.get()));
    ASSERT_EQ(frames().hasTweens(plane.get()), at < 10);  // the flight ends at 10.1 s
    s->icons()[0]->dispatch(HomeScreen::REMOVETWEENS);
    EXPECT_FALSE(frames().hasTweens(clouds.get()));
    EXPECT_FALSE(frames().hasTweens(plane.get()));
    const float cx = clouds->x(), px = plane->x();
    home.run.wait(60);
    EXPECT_EQ(clouds->x(), cx);
    EXPECT_EQ(plane->x(), px);
  }
}

// An icon tapped on the first visit before its 0.1 s calls have run: nothing of the screen
// acts afterwards, and the review icon's stop of a music that never started is harmless.
TEST(HomeScreen, LeavingBeforeATenthOfASecondLeavesNothingPending) {
  for (const char* name : {"review3", "unit10"}) {
    SCOPED_TRACE(name);
    apptest::AppRun run;
    for (int i = 0; i < 24 * 30 && !StartPoint::loaded; i++) run.frames(1);
    ASSERT_TRUE(StartPoint::loaded);  // the home screen has just been added, sliding in
    auto s = std::dynamic_pointer_cast<HomeScreen>(StartPoint::screenNavigator->activeScreen());
    ASSERT_TRUE(s);
    run.frames(1);
    std::shared_ptr<eng::Node> picture;
    for (auto& i : s->icons())
      if (i->iconName() == name) picture = i->picture();
    ASSERT_TRUE(picture);
    eng::Rect b = picture->bounds(nullptr);
    run.engine().stage().fingerDown(0, b.x + b.w / 2, b.y + b.h / 2);
    EXPECT_EQ(StartPoint::unitID, name);
    run.engine().stage().fingerUp(0, b.x + b.w / 2, b.y + b.h / 2);
    run.wait(3);
    EXPECT_TRUE(s->isDisposed());
    EXPECT_FALSE(s->clouds());
    EXPECT_FALSE(s->plane());
    EXPECT_FALSE(s->muteButton());
    EXPECT_TRUE(s->bottomButtons().empty());
    if (std::string(name) == "review3") {
      EXPECT_EQ(count(run.sounds(), "play media/sounds/soundBG.mp3"), 0);
      EXPECT_FALSE(StartPoint::isSoundPlaying);
      EXPECT_FALSE(StartPoint::isSoundPaused);
    }
  }
}

TEST(HomeScreen, MusicRule) {
  Home home;  // the first visit started the music
  EXPECT_TRUE(StartPoint::isSoundPlaying);
  auto first = StartPoint::ch;
  ASSERT_TRUE(first && first->playing());

  // Coming back while it plays: nothing changes.
  auto s = home.show();
  home.run.wait(0.5);
  EXPECT_EQ(home.run.sounds().size(), 0u);
  EXPECT_EQ(StartPoint::ch, first);
  EXPECT_FALSE(s->muteButton()->showsMute());

  // Mute.
  home.tap(*s->muteButton());
  EXPECT_EQ(home.run.sounds(), std::vector<std::string>{"stop ch=" + std::to_string(first->number())});
  EXPECT_TRUE(StartPoint::isSoundPaused);
  EXPECT_FALSE(StartPoint::isSoundPlaying);
  EXPECT_TRUE(s->muteButton()->mutedPicture()->visible());
  EXPECT_FALSE(s->muteButton()->playedPicture()->visible());

  // A new visit stays silent and shows the muted picture.
  s = home.show();
  home.run.wait(0.5);
  EXPECT_EQ(home.run.sounds().size(), 0u);
  EXPECT_TRUE(s->muteButton()->mutedPicture()->visible());
  EXPECT_FALSE(s->muteButton()->playedPicture()->visible());

  // Unmute: a new channel from the beginning.
  home.run.wait(5);
  home.tap(*s->muteButton());
  auto log = home.run.sounds();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].rfind("play media/sounds/soundBG.mp3 ch=", 0), 0u) << log[0];
  ASSERT_NE(StartPoint::ch, first);
  EXPECT_TRUE(StartPoint::ch->playing());
  EXPECT_LT(StartPoint::ch->position(), 100);  // ms: two frames in
  EXPECT_FALSE(StartPoint::isSoundPaused);
  EXPECT_TRUE(StartPoint::isSoundPlaying);
  EXPECT_TRUE(s->muteButton()->playedPicture()->visible());
  EXPECT_FALSE(s->muteButton()->mutedPicture()->visible());
  EXPECT_EQ(eng::SoundSystem::current().playingCount(), 1);  // one music channel at a time
}

TEST(HomeScreen, BottomRowOpensPagesAndGrowsUnderATouch) {
  Home home;
  std::vector<std::string> opened;
  home.run.engine().openUrl = [&](const std::string& u) { opened.push_back(u); };
  auto s = home.show();
  home.run.wait(0.5);
  const auto& buttons = s->bottomButtons();
  ASSERT_EQ(buttons.size(), 5u);
  struct Want {
    const char* name;
    const char* icon;
    std::string caption;
    const char* font;
    std::string url;
  };
  const Want want[] = {
      {"site", "site", QUORVEL_SITE_CAPTION, "Sans Font", QUORVEL_SITE_URL},
      {"instagram", "instagram", QUORVEL_INSTAGRAM_CAPTION, "Sans Font", QUORVEL_INSTAGRAM_URL},
      {"facebook", "facebook", "Nuvak", "URW Font", QUORVEL_FACEBOOK_URL},
      {"youtube", "youtube", QUORVEL_YOUTUBE_CAPTION, "URW Font", QUORVEL_YOUTUBE_URL},
      {"whatsapp", "whatsappIcon", QUORVEL_PHONE_CAPTION, "Sans Font", ""},
  };
  const float rowH = 0.05f * H;
  float left = 0.02f * W;
  for (size_t i = 0; i < 5; i++) {
    SCOPED_TRACE(want[i].name);
    auto& b = buttons[i];
    EXPECT_EQ(b->name(), want[i].name);
    EXPECT_EQ(b->icon()->textureLabel(), want[i].icon);
    EXPECT_NEAR(b->icon()->height(), rowH, 0.01);
    auto t = b->captionText();
    EXPECT_EQ(t->text(), want[i].caption);
    EXPECT_EQ(t->font(), want[i].font);
    EXPECT_EQ(t->size(), std::ceil(0.018f * W));
    EXPECT_EQ(t->color(), 0x000000u);
    EXPECT_EQ(t->numLines(), 1u);
    EXPECT_NEAR(t->x(), 1.1f * b->icon()->width(), 0.01);
    eng::Rect r = b->bounds(nullptr);
    EXPECT_NEAR(r.x, left, 0.5);
    EXPECT_NEAR(r.y + r.h / 2, H - 1.2f * rowH + rowH / 2, 0.5);
    left = r.right() + 0.045f * W;

    home.tap(*b->icon());
    EXPECT_EQ(b->scaleX(), 1.2f);  // a finger's end leaves it grown
    if (want[i].url.empty()) {
      EXPECT_TRUE(opened.empty());
    } else {
      EXPECT_EQ(opened, std::vector<std::string>{want[i].url});
    }
    opened.clear();
    EXPECT_EQ(home.screenId(), "HomeScreen");
  }
  EXPECT_LE(buttons[4]->bounds(nullptr).right(), W);

  // The pointer: grown while over a button, back to 1 when it leaves.
  auto& stage = home.run.engine().stage();
  auto& site = buttons[0];
  eng::Rect r = site->bounds(nullptr);
  site->setScale(1);
  stage.mouseMove(r.x + r.w / 2, r.y + r.h / 2);
  EXPECT_EQ(site->scaleX(), 1.2f);
  stage.mouseMove(W / 2, H / 2);
  EXPECT_EQ(site->scaleX(), 1.0f);
  EXPECT_TRUE(opened.empty());  // hovering opens nothing
}

TEST(HomeScreen, ExitQuits) {
  Home home;
  auto s = home.show();
  home.run.wait(0.5);
  EXPECT_FALSE(home.run.engine().quitRequested());
  home.tap(*s->exitButton());
  EXPECT_TRUE(home.run.engine().quitRequested());
}
