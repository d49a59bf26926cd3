// The lesson player on a small fixture course: titles, arrows, side labels, modes, the mascot,
// the intro clip and the disposal of slide objects.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "app/slide_types.h"
#include "app_fixture.h"
#include "engine/sound.h"
#include "engine/text.h"
#include "objects/player/mascot_reaction.h"
#include "objects/player/player_widgets.h"
#include "objects/player/slide_object.h"
#include "screens/content_screen.h"
#include "ui/navigator.h"

using namespace quorvel;

namespace {

const char* kCourse = R"(<project>
 <unit id="unit10">
  <lesson id="lesson 1">
   <part id="One"><ch type="probe"><x/></ch></part>
   <part id="Two"><ch type="probe"><x/></ch><ch type="vid">missing.mp4</ch><ch type="probe"><x/></ch></part>
  </lesson>
  <lesson id="single"><part id="Only"><ch type="probe"><x/></ch></part></lesson>
  <lesson id="empty"/>
  <lesson id="clipFirst"><part id="C"><ch type="swf">Dovrin7</ch><ch type="probe"><x/></ch></part></lesson>
  <lesson id="Let's Play"><part id="G"><ch type="probe"><x/></ch><ch type="probe"><x/></ch></part></lesson>
 </unit>
 <unit id="review3"><lesson id="Review 3"><part id="R"><ch type="probe"><x/></ch></part></lesson></unit>
</project>)";

// A slide object that keeps things pending, to prove that nothing acts after its disposal.
struct Probe : SlideObject {
  using SlideObject::SlideObject;
  static inline int built = 0, alive = 0, fired = 0;
  static inline Probe* last = nullptr;
  Probe(SlideValue v) : SlideObject(std::move(v)) { alive++; }
  ~Probe() override { alive--; }
  void onStageReady() override {
    built++;
    last = this;
    addChild(eng::Quad::make(stageW(), stageH()));
    delayedCall(5, [] { fired += 1; });
    tween(5, eng::Ease::Linear)->to(eng::Tween::Prop::Alpha, 0).onComplete([] { fired += 10; });
    auto ch = eng::SoundSystem::current().play("media/sounds/soundBG.mp3");
    ch->whenComplete(self<Node>(), [this] { fired += 100; (void)name(); });
  }
  // Sends "right" and goes on touching itself, as a handler that ends with it would.
  void finish() {
    send("right");
    setName("after");
    delayedCall(0.1, [] { fired += 1000; });
  }
};

std::shared_ptr<SlideObject> buildProbe(const SlideValue& v) { return std::make_shared<Probe>(v); }

// A slide object that asks for the mascot while it is being built.
struct EagerProbe : SlideObject {
  using SlideObject::SlideObject;
  void onStageReady() override {
    addChild(eng::Quad::make(stageW(), stageH()));
    MascotReaction::reactType = "speak";
    send(MascotReaction::REACT);
  }
};

struct PlayerTest : ::testing::Test {
  void SetUp() override {
    Probe::built = Probe::alive = Probe::fired = 0;
    Probe::last = nullptr;
    overrideSlideBuilder("mcq", buildProbe);
  }
  void TearDown() override { overrideSlideBuilder("mcq", nullptr); }

  // Opens the player on a lesson of the fixture, after the intro.
  std::shared_ptr<ContentScreen> open(apptest::AppRun& run, const std::string& unit, const std::string& lesson,
                                      bool games = false, bool fromLessons = false, double wait = 3) {
    run.untilLoaded();
    StartPoint::unitID = unit;
    StartPoint::lessonID = lesson;
    StartPoint::isShowingGames = games;
    StartPoint::isFromLessons = fromLessons;
    run.engine().hooks().showScreen("ContentScreen");
    run.wait(wait);
    return std::dynamic_pointer_cast<ContentScreen>(StartPoint::screenNavigator->activeScreen());
  }
  static eng::Node* child(const std::shared_ptr<ContentScreen>& s, const std::string& name) {
    return s->childByName(name).get();
  }
  static eng::Node* find(const std::shared_ptr<ContentScreen>& s, const std::string& name) {
    std::function<eng::Node*(eng::Node*)> walk = [&](eng::Node* n) -> eng::Node* {
      if (n->name() == name) return n;
      if (auto* c = dynamic_cast<eng::Container*>(n))
        for (auto& k : c->children())
          if (auto* f = walk(k.get())) return f;
      return nullptr;
    };
    return walk(s.get());
  }
  // A finger's tap at the centre of a node of the screen.
  static void tap(apptest::AppRun& run, eng::Node* n) {
    ASSERT_TRUE(n);
    eng::Rect b = n->bounds(nullptr);
    auto& st = run.engine().stage();
    st.fingerDown(0, b.x + b.w / 2, b.y + b.h / 2);
    st.fingerUp(0, b.x + b.w / 2, b.y + b.h / 2);
    run.settle();
  }
  static bool shown(const std::shared_ptr<ContentScreen>& s, const std::string& name) {
    eng::Node* n = find(s, name);
    return n && n->effectivelyVisible();
  }
};

