// The lessons and activities menus on virtual time: which lessons get icons and where, the
// layers of the landscape, what each choice writes, the music rule across the menus, the
// availability check and what a menu that has been left still does (nothing).
#include <gtest/gtest.h>

#include "../engine/net_test_server.h"
#include "../engine/zip_fixture.h"
#include "app/application.h"
#include "app/download_manager.h"
#include "engine/sound.h"
#include "engine/text.h"
#include "menu_fixture.h"
#include "objects/menus/activity_icon.h"
#include "objects/menus/home_icon.h"
#include "objects/menus/lets_board.h"
#include "objects/menus/mute_button.h"
#include "objects/player/player_widgets.h"
#include "screens/activity_screen.h"
#include "screens/home_screen.h"
#include "screens/lessons_screen.h"
#include "ui/image_loader.h"

using namespace quorvel;
using namespace quorvel::menutest;

namespace {

constexpr float W = 1280, H = 800;

// A content server that refuses every connection: the probe answers "unavailable" at once.
std::string refusingServer() { return "https://127.0.0.1:" + std::to_string(nettest::closedPort()) + "/"; }

struct Menus {
  apptest::AppRun run;
  explicit Menus(const std::string& appDir = apptest::builtAppDir()) : run(1280, 800, 1, true, appDir) {
    useContentServer(refusingServer(), "");
    run.untilLoaded();
    run.sounds();
  }
  std::shared_ptr<LessonsScreen> lessons(const std::string& unit) {
    StartPoint::unitID = unit;
    return show<LessonsScreen>(StartPoint::LESSONS_SCREEN);
  }
  std::shared_ptr<ActivityScreen> activities() {
    StartPoint::unitID = "activities";
    return show<ActivityScreen>(StartPoint::ACTIVITY_SCREEN);
  }
};

std::vector<std::string> childNames(const eng::Container& c) {
  std::vector<std::string> out;
  for (auto& k : c.children()) out.push_back(k->name());
  return out;
}

int plays(const std::vector<std::string>& log) {
  int n = 0;
  for (auto& l : log) n += l.rfind("play media/sounds/soundBG.mp3", 0) == 0;
  return n;
}

std::string lessonsXml(const std::vector<std::pair<std::string, std::vector<std::string>>>& units) {
  std::string x = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<project>\n";
  for (auto& [id, lessons] : units) {
    x += "<unit id=\"" + id + "\">";
    for (auto& l : lessons) x += "<lesson id=\"" + l + "\"><part id=\"P\"><ch type=\"image\">x.png</ch></part></lesson>";
    x += "</unit>\n";
  }
  return x + "</project>\n";
}

const float kPlaces[6][2] = {{0.03f, 0.46f}, {0.18f, 0.45f}, {0.35f, 0.40f},
                             {0.52f, 0.35f}, {0.67f, 0.25f}, {0.82f, 0.30f}};

}  // namespace

