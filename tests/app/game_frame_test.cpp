// The game frame on the real application: the unit word pool (units and review groups, the
// once-only texts, the cut, the word length, the rounds and their options), the round clock on
// the timer clock, the score bar, the play-again question, and the stop rule in every state.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "app/start_point.h"
#include "engine/engine.h"
#include "objects/games/frame/game_frame.h"
#include "objects/games/frame/unit_word_pool.h"
#include "tests/app/slide_fixture.h"
#include "ui/alert.h"

using namespace quorvel;

namespace {

std::string voc(const std::string& text, const std::string& key = "") {
  const std::string k = key.empty() ? text : key;
  return "<voc ar=\"x\" image=\"" + k + ".png\" sound=\"" + k + ".mp3\">" + text + "</voc>";
}
std::string unit(const std::string& id, const std::vector<std::string>& texts) {
  std::string s = "<unit id=\"" + id + "\"><lesson id=\"lesson 1\"><part id=\"A\"><ch type=\"vocab\">";
  for (auto& t : texts) s += voc(t);
  return s + "</ch></part></lesson></unit>";
}
std::vector<std::string> words(size_t n, const std::string& prefix = "w") {
  std::vector<std::string> out;
  for (size_t i = 0; i < n; i++) out.push_back(prefix + std::to_string(i));
  return out;
}
std::vector<std::string> wordsOf(const std::vector<UnitWordPool::Entry>& entries) {
  std::vector<std::string> out;
  for (auto& e : entries) out.push_back(e.word);
  return out;
}

// The frame's row for a game of our own: a time text, a half-second pause, a question at once.
const GameRow kRow = [] {
  GameRow r;
  r.className = "TestGame";
  r.background = "rocketGameBG";
  r.bgWidth = {1 - 1.f / 14, 0};
  r.bgHeight = {0, 1 - 1.f / 6};
  r.prompt = {true, "ARIALBLACK Font", {1.f / 20, 0}};
  r.time = {true, "ARIALBLACK Font", {1.f / 28, 0}};
  r.nextRoundDelay = 0.5;
  return r;
}();

// Rounds that the test wins or loses by hand; a win shows for one second on the frame clock.
struct TestGame : GameFrame {
  size_t n;
  int setups = 0;
  std::vector<std::string> sounds;
  explicit TestGame(size_t rounds, std::vector<std::string> s = {})
      : GameFrame(SlideValue{}, kRow), n(rounds), sounds(std::move(s)) {}
  size_t readRounds() override { return n; }
  void setUpRound() override {
    setups++;
    bar.setPrompt("round " + std::to_string(count));
    startPrompt(count < sounds.size() ? sounds[count] : "");
  }
  void win() {
    countWin();
    later(1, [this] { endCheck(); });
  }
  void wrong() { countWrong(); }
};

struct GameFrameTest : slidetest::SlideTest {
  std::shared_ptr<TestGame> game;

  void useCourse(const std::string& units) {
    auto doc = std::make_shared<pugi::xml_document>();
    ASSERT_TRUE(doc->load_string(("<project>" + units + "</project>").c_str()));
    StartPoint::assets->addXml("quorvel1", doc);
  }
  std::vector<UnitWordPool::Entry> read(const std::string& units, const std::string& unitId) {
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_string(("<project>" + units + "</project>").c_str()));
    return UnitWordPool::read(doc.document_element(), UnitWordPool::unitsOf(unitId));
  }
  std::shared_ptr<TestGame> start(size_t rounds, std::vector<std::string> s = {"mother.mp3", "father.mp3", "baby.mp3"}) {
    game = std::make_shared<TestGame>(rounds, std::move(s));
    mount(game);
    frame();
    return game;
  }
  std::string timeText() const { return game->bar.timeTitle->text(); }
  std::string scoreText() const { return game->bar.scoreTitle->text(); }
  // Frame clock and timer clock apart.
  void timersOnly(double seconds) { engine->tickTimers(seconds); }
  void framesOnly(double seconds) {
    for (double t = 0; t < seconds; t += kFrame) engine->tickFrame(kFrame);
  }
  std::shared_ptr<ui::Alert> alert() const { return game->question().alert(); }
};

}  // namespace