// The probe type stands for "mcq" in the fixture (the player hears all three events for it).
std::string fixture() {
  std::string x = kCourse;
  for (size_t p; (p = x.find("\"probe\"")) != std::string::npos;) x.replace(p, 7, "\"mcq\"");
  return x;
}

}  // namespace

TEST(PlayerTitles, UnitAndLessonTitles) {
  struct Case {
    const char* unit;
    const char* lesson;
    const char* unitTitle;
    const char* lessonTitle;
  };
  const Case cases[] = {
      {"unit10", "lesson 1", "Unit 10", "Lesson 1"},       {"unit16", "lesson 23", "Unit 16", "Lessons 2-3"},
      {"unit14", "lesson 45", "Unit 14", "Lessons 4-5"},   {"unit10", "Let's Play", "Unit 10", "Let's Play"},
      {"review3", "Review 3", "Review 3", ""},             {"review4", "Review 4", "Review 4", ""},
      {"activities", "activity10", "Activities", "Activity 10"}, {"activities", "activity1", "Activities", "Activity 1"},
      {"unit11", "revision", "Unit 11", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ContentScreen::unitTitle(c.unit), c.unitTitle) << c.unit;
    EXPECT_EQ(ContentScreen::lessonTitle(c.unit, c.lesson), c.lessonTitle) << c.unit << " " << c.lesson;
  }
}

TEST_F(PlayerTest, ArrowsLabelsAndTheLastSlide) {
  apptest::FixtureApp app(fixture());
  apptest::AppRun run(1280, 800, 1, true, app.path());
  auto s = open(run, "unit10", "lesson 1");
  ASSERT_TRUE(s);
  EXPECT_EQ(s->chNum(), 4u);
  EXPECT_FALSE(shown(s, "backwardButton"));
  EXPECT_TRUE(shown(s, "forwardButton"));
  EXPECT_TRUE(shown(s, "sideBar"));
  EXPECT_EQ(Probe::built, 1);
  auto* one = dynamic_cast<SideLabel*>(s->childByName("sideBar") ? static_cast<eng::Container*>(child(s, "sideBar"))->childByName("One").get() : nullptr);
  auto* two = dynamic_cast<SideLabel*>(static_cast<eng::Container*>(child(s, "sideBar"))->childByName("Two").get());
  ASSERT_TRUE(one && two);
  EXPECT_TRUE(one->glowing());
  EXPECT_FLOAT_EQ(one->scaleX(), 1.1f);

  // The second label jumps to slide 1 (a first part of one slide).
  s->jumpToPart(1);
  EXPECT_EQ(s->tagNum(), 1u);
  EXPECT_TRUE(two->glowing());
  EXPECT_FALSE(one->glowing());
  EXPECT_FLOAT_EQ(one->scaleX(), 1.0f);
  EXPECT_TRUE(shown(s, "backwardButton"));

  s->goForward();  // the video slide: the play/pause button shows, the mascot hides
  EXPECT_TRUE(shown(s, "playPauseButton"));
  s->goForward();  // the last slide
  EXPECT_EQ(s->tagNum(), 3u);
  EXPECT_FALSE(shown(s, "forwardButton"));
  EXPECT_FALSE(shown(s, "playPauseButton"));
  int builtBefore = Probe::built;
  Probe::last->finish();  // "right" on the last slide changes nothing
  EXPECT_EQ(s->tagNum(), 3u);
  EXPECT_EQ(Probe::built, builtBefore);

  // From the last slide, the first label shows the forward arrow again.
  s->jumpToPart(0);
  EXPECT_EQ(s->tagNum(), 0u);
  EXPECT_TRUE(shown(s, "forwardButton"));
  EXPECT_FALSE(shown(s, "backwardButton"));
  run.wait(0.1);
}