// Which lessons get an icon: all but the unit's last three (four for unit10, unit13 and
// unit15), at most five; the review icon takes the place after them.
TEST(LessonsScreen, IconTable) {
  const std::vector<std::string> tail = {"Review", "Let's Play", "Let's Paint"};
  auto with = [&](std::vector<std::string> v, bool song = false) {
    if (song) v.push_back("Let's Sing");
    v.insert(v.end(), tail.begin(), tail.end());
    return v;
  };
  struct Case {
    std::string unit;
    std::vector<std::string> lessons;
    std::vector<std::string> icons;
    std::vector<std::string> sequences;
  };
  const std::vector<Case> cases = {
      {"unitA", {}, {}, {}},
      {"unitB", {"lesson 1", "lesson 2"}, {}, {}},
      {"unitC", tail, {}, {}},
      {"unitD", with({"lesson 1"}), {"lesson 1"}, {"lesson1Icon000"}},
      {"unitE", with({"lesson 1", "lesson 23"}), {"lesson 1", "lesson 23"}, {"lesson1Icon000", "lesson23Icon000"}},
      // Eight lessons: five icons and the review icon at the sixth place.
      {"unitF", with({"lesson 1", "lesson 2", "lesson 3", "lesson 4", "lesson 5"}),
       {"lesson 1", "lesson 2", "lesson 3", "lesson 4", "lesson 5"}, {}},
      // Nine: one more lesson than places; the first five are shown.
      {"unitG", with({"lesson 1", "lesson 2", "lesson 3", "lesson 4", "lesson 5", "lesson 45"}),
       {"lesson 1", "lesson 2", "lesson 3", "lesson 4", "lesson 5"}, {}},
      // unit13 with nine: its song is the fourth trailing lesson.
      {"unit13", with({"lesson 1", "lesson 2", "lesson 3", "lesson 4", "lesson 5"}, true),
       {"lesson 1", "lesson 2", "lesson 3", "lesson 4", "lesson 5"}, {}},
      {"unit10", with({"lesson 1", "lesson 2", "lesson 3"}, true), {"lesson 1", "lesson 2", "lesson 3"}, {}},
  };
  std::vector<std::pair<std::string, std::vector<std::string>>> units;
  for (auto& c : cases) units.push_back({c.unit, c.lessons});
  apptest::FixtureApp app(lessonsXml(units));
  Menus m(app.path());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.unit);
    auto s = m.lessons(c.unit);
    ASSERT_TRUE(s);
    std::vector<std::string> names;
    for (auto& i : s->lessonIcons()) names.push_back(i->name());
    EXPECT_EQ(names, c.icons);
    for (size_t k = 0; k < c.sequences.size(); k++)
      EXPECT_EQ(s->lessonIcons()[k]->textureLabel(), c.sequences[k] + "00");
    ASSERT_TRUE(s->reviewIcon());
    EXPECT_EQ(s->reviewIcon()->name(), "Review");
    EXPECT_EQ(s->reviewIcon()->textureLabel(), "reviewIcon00000");

    // Entrance: from beyond the left edge, the first after 1.0 s, each next 0.2 s later.
    std::vector<std::shared_ptr<eng::Clip>> all = s->lessonIcons();
    all.push_back(s->reviewIcon());
    for (auto& i : all) {
      EXPECT_NEAR(i->width(), W / 6, 0.01);
      EXPECT_FLOAT_EQ(i->x(), -1.2f * i->width());
      EXPECT_EQ(i->currentFrame(), 0u);
      EXPECT_FALSE(i->isPlaying());
      EXPECT_DOUBLE_EQ(i->fps(), 12);
    }
    m.run.frames(23);  // 0.96 s
    for (auto& i : all) EXPECT_FLOAT_EQ(i->x(), -1.2f * i->width());
    m.run.frames(2);  // 1.04 s: the first is on its way, the second still waits
    EXPECT_GT(all[0]->x(), -1.2f * all[0]->width());
    if (all.size() > 1) {
      EXPECT_FLOAT_EQ(all[1]->x(), -1.2f * all[1]->width());
    }
    m.run.wait(3);
    for (size_t k = 0; k < all.size(); k++) {
      EXPECT_NEAR(all[k]->x(), kPlaces[k][0] * W, 0.01) << k;
      EXPECT_NEAR(all[k]->y(), kPlaces[k][1] * H, 0.01) << k;
    }
    // Only units outside the application folder are asked after.
    EXPECT_EQ(s->busyLayer() != nullptr, c.unit != "unit10");
  }
}