// The pool: a text met twice (also in two units of a review group) enters once; texts that
// differ after " - " both enter with the same word; ten characters after the cut enter, eleven
// do not, and still count as met.
TEST_F(GameFrameTest, PoolReadsEachTextOnceCutAndShort) {
  const std::string units = unit("unit10", {"mother", "father - dad", "father - papa", "elevenchars", "tencharsxx",
                                            "mother", "elevenchars"}) +
                            unit("unit11", {"mother", "cat", "elevenchars - x"}) + unit("unit14", {"coat"}) +
                            unit("unit17", {"robot"});
  EXPECT_EQ(wordsOf(read(units, "unit10")),
            (std::vector<std::string>{"mother", "father", "father", "tencharsxx"}));
  EXPECT_EQ(wordsOf(read(units, "review3")),
            (std::vector<std::string>{"mother", "father", "father", "tencharsxx", "cat"}));
  EXPECT_EQ(wordsOf(read(units, "review4")), (std::vector<std::string>{"coat", "robot"}));
  EXPECT_TRUE(read(units, "unit12").empty());
  auto e = read(units, "unit11");
  ASSERT_EQ(wordsOf(e), (std::vector<std::string>{"mother", "cat"}));  // "elevenchars - x" cuts to eleven
  EXPECT_EQ(e[0].image, "mother.png");
  EXPECT_EQ(e[0].sound, "mother.mp3");
  EXPECT_EQ(UnitWordPool::unitsOf("review3"), StartPoint::REV1UNITS);
  EXPECT_EQ(UnitWordPool::unitsOf("review4"), StartPoint::REV2UNITS);
  EXPECT_EQ(StartPoint::REV1UNITS.size(), 4u);
  EXPECT_EQ(StartPoint::REV2UNITS.size(), 4u);
}

// 30 words give 25 rounds and 7 give 7; a round's options are its target and two other words,
// each of the 30 can be drawn as a distractor; a word written twice is never its own
// distractor; fewer words give fewer options.
TEST_F(GameFrameTest, PoolRoundsAndOptions) {
  useCourse(unit("unit10", words(30)) + unit("unit11", words(7)));
  StartPoint::unitID = "unit10";
  auto pool = UnitWordPool::build();
  ASSERT_EQ(pool.entries().size(), 30u);
  EXPECT_EQ(pool.rounds(), 25u);
  EXPECT_NE(wordsOf(pool.entries()), words(30));  // shuffled
  std::set<std::string> drawn;
  for (int k = 0; k < 40; k++)
    for (size_t r = 0; r < pool.rounds(); r++) {
      auto o = wordsOf(pool.options(r));
      ASSERT_EQ(o.size(), 3u);
      EXPECT_EQ(std::set<std::string>(o.begin(), o.end()).size(), 3u);
      EXPECT_EQ(std::count(o.begin(), o.end(), pool.target(r).word), 1);
      drawn.insert(o.begin(), o.end());
    }
  EXPECT_EQ(drawn.size(), 30u);
  StartPoint::unitID = "unit11";
  EXPECT_EQ(UnitWordPool::build().rounds(), 7u);

  UnitWordPool twice({{"cat", "a.png", ""}, {"cat", "b.png", ""}, {"dog", "", ""}, {"cow", "", ""}});
  for (int k = 0; k < 20; k++) EXPECT_EQ(std::set<std::string>({"cat", "dog", "cow"}), [&] {
      auto o = wordsOf(twice.options(0));
      return std::set<std::string>(o.begin(), o.end());
    }());
  struct Case {
    std::vector<std::string> words;
    size_t options;
  };
  for (const auto& c : {Case{{"cat", "dog"}, 2}, Case{{"cat"}, 1}, Case{{"cat", "cat"}, 1}, Case{{}, 0}}) {
    std::vector<UnitWordPool::Entry> e;
    for (auto& w : c.words) e.push_back({w, "", ""});
    UnitWordPool p(e);
    EXPECT_EQ(p.options(0).size(), c.options);
    EXPECT_TRUE(p.options(5).empty());
  }
}