TEST_F(PlayerTest, ARightFromInsideItsHandlerReplacesTheSenderSafely) {
  apptest::FixtureApp app(fixture());
  apptest::AppRun run(1280, 800, 1, true, app.path());
  auto s = open(run, "unit10", "lesson 1");
  ASSERT_TRUE(s && Probe::last);
  Probe::last->finish();  // disposed inside its own call, then it touches itself
  EXPECT_EQ(s->tagNum(), 1u);
  run.frames(1);
  EXPECT_EQ(Probe::alive, 1);  // the sender is freed after the frame
  run.sounds();
  // Replace the new one too (by the video slide): nothing of either acts any more.
  s->goForward();
  run.wait(8);
  EXPECT_EQ(Probe::fired, 0);
  EXPECT_EQ(Probe::alive, 0);
}

TEST_F(PlayerTest, OneSlideLessonAndEmptyLesson) {
  apptest::FixtureApp app(fixture());
  {
    apptest::AppRun run(1280, 800, 1, true, app.path());
    auto s = open(run, "unit10", "single");
    ASSERT_TRUE(s);
    EXPECT_FALSE(shown(s, "forwardButton"));
    EXPECT_FALSE(shown(s, "backwardButton"));
    s->refresh();  // rebuilds the slide
    run.frames(1);
    EXPECT_EQ(Probe::built, 2);
    EXPECT_EQ(Probe::alive, 1);
  }
  for (const char* lesson : {"empty", "no such lesson"}) {
    apptest::AppRun run(1280, 800, 1, true, app.path());
    auto s = open(run, "unit10", lesson);
    ASSERT_TRUE(s) << lesson;
    EXPECT_EQ(s->chNum(), 0u);
    EXPECT_TRUE(shown(s, "homeButton"));
    EXPECT_FALSE(shown(s, "forwardButton"));
    EXPECT_FALSE(shown(s, "backwardButton"));
    s->goForward();
    s->goBack();
    s->refresh();
    s->jumpToPart(0);
  }
}

TEST_F(PlayerTest, GamesModeAndReviewUnits) {
  apptest::FixtureApp app(fixture());
  struct Case {
    const char* unit;
    const char* lesson;
    bool games, fromLessons;
    bool sideBar, logo, backToLessons, lessonTitle;
  };
  const Case cases[] = {
      {"unit10", "Let's Play", true, true, false, false, true, true},
      {"unit10", "Let's Play", true, false, false, false, false, true},
      {"review3", "Review 3", false, false, true, true, false, false},
      {"unit10", "lesson 1", false, false, true, true, true, true},
  };
  for (const auto& c : cases) {
    apptest::AppRun run(1280, 800, 1, true, app.path());
    // Games mode has no intro: the lesson stands at once.
    auto s = open(run, c.unit, c.lesson, c.games, c.fromLessons, c.games ? 0.1 : 3);
    ASSERT_TRUE(s);
    EXPECT_EQ(shown(s, "sideBar"), c.sideBar) << c.lesson;
    EXPECT_EQ(shown(s, "logo"), c.logo) << c.lesson;
    EXPECT_EQ(shown(s, "backToLessons"), c.backToLessons) << c.unit << " " << c.fromLessons;
    EXPECT_EQ(shown(s, "dictionaryBG"), c.games);
    EXPECT_FALSE(shown(s, "sun") && c.games);
    auto* lt = dynamic_cast<eng::Text*>(child(s, "lessonTitle"));
    ASSERT_TRUE(lt);
    EXPECT_EQ(!lt->text().empty(), c.lessonTitle);
  }
}