// The build order is the drawing order: landscape, unit picture, icons, board, bridge, busy
// layer, corner buttons; the clouds join beneath the background, the sun behind its picture.
TEST(LessonsScreen, LayersAndPlaces) {
  Menus m;
  auto s = m.lessons("unit11");  // asked after: the busy layer lies between bridge and buttons
  ASSERT_TRUE(s);
  const std::vector<std::string> atZero = {
      "activitySky", "activitySun", "activityBG", "unitPicture", "lesson 1", "lesson 2", "lesson 3", "Review",
      "LetsBoard", "activityBridge", "busyLayer", "busyClip", "unavailableText", "exitButton", "homeButton",
      "muteButton"};
  EXPECT_EQ(childNames(*s), atZero);
  const float side = H / 12;
  auto expectAt = [](const eng::Node& n, float x, float y, float w, float h) {
    eng::Rect b = n.bounds(nullptr);
    EXPECT_NEAR(b.x, x, 0.05) << n.name();
    EXPECT_NEAR(b.y, y, 0.05) << n.name();
    EXPECT_NEAR(b.w, w, 0.05) << n.name();
    EXPECT_NEAR(b.h, h, 0.05) << n.name();
  };
  expectAt(*s->exitButton(), W - 1.5f * side, H / 200, side, side);
  expectAt(*s->homeButton(), W - 2.8f * side, H / 200, side, side);
  expectAt(*s->muteButton(), W - 3.9f * side, H / 200, side, side);
  eng::Rect br = s->bridge()->bounds(nullptr);
  EXPECT_NEAR(br.x, 0.3f * W, 0.01);
  EXPECT_NEAR(br.w, 0.7f * W, 0.01);
  EXPECT_NEAR(br.y + br.h, H, 0.01);
  expectAt(*s->busyLayer(), 0, 0, W, H);
  EXPECT_FLOAT_EQ(s->busyLayer()->alpha(), 0.6f);
  EXPECT_NEAR(s->busyClip()->width(), 0.15f * H, 0.01);
  EXPECT_TRUE(s->busyClip()->isPlaying());
  EXPECT_DOUBLE_EQ(s->busyClip()->fps(), 30);
  EXPECT_EQ(s->unavailableText()->size(), std::ceil(W / 36));
  EXPECT_TRUE(s->unavailableText()->italic());
  EXPECT_NEAR(s->unavailableText()->width(), W, 0.01);
  EXPECT_LT(s->unavailableText()->y(), H / 2);
  // Board: 0.18 w wide at x = 100 above the top edge, dropping from 1.8 s to 2.8 s.
  auto board = s->board();
  EXPECT_NEAR(board->width(), 0.18f * W, 0.01);
  EXPECT_FLOAT_EQ(board->x(), 100);
  EXPECT_NEAR(board->y(), -board->height(), 0.01);
  EXPECT_EQ(childNames(*board), (std::vector<std::string>{"chain", "Let's Play", "Let's Paint"}));
  // The sun picture: centred at (0.5 w, 0.7 h), rising to 0.27 h in 2 s.
  EXPECT_FLOAT_EQ(s->sunPicture()->x(), 0.5f * W);
  EXPECT_FLOAT_EQ(s->sunPicture()->y(), 0.7f * H);

  m.run.frames(3);
  ASSERT_TRUE(s->clouds());
  EXPECT_EQ(s->childIndex(s->clouds().get()), s->childIndex(s->sunPicture().get()) + 1);
  EXPECT_NEAR(s->clouds()->height(), 0.17f * H, 0.01);
  m.run.wait(1.0);  // 1.125 s: half way up
  EXPECT_NEAR(s->sunPicture()->y(), (0.7f - 0.43f * 1.125f / 2) * H, 0.5);
  EXPECT_FALSE(s->sun());
  EXPECT_LT(board->y(), 0);
  m.run.wait(1.0);  // 2.125 s
  ASSERT_TRUE(s->sun());
  EXPECT_EQ(s->childIndex(s->sun().get()) + 1, s->childIndex(s->sunPicture().get()));
  // Scaled at rest to 0.3 w (its turning rays widen its bounds afterwards).
  EXPECT_NEAR(s->sun()->scaleX() * storeImage("sunRays")->width(), 0.3f * W, 0.01);
  eng::Rect sb = s->sun()->bounds(nullptr);
  EXPECT_NEAR(sb.x + sb.w / 2, 0.5f * W, 0.5);
  EXPECT_NEAR(sb.y + sb.h / 2, 0.27f * H, 0.5);
  m.run.wait(0.75);  // 2.875 s
  EXPECT_FLOAT_EQ(board->y(), 0);

  // The unit picture: 0.25 h high, 0.01 w from the left and from the bottom.
  auto pic = s->unitPicture();
  EXPECT_EQ(pic->source(), "media/images/unit11.png");
  ASSERT_TRUE(pic->isLoaded());
  eng::Rect pb = pic->image()->bounds(nullptr);
  EXPECT_NEAR(pb.h, 0.25f * H, 0.05);
  EXPECT_NEAR(pb.x, 0.01f * W, 0.05);
  EXPECT_NEAR(pb.y + pb.h, H - 0.01f * W, 0.05);
}