// The clock counts "00:10" down on the timer clock, also while the frame clock stands (the
// application in the background); the round is lost once, whether the round timer or the tenth
// tick comes first, and a time jump of a minute loses one round only.
TEST_F(GameFrameTest, RoundClockCountsDownOnTheTimerClock) {
  start(3);
  EXPECT_EQ(timeText(), "00:10");
  EXPECT_EQ(scoreText(), "score: 0/0");
  timersOnly(1.0);
  EXPECT_EQ(timeText(), "00:09");
  timersOnly(8.0);
  EXPECT_EQ(timeText(), "00:01");
  EXPECT_EQ(game->tries, 0);
  timersOnly(1.0);
  EXPECT_EQ(timeText(), "00:00");
  EXPECT_EQ(game->tries, 1);
  EXPECT_EQ(game->count, 1u);
  EXPECT_EQ(game->state(), GameFrame::State::Pause);
  EXPECT_EQ(scoreText(), "score: 0/1");
  // The next round comes half a second later on the frame clock.
  timersOnly(60);
  EXPECT_EQ(game->tries, 1);
  EXPECT_EQ(game->setups, 1);
  framesOnly(0.55);
  EXPECT_EQ(game->setups, 2);
  EXPECT_EQ(timeText(), "00:10");
  // One step of a minute: one loss, not six.
  timersOnly(60);
  EXPECT_EQ(game->tries, 2);
  EXPECT_EQ(timeText(), "00:00");

  // Whichever of the round timer and the tenth tick falls due first in a step (their
  // accumulated steps round differently), the round is lost once, at ten seconds.
  for (double dt : {1.0 / 24, 1.0 / 60, 0.1, 1.0 / 7, 0.25}) {
    SCOPED_TRACE(dt);
    auto owner = std::make_shared<eng::Container>();
    host->addChild(owner);
    auto text = eng::Text::make(100, 20);
    int lost = 0;
    double at = 0, t = 0;
    RoundClock c(owner, text, [&] {
      lost++;
      at = t;
    });
    c.start();
    for (; t < 40; t += dt) timersOnly(dt);
    EXPECT_EQ(lost, 1);
    EXPECT_GE(at, 10 - dt - 1e-6);
    EXPECT_LE(at, 10 + 1e-6);
    EXPECT_EQ(text->text(), "00:00");
    EXPECT_FALSE(c.running());
    owner->removeFromParent(true);
  }
}