TEST_F(PlayerTest, MascotReactions) {
  apptest::FixtureApp app(fixture());
  apptest::AppRun run(1280, 800, 1, true, app.path());
  auto s = open(run, "unit10", "lesson 1");
  ASSERT_TRUE(s);
  auto clip = [&](const char* n) { return dynamic_cast<eng::Clip*>(find(s, n)); };
  ASSERT_TRUE(clip("speak") && clip("happy") && clip("sad"));

  ContentScreen::reactType.clear();
  Probe::last->send("react");  // before any reaction was set: nothing shows
  EXPECT_FALSE(clip("speak")->visible() || clip("happy")->visible() || clip("sad")->visible());

  ContentScreen::reactType = "speak";
  Probe::last->send("react");
  run.frames(3);
  EXPECT_TRUE(clip("speak")->visible());
  size_t stoodAt = clip("speak")->currentFrame();
  EXPECT_GT(stoodAt, 0u);

  // "happy" while speaking: the speaker hides where it stood; the cheer plays once and rests
  // on its second frame.
  ContentScreen::reactType = "happy";
  Probe::last->send("react");
  EXPECT_FALSE(clip("speak")->visible());
  EXPECT_EQ(clip("speak")->currentFrame(), stoodAt);
  run.wait(2);
  EXPECT_TRUE(clip("happy")->visible());
  EXPECT_EQ(clip("happy")->currentFrame(), 1u);
  EXPECT_FALSE(clip("happy")->isPlaying());

  // "stopSpeak" while cheering: straight to its second frame, still visible.
  Probe::last->send("react");
  run.frames(3);
  Probe::last->send("stopSpeak");
  EXPECT_TRUE(clip("happy")->visible());
  EXPECT_EQ(clip("happy")->currentFrame(), 1u);
  EXPECT_FALSE(clip("happy")->isPlaying());

  // The forward arrow to another such slide keeps the mascot; to a video it hides.
  s->jumpToPart(1);
  EXPECT_TRUE(clip("happy")->visible());
  s->goForward();
  EXPECT_FALSE(clip("happy")->visible());
}

TEST_F(PlayerTest, AnIntroClipThatCannotLoadStillBuildsTheLesson) {
  apptest::FixtureApp app(fixture(), {"images", "sounds", "videos"});  // no media/swfs
  apptest::AppRun run(1280, 800, 1, true, app.path());
  auto s = open(run, "unit10", "lesson 1", false, false, 0.5);
  ASSERT_TRUE(s);
  EXPECT_FALSE(shown(s, "homeButton"));  // still waiting
  run.wait(2.5);
  EXPECT_TRUE(shown(s, "homeButton"));
  EXPECT_TRUE(shown(s, "sideBar"));
  EXPECT_EQ(Probe::built, 1);
}

TEST_F(PlayerTest, LeavingHomeDisposesTheSlide) {
  apptest::FixtureApp app(fixture());
  apptest::AppRun run(1280, 800, 1, true, app.path());
  auto s = open(run, "unit10", "lesson 1");
  ASSERT_TRUE(s);
  std::weak_ptr<ContentScreen> weak = s;
  std::weak_ptr<SlideObject> probe = s->currentSlide();
  s.reset();
  run.engine().hooks().showScreen("HomeScreen");
  run.wait(6);
  EXPECT_TRUE(weak.expired());
  EXPECT_EQ(probe.use_count(), 0);
  EXPECT_EQ(Probe::built, 1);
  EXPECT_EQ(Probe::alive, 0);
  EXPECT_EQ(Probe::fired, 0);
}

TEST_F(PlayerTest, LeavingMakesTheSlideAndThePlayerInertAtOnce) {
  apptest::FixtureApp app(fixture());
  apptest::AppRun run(1280, 800, 1, true, app.path());
  auto s = open(run, "unit10", "lesson 1");
  ASSERT_TRUE(s && Probe::last);
  // A reaction the slide has asked for, still pending when the child taps home.
  MascotReaction::reactType = "speak";
  Probe* p = Probe::last;
  p->delayedCall(0.01, [p] { p->send(MascotReaction::REACT); });
  std::weak_ptr<SlideObject> slide = s->currentSlide();
  tap(run, find(s, "homeButton"));
  EXPECT_TRUE(slide.expired() || slide.lock()->isDisposed());  // gone at once, with all it had pending
  run.frames(6);
  EXPECT_EQ(Probe::alive, 0);
  EXPECT_FALSE(shown(s, "speak"));
  s.reset();
  run.wait(6);
  EXPECT_EQ(Probe::fired, 0);
}