TEST(ActivityScreen, LayersEntranceAndSign) {
  Menus m;
  auto s = m.activities();
  ASSERT_TRUE(s);
  EXPECT_EQ(childNames(*s), (std::vector<std::string>{"activitySky", "activitySun", "activityBG", "activityBridge",
                                                      "exitButton", "homeButton", "muteButton"}));
  EXPECT_NEAR(s->bridge()->height(), 0.35f * H, 0.01);
  EXPECT_NEAR(s->bridge()->x(), 0.3f * W, 0.01);
  EXPECT_TRUE(s->icons().empty());

  m.run.frames(3);  // 0.125 s: clouds and icons
  ASSERT_EQ(s->icons().size(), 10u);
  std::vector<std::string> names;
  for (auto& i : s->icons()) names.push_back(i->clip()->name());
  EXPECT_EQ(names, (std::vector<std::string>{"activity1", "activity2", "activity3", "activity4", "activity5",
                                             "activity6", "activity7", "activity8", "activity9", "activity10"}));
  EXPECT_EQ(s->icons()[9]->sequence(), "activity16000");
  // Icons 1-6 and 8-10 directly above the background, beneath the bridge; the seventh on top.
  const int bg = s->childIndex(s->background().get());
  EXPECT_EQ(s->childIndex(s->clouds().get()), bg - 1);
  for (size_t i = 0; i < 10; i++) {
    if (i == 6) continue;
    EXPECT_EQ(s->childIndex(s->icons()[i].get()), bg + 1 + int(i < 6 ? i : i - 1)) << i;
  }
  EXPECT_EQ(s->childIndex(s->icons()[6].get()), int(s->numChildren()) - 1);
  EXPECT_LT(s->childIndex(s->icons()[9].get()), s->childIndex(s->bridge().get()));

  const auto& places = ActivityScreen::iconPlaces();
  for (size_t i = 0; i < 10; i++) {
    auto& icon = s->icons()[i];
    EXPECT_NEAR(icon->width(), H / 3.7f, 0.01);
    const float startX = places[i].fromLeft ? -1.5f * icon->width() : W + 0.5f * icon->width();
    EXPECT_FLOAT_EQ(icon->x(), startX) << i;
    EXPECT_FLOAT_EQ(icon->y(), places[i].y * H) << i;
  }
  m.run.wait(1.875 - 0.125);  // 1.875 s: the sign is not there yet
  EXPECT_FALSE(s->sign());
  m.run.wait(0.25);  // 2.125 s
  ASSERT_TRUE(s->sign());
  EXPECT_EQ(s->childIndex(s->sign().get()), int(s->numChildren()) - 1);
  EXPECT_NEAR(s->sign()->width(), 0.3f * H, 0.01);
  EXPECT_FLOAT_EQ(s->sign()->x(), 0.23f * W);
  // Icon 10 waits 2.8 s from 0.1 s: still at its start at 2.875 s.
  m.run.wait(0.75);
  EXPECT_FLOAT_EQ(s->icons()[9]->x(), W + 0.5f * s->icons()[9]->width());
  m.run.wait(2.5);  // 5.4 s: all in place, the sign risen
  for (size_t i = 0; i < 10; i++) {
    EXPECT_NEAR(s->icons()[i]->x(), places[i].x * W, 0.01) << i;
    EXPECT_NEAR(s->icons()[i]->y(), places[i].y * H, 0.01) << i;
  }
  EXPECT_NEAR(s->icons()[7]->x(), 0, 0.01);
  EXPECT_NEAR(s->icons()[6]->x(), 0.01f * W + 6 * W / 7, 0.01);
  EXPECT_NEAR(s->sign()->y(), H - 0.65f * s->sign()->height(), 0.01);
}