// Win, wrong and loss count into "score: shots/tries"; after the last round the question
// shows; "Yes" plays again from round 1 at "score: 0/0"; "No" keeps the score and nothing runs.
TEST_F(GameFrameTest, ScoreQuestionYesAndNo) {
  start(2);
  EXPECT_EQ(game->bar.sumTitle->text(), "round 0");
  EXPECT_TRUE(game->bar.listenAgain->visible());
  EXPECT_EQ(played(sounds()), (std::vector<std::string>{"media/sounds/mother.mp3"}));
  game->wrong();
  game->wrong();
  game->win();
  EXPECT_EQ(scoreText(), "score: 1/3");
  EXPECT_EQ(game->state(), GameFrame::State::Won);
  run(1.6);
  EXPECT_EQ(game->count, 1u);
  EXPECT_EQ(game->bar.sumTitle->text(), "round 1");
  EXPECT_EQ(played(sounds()), (std::vector<std::string>{"media/sounds/father.mp3"}));
  // Listen again: the prompt from its start.
  tap(*game->bar.listenAgain);
  EXPECT_EQ(played(sounds()), (std::vector<std::string>{"media/sounds/father.mp3"}));
  run(10.1);
  EXPECT_EQ(scoreText(), "score: 1/4");
  ASSERT_TRUE(alert());
  EXPECT_EQ(game->state(), GameFrame::State::Ended);
  EXPECT_EQ(alert()->messageLabel()->text(), "Do you want to play again?");
  ASSERT_EQ(alert()->buttons().size(), 2u);
  EXPECT_EQ(alert()->buttons()[0]->caption(), "Yes");
  EXPECT_EQ(alert()->buttons()[1]->caption(), "No");
  EXPECT_NEAR(alert()->boxRect().h, 800.f / 3, 0.5);
  EXPECT_EQ(ui::Alert::openCount(), 1);
  // The question takes the taps: listen-again under it plays nothing.
  tap(*game->bar.listenAgain);
  EXPECT_TRUE(played(sounds()).empty());
  tap(*alert()->buttons()[0]);
  EXPECT_EQ(ui::Alert::openCount(), 0);
  EXPECT_EQ(scoreText(), "score: 0/0");
  EXPECT_EQ(game->count, 0u);
  EXPECT_EQ(game->bar.sumTitle->text(), "round 0");
  EXPECT_EQ(timeText(), "00:10");
  EXPECT_EQ(game->state(), GameFrame::State::Running);
  game->win();
  run(1.6);
  game->win();
  run(1.6);
  ASSERT_TRUE(alert());
  tap(*alert()->buttons()[1]);
  EXPECT_EQ(game->state(), GameFrame::State::Idle);
  run(30);
  EXPECT_EQ(scoreText(), "score: 2/2");
  EXPECT_EQ(ui::Alert::openCount(), 0);
}

// Stopped is final, in every state and by every stop member: nothing under way starts a round,
// plays a sound or asks the question afterwards, and a question on show goes with its game.
TEST_F(GameFrameTest, StoppedIsFinal) {
  enum class At { Running, Won, Pause, Question };
  enum class By { Removed, StopTimers, StopSound, Dispose };
  for (At at : {At::Running, At::Won, At::Pause, At::Question})
    for (By by : {By::Removed, By::StopTimers, By::StopSound, By::Dispose}) {
      SCOPED_TRACE(testing::Message() << "state " << int(at) << " stop " << int(by));
      start(1 + (at != At::Question));
      if (at == At::Won) game->win();
      if (at == At::Pause) run(10.2);
      if (at == At::Question) {
        game->win();
        run(1.2);
        ASSERT_TRUE(alert());
      }
      const int setups = game->setups, tries = game->tries;
      const std::string score = scoreText();
      sounds();
      switch (by) {
        case By::Removed: game->removed = true; break;
        case By::StopTimers: game->stopTimers(); break;
        case By::StopSound: game->stopSound(); break;
        case By::Dispose: game->removeFromParent(true); break;
      }
      EXPECT_EQ(game->state(), GameFrame::State::Stopped);
      if (by != By::Removed) {
        EXPECT_EQ(ui::Alert::openCount(), 0);
      }
      if (by != By::Dispose) tap(*game->bar.listenAgain);
      timersOnly(60);
      framesOnly(60);
      run(1);
      EXPECT_EQ(game->setups, setups);
      EXPECT_EQ(game->tries, tries);
      EXPECT_EQ(scoreText(), score);
      EXPECT_TRUE(played(sounds()).empty());
      game->removeFromParent(true);
      EXPECT_EQ(ui::Alert::openCount(), 0);
      engine->stage().removeChildren(true);  // an alert left behind would stay on the stage
      host = std::make_shared<eng::Container>();
      engine->stage().addChild(host);
    }
}

// No rounds: no round is set up, nothing plays, no question; the clock shows "00:10" and stands.
TEST_F(GameFrameTest, NoRoundsNoQuestion) {
  start(0);
  EXPECT_EQ(game->setups, 0);
  run(15);
  EXPECT_EQ(game->state(), GameFrame::State::Built);
  EXPECT_EQ(timeText(), "00:10");
  EXPECT_FALSE(game->bar.listenAgain->visible());
  EXPECT_FALSE(alert());
  EXPECT_TRUE(played(sounds()).empty());
}