TEST_F(PlayerTest, AFirstClipSlideLeftBeforeItShowsNeverShows) {
  apptest::FixtureApp app(fixture());
  apptest::AppRun run(1280, 800, 1, true, app.path());
  auto s = open(run, "unit10", "clipFirst", true, true, 0.4);  // games mode: the clip waits 1 s
  ASSERT_TRUE(s);
  run.sounds();
  tap(run, find(s, "homeButton"));
  s.reset();
  run.wait(3);
  // The home screen owns the sound from here: the player stopped everything once, and its
  // delayed show neither loaded the clip nor stopped the home screen's music.
  auto log = run.sounds();
  EXPECT_EQ(std::count(log.begin(), log.end(), "stopall"), 1);
  EXPECT_TRUE(run.engine().stage().overlay()->children().empty());
}

TEST_F(PlayerTest, EventsSentWhileASlideIsBuiltAreNotHeard) {
  overrideSlideBuilder("mcq", [](const SlideValue& v) -> std::shared_ptr<SlideObject> {
    return std::make_shared<EagerProbe>(v);
  });
  apptest::FixtureApp app(fixture());
  apptest::AppRun run(1280, 800, 1, true, app.path());
  auto s = open(run, "unit10", "lesson 1");
  ASSERT_TRUE(s && s->currentSlide());
  run.frames(3);
  EXPECT_FALSE(shown(s, "speak"));  // made, added and sized before it is listened to
}

TEST_F(PlayerTest, AFrameStepPastTheLastFrameStillEndsAMascotClip) {
  apptest::FixtureApp app(fixture());
  apptest::AppRun run(1280, 800, 1, true, app.path());
  auto s = open(run, "unit10", "lesson 1");
  ASSERT_TRUE(s);
  for (const char* reaction : {"speak", "happy", "sad"}) {
    SCOPED_TRACE(reaction);
    auto* clip = dynamic_cast<eng::Clip*>(find(s, reaction));
    ASSERT_TRUE(clip && clip->numFrames() > 2);
    MascotReaction::reactType = reaction;
    Probe::last->send(MascotReaction::REACT);
    // Real time can bring a quarter of a second in one frame: several clip frames at once.
    for (int i = 0; i < 8; i++) run.engine().tickFrame(0.25);
    EXPECT_TRUE(clip->visible());
    EXPECT_FALSE(clip->isPlaying());
    EXPECT_EQ(clip->currentFrame(), 1u);
  }
}

// The slide change hides the mascot for exactly these types; every other type leaves her as
// she was.
TEST_F(PlayerTest, TheMascotHidesAtASlideChangeByTheTypeTable) {
  const std::set<std::string> hiding = {"vid", "vocab", "drag", "fill", "image", "listenComplete", "match"};
  std::string slides;
  for (size_t i = 0; i < slideTypeCount(); i++)
    slides += std::string("<ch type=\"mcq\"><x/></ch><ch type=\"") + slideTypeAt(i).type + "\"><x/></ch>";
  std::string course = fixture();
  course.replace(course.find("<lesson id=\"empty\"/>"), 20, "<lesson id=\"all\"><part id=\"A\">" + slides + "</part></lesson>");
  for (size_t i = 0; i < slideTypeCount(); i++) overrideSlideBuilder(slideTypeAt(i).type, buildProbe);
  apptest::FixtureApp app(course);
  apptest::AppRun run(1280, 800, 1, true, app.path());
  auto s = open(run, "unit10", "all", true, true, 0.5);
  ASSERT_TRUE(s);
  for (size_t i = 0; i < slideTypeCount(); i++) {
    const std::string type = slideTypeAt(i).type;
    SCOPED_TRACE(type);
    ASSERT_TRUE(Probe::last);
    MascotReaction::reactType = "speak";
    Probe::last->send(MascotReaction::REACT);
    ASSERT_TRUE(shown(s, "speak"));
    s->goForward();
    EXPECT_EQ(shown(s, "speak"), !hiding.count(type));
    s->goForward();
  }
  for (size_t i = 0; i < slideTypeCount(); i++) overrideSlideBuilder(slideTypeAt(i).type, nullptr);
  overrideSlideBuilder("mcq", buildProbe);
}