TEST(ActivityIcon, NameFromSequence) {
  for (auto [seq, name] : {std::pair{"activity1000", "activity1"}, std::pair{"activity9000", "activity9"},
                           std::pair{"activity16000", "activity10"}, std::pair{"activity11000", "activity11"}})
    EXPECT_EQ(ActivityIcon::nameFor(seq), name);
}

// Each choice: what it writes, that it stops the music and takes the clouds off the clock,
// and that it opens the lesson player sliding left.
TEST(Menus, ChoiceTable) {
  struct Case {
    const char* menu;    // "lessons" (unit10) or "activities"
    const char* choice;  // the clip's name
    const char* lessonID;
    bool games, fromLessonsAfter;
  };
  const Case cases[] = {
      {"activities", "activity1", "activity1", false, false},  // isFromLessons is not set here...
      {"lessons", "lesson 1", "lesson 1", false, true},
      {"lessons", "Let's Play", "Let's Play", true, true},
      {"lessons", "Review", "Review", false, true},
      {"lessons", "Let's Paint", "Let's Paint", false, true},
      {"activities", "activity10", "activity10", false, true},  // ...nor cleared
      {"lessons", "lesson 3", "lesson 3", false, true},
  };
  Menus m;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.choice);
    const bool lessons = std::string(c.menu) == "lessons";
    std::shared_ptr<MenuScreen> s;
    if (lessons) s = m.lessons("unit10");
    else s = m.activities();
    m.run.wait(6);  // everything in place, the music on
    ASSERT_TRUE(StartPoint::isSoundPlaying);
    auto music = StartPoint::ch;
    ASSERT_TRUE(music && music->playing());
    StartPoint::isShowingGames = !c.games;
    eng::NodePtr target;
    if (lessons) {
      auto ls = std::static_pointer_cast<LessonsScreen>(s);
      for (auto& i : ls->lessonIcons())
        if (i->name() == c.choice) target = i;
      if (ls->reviewIcon()->name() == c.choice) target = ls->reviewIcon();
      if (ls->board()->play()->name() == c.choice) target = ls->board()->play();
      if (ls->board()->paint()->name() == c.choice) target = ls->board()->paint();
    } else {
      for (auto& i : std::static_pointer_cast<ActivityScreen>(s)->icons())
        if (i->clip()->name() == c.choice) target = i->clip();
    }
    ASSERT_TRUE(target);
    auto clouds = s->clouds();
    ASSERT_TRUE(eng::engine().frames().hasTweens(clouds.get()));
    tap(m.run, *target);
    EXPECT_EQ(StartPoint::lessonID, c.lessonID);
    EXPECT_EQ(StartPoint::isShowingGames, c.games);
    EXPECT_EQ(StartPoint::isFromLessons, c.fromLessonsAfter);
    EXPECT_EQ(StartPoint::unitID, lessons ? "unit10" : "activities");
    EXPECT_FALSE(StartPoint::isSoundPlaying);
    EXPECT_FALSE(music->playing());
    EXPECT_FALSE(StartPoint::isSoundPaused);
    EXPECT_FALSE(eng::engine().frames().hasTweens(clouds.get()));
    EXPECT_EQ(screenId(), "ContentScreen");
    EXPECT_EQ(nav().transition(), ui::Transition::SlideLeft);
    EXPECT_DOUBLE_EQ(nav().transitionDuration(), 1.0);
    m.run.wait(1.1);
  }
}

// A second tap while the menu slides away opens nothing more, on either menu.
TEST(Menus, OneChoiceOnly) {
  Menus m;
  for (const char* menu : {"lessons", "activities"}) {
    SCOPED_TRACE(menu);
    eng::NodePtr first, second;
    if (std::string(menu) == "lessons") {
      auto s = m.lessons("unit10");
      m.run.wait(4);
      first = s->lessonIcons()[0];
      second = s->board()->play();
    } else {
      auto s = m.activities();
      m.run.wait(6);
      first = s->icons()[0]->clip();
      second = s->icons()[1]->clip();
    }
    tap(m.run, *first);
    auto player = nav().activeScreen();
    ASSERT_EQ(screenId(), "ContentScreen");
    const std::string chosen = StartPoint::lessonID;
    // The old menu is still on the stage, sliding left under the finger.
    auto p = centre(*second);
    m.run.engine().stage().fingerDown(1, p.x, p.y);
    m.run.frames(1);
    m.run.engine().stage().fingerUp(1, p.x, p.y);
    EXPECT_EQ(StartPoint::lessonID, chosen);
    EXPECT_FALSE(StartPoint::isShowingGames);
    EXPECT_EQ(nav().activeScreen(), player);
    m.run.wait(1.1);
  }
}

// Resting on a lesson icon plays it once and holds its last frame; leaving it rewinds it. On
// an activity icon every move starts it again at its second frame.
TEST(Menus, ClipsAnswerARestingPointer) {
  Menus m;
  auto s = m.lessons("unit10");
  m.run.wait(4);
  auto& stage = m.run.engine().stage();
  auto icon = s->lessonIcons()[0];
  const size_t last = icon->numFrames() - 1;
  ASSERT_GT(last, 2u);
  auto p = centre(*icon);
  stage.mouseMove(p.x, p.y);
  m.run.frames(3);
  EXPECT_TRUE(icon->isPlaying());
  EXPECT_GT(icon->currentFrame(), 0u);
  EXPECT_LT(icon->currentFrame(), last);
  m.run.wait(2);  // 12 frames a second: long past the end
  EXPECT_EQ(icon->currentFrame(), last);
  EXPECT_FALSE(icon->isPlaying());
  stage.mouseMove(p.x + 1, p.y);  // still on it: it holds
  m.run.frames(2);
  EXPECT_EQ(icon->currentFrame(), last);
  stage.mouseMove(W / 2, 5);  // off it
  m.run.frames(1);
  EXPECT_EQ(icon->currentFrame(), 0u);
  EXPECT_FALSE(icon->isPlaying());

  auto a = m.activities();
  m.run.wait(5);
  auto clip = a->icons()[1]->clip();
  const size_t lastA = clip->numFrames() - 1;
  auto q = centre(*clip);
  for (int i = 0; i < 12; i++) {  // 0.5 s of moving: 15 frames' worth at 30 fps
    stage.mouseMove(q.x + float(i % 3), q.y);
    m.run.frames(1);
    EXPECT_LE(clip->currentFrame(), 2u) << i;
    EXPECT_GE(clip->currentFrame(), 1u) << i;
  }
  m.run.wait(1);  // resting
  EXPECT_EQ(clip->currentFrame(), lastA);
  EXPECT_FALSE(clip->isPlaying());
  stage.mouseLeave();
  m.run.frames(1);
  EXPECT_EQ(clip->currentFrame(), 0u);
}

// home -> lessons -> home -> activities -> home with the mute toggle: the music goes on into a
// menu, stays off once muted on every menu, starts from its beginning when unmuted, stops for
// a lesson and starts again back on a menu.
TEST(Menus, MusicRuleAcrossTheMenus) {
  Menus m;
  auto home = active<HomeScreen>();
  ASSERT_TRUE(home);
  m.run.wait(3);
  ASSERT_TRUE(StartPoint::isSoundPlaying);
  auto music = StartPoint::ch;
  m.run.sounds();
  auto homeIcon = [&](const char* name) {
    for (auto& i : active<HomeScreen>()->icons())
      if (i->iconName() == name) return i->picture();
    return std::shared_ptr<eng::Image>();
  };

  tap(m.run, *homeIcon("unit10"));
  m.run.wait(1.1);
  auto lessons = active<LessonsScreen>();
  ASSERT_TRUE(lessons);
  EXPECT_EQ(StartPoint::ch, music);  // the same music goes on
  EXPECT_TRUE(music->playing());
  EXPECT_FALSE(lessons->muteButton()->showsMute());
  EXPECT_EQ(plays(m.run.sounds()), 0);

  tap(m.run, *lessons->muteButton());
  EXPECT_TRUE(StartPoint::isSoundPaused);
  EXPECT_FALSE(StartPoint::isSoundPlaying);
  EXPECT_FALSE(music->playing());
  EXPECT_TRUE(lessons->muteButton()->showsMute());

  tap(m.run, *lessons->homeButton());
  EXPECT_EQ(screenId(), "HomeScreen");
  EXPECT_EQ(nav().transition(), ui::Transition::SlideRight);
  m.run.wait(1.1);
  EXPECT_TRUE(active<HomeScreen>()->muteButton()->showsMute());
  tap(m.run, *homeIcon("activities"));
  m.run.wait(1.1);
  auto acts = active<ActivityScreen>();
  ASSERT_TRUE(acts);
  EXPECT_TRUE(acts->muteButton()->showsMute());
  EXPECT_EQ(plays(m.run.sounds()), 0);

  tap(m.run, *acts->muteButton());  // unmuted: from its beginning
  EXPECT_FALSE(StartPoint::isSoundPaused);
  EXPECT_TRUE(StartPoint::isSoundPlaying);
  EXPECT_EQ(plays(m.run.sounds()), 1);
  music = StartPoint::ch;
  EXPECT_TRUE(music->playing());
  tap(m.run, *acts->homeButton());
  m.run.wait(1.1);
  EXPECT_EQ(StartPoint::ch, music);  // home keeps it going
  EXPECT_TRUE(music->playing());
  EXPECT_FALSE(active<HomeScreen>()->muteButton()->showsMute());

  tap(m.run, *homeIcon("unit10"));
  m.run.wait(4);
  tap(m.run, *active<LessonsScreen>()->lessonIcons()[1]);
  EXPECT_FALSE(music->playing());
  m.run.wait(1.1);
  m.run.sounds();
  // Back on a menu the music starts again.
  show<LessonsScreen>(StartPoint::LESSONS_SCREEN);
  EXPECT_TRUE(StartPoint::isSoundPlaying);
  EXPECT_EQ(plays(m.run.sounds()), 1);
}

// After "unavailable" the white layer stays over the icons; exit, home and mute still work;
// the next visit asks again.
TEST(LessonsScreen, UnavailableUnitStaysCovered) {
  Menus m;
  auto s = m.lessons("unit11");
  ASSERT_TRUE(s->busyClip());
  m.run.frames(2);  // the refused connection answers
  EXPECT_FALSE(s->busyClip());
  EXPECT_FALSE(s->asking());
  ASSERT_TRUE(s->busyLayer());
  ASSERT_TRUE(s->unavailableText());
  EXPECT_TRUE(s->unavailableText()->visible());
  EXPECT_EQ(s->unavailableText()->text(), "This unit is unavailable at this moment!");
  m.run.wait(4);
  StartPoint::lessonID = "before";
  for (eng::NodePtr n : {eng::NodePtr(s->lessonIcons()[0]), eng::NodePtr(s->reviewIcon()), eng::NodePtr(s->board()->play())})
    tap(m.run, *n);
  EXPECT_EQ(StartPoint::lessonID, "before");
  EXPECT_EQ(screenId(), "LessonsScreen");
  EXPECT_EQ(s->lessonIcons()[0]->currentFrame(), 0u);  // the layer takes the touches

  tap(m.run, *s->muteButton());
  EXPECT_TRUE(StartPoint::isSoundPaused);
  tap(m.run, *s->muteButton());
  EXPECT_FALSE(StartPoint::isSoundPaused);
  tap(m.run, *s->homeButton());
  EXPECT_EQ(screenId(), "HomeScreen");
  m.run.wait(1.1);

  // The next visit asks again (the busy clip is back until the answer), and exit still quits.
  auto again = m.lessons("unit11");
  EXPECT_TRUE(again->busyClip());
  EXPECT_FALSE(DownloadManager::hasFailed("unit11"));
  m.run.frames(2);
  EXPECT_TRUE(again->unavailableText()->visible());
  tap(m.run, *again->exitButton());
  EXPECT_TRUE(m.run.engine().quitRequested());
}

// Left at 0.5 s: nothing the menu scheduled acts on it any more (under ASan a stale callback
// would show), and an answer of the content server that comes later changes nothing.
TEST(Menus, LeftEarlyNothingActsLater) {
  auto& srv = nettest::Servers::get();
  // A tree of its own below the served folder, where unit11's probe answer is large.
  const std::string unitDir = srv.root() + "/slowtree/english/quorvel/primary1/term2/unit11";
  std::filesystem::create_directories(unitDir);
  ziptest::writeAll(unitDir + "/test.png", std::string(2 << 20, 'p'));  // slow to arrive
  Menus m;
  useContentServer(srv.trusted->base() + "_fault/slow/slowtree/", srv.trustedCa());
  m.run.wait(3);
  auto music = StartPoint::ch;
  ASSERT_TRUE(music && music->playing());

  struct Watch {
    std::weak_ptr<eng::Node> node;
    float x, y;
  };
  for (const char* menu : {"lessons", "activities"}) {
    SCOPED_TRACE(menu);
    const bool lessons = std::string(menu) == "lessons";
    std::shared_ptr<MenuScreen> s;
    if (lessons) s = m.lessons("unit11");
    else s = m.activities();
    freeFrames(m.run, 12);  // 0.5 s
    if (lessons) {
      ASSERT_TRUE(std::static_pointer_cast<LessonsScreen>(s)->asking());
    }
    std::vector<Watch> watch = {{s->sunPicture(), 0, 0}};
    if (lessons) {
      auto ls = std::static_pointer_cast<LessonsScreen>(s);
      watch.push_back({ls->lessonIcons()[0], 0, 0});
      watch.push_back({ls->reviewIcon(), 0, 0});
      watch.push_back({ls->board(), 0, 0});
    } else {
      for (auto& i : std::static_pointer_cast<ActivityScreen>(s)->icons()) watch.push_back({i, 0, 0});
    }
    for (auto& w : watch) {
      w.x = w.node.lock()->x();
      w.y = w.node.lock()->y();
    }
    std::weak_ptr<MenuScreen> weak = s;
    auto homeButton = s->homeButton();
    s.reset();
    tap(m.run, *homeButton);
    ASSERT_EQ(screenId(), "HomeScreen");
    // Still sliding away (until 1.5 s): frozen where it stood.
    freeFrames(m.run, 20);
    ASSERT_FALSE(weak.expired());
    EXPECT_FALSE(weak.lock()->sun());
    if (!lessons) {
      EXPECT_FALSE(std::static_pointer_cast<ActivityScreen>(weak.lock())->sign());
    }
    for (auto& w : watch) {
      auto n = w.node.lock();
      ASSERT_TRUE(n);
      EXPECT_FLOAT_EQ(n->x(), w.x) << n->name();
      EXPECT_FLOAT_EQ(n->y(), w.y) << n->name();
    }
    // Long after: no download screen, the music as the home screen has it.
    ASSERT_TRUE(freeFramesUntil(m.run, [&] { return m.run.engine().jobsInFlight() == 0; }));
    freeFrames(m.run, 24 * 3);
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(screenId(), "HomeScreen");
    EXPECT_EQ(StartPoint::ch, music);
    EXPECT_TRUE(music->playing());
    EXPECT_TRUE(StartPoint::isSoundPlaying);
  }
}
