// The helicopter rescue on the real application: the board and its pieces, the rescue chain,
// wrong tiles, rounds lost on time, the engine sound and its toggle, the question, and the
// player's teardown in the middle of a rescue, a red tile and the question.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/slide_types.h"
#include "app/start_point.h"
#include "engine/engine.h"
#include "objects/games/helicopter/helicopter_game.h"
#include "tests/app/slide_fixture.h"
#include "ui/alert.h"
#include "ui/layout_group.h"

using namespace quorvel;

namespace {

const float W = 1280, H = 800;

std::string rescue(const std::string& main, const std::string& sound, const std::string& op) {
  return "<rescue main=\"" + main + "\" sound=\"" + sound + "\"><op>" + op + "</op></rescue>";
}
// Three rounds on the number tiles: three, seven, one.
const std::string kNumbers = "<ch type=\"helicopter\">" + rescue("three", "three.mp3", "3") +
                             rescue("seven", "seven.mp3", "7") + rescue("one", "", "1") + "</ch>";

struct HelicopterTest : slidetest::SlideTest {
  std::shared_ptr<HelicopterGame> game;

  std::shared_ptr<HelicopterGame> build(const std::string& markup) {
    game = std::dynamic_pointer_cast<HelicopterGame>(findSlideType("helicopter")->build(slide(markup)));
    EXPECT_TRUE(game);
    mount(game);
    frame();
    return game;
  }
  NumCard& tile(const std::string& text) {
    for (auto& t : game->tiles)
      if (t->text() == text) return *t;
    ADD_FAILURE() << "no tile " << text;
    return *game->tiles.front();
  }
  std::string score() const { return game->bar.scoreTitle->text(); }
  std::string time() const { return game->bar.timeTitle->text(); }
  std::shared_ptr<ui::Alert> alert() const { return game->question().alert(); }
  eng::Rect at(const eng::Node& n) const { return n.bounds(game.get()); }
  // Frames until `seconds` after the moment t0 (of the fixture's clock).
  void runTo(double t0, double seconds) {
    while (now < t0 + seconds - 1e-6) frame();
  }
  static size_t plays(const std::vector<std::string>& log, const std::string& file) {
    auto p = played(log);
    return size_t(std::count(p.begin(), p.end(), file));
  }
};

}  // namespace

TEST_F(HelicopterTest, BoardAndPieces) {
  struct Case {
    const char* q;
    size_t tiles;
    int n;
  };
  for (const Case c : {Case{nullptr, 10, 5}, Case{"az", 26, 8}, Case{"AZ", 10, 5}}) {
    SCOPED_TRACE(c.q ? c.q : "no q");
    build(std::string("<ch type=\"helicopter\"") + (c.q ? std::string(" q=\"") + c.q + "\"" : "") + ">" +
          rescue("x", "", "1") + "</ch>");
    ASSERT_EQ(game->tiles.size(), c.tiles);
    EXPECT_EQ(game->tiles.front()->text(), c.tiles == 26 ? "A" : "1");
    EXPECT_EQ(game->tiles.back()->text(), c.tiles == 26 ? "Z" : "10");
    const eng::Rect first = at(*game->tiles.front());
    EXPECT_NEAR(first.w, H / float(c.n), 0.01);
    EXPECT_NEAR(first.x, W / 2.8f, 0.5);
    EXPECT_NEAR(first.y, H / 8, 0.5);
    EXPECT_LE(at(*game->board).w, H * 5 / 6 + 0.5f);  // rows no wider than the board
    for (auto& t : game->tiles) EXPECT_LE(at(*t).y + at(*t).h, 0.9f * H);  // above the bar
    EXPECT_EQ(game->tiles.front()->title->font(), "BABYBLOCK Font");
    EXPECT_EQ(game->tiles.front()->title->size(), std::ceil(H / (2.5f * float(c.n))));
    EXPECT_NEAR(game->helicopter->x(), W / 40, 0.01);
    EXPECT_NEAR(game->helicopter->y(), H / 4, 0.01);
    EXPECT_NEAR(game->helicopter->bodyWidth(), H / 4, 0.5);
    EXPECT_NEAR(at(*game->soundPlayed).x, H / 20, 0.01);
    EXPECT_EQ(game->bar.timeTitle->font(), "ARIALBLACK Font");
    EXPECT_EQ(game->bar.timeTitle->size(), std::ceil(W / 27));
    EXPECT_EQ(game->bar.sumTitle->text(), "x");
    EXPECT_FALSE(game->bar.listenAgain->visible());  // no prompt sound
    game->removeFromParent(true);
  }
}

// A right tile starts the rescue: to the tile (2 s), the ladder and the climb (2 s), away out of
// sight (3 s), home (2 s), then the next round. Taps meanwhile reach no tile; listen-again
// still replays the prompt.
TEST_F(HelicopterTest, TheRescueChain) {
  build(kNumbers);
  EXPECT_EQ(game->currentSolution, "3");
  sounds();
  const eng::Rect t = at(tile("3"));
  const double t0 = now;  // the touch begins at once
  tap(tile("3"));
  EXPECT_EQ(score(), "score: 1/1");
  EXPECT_FALSE(game->board->touchable());
  EXPECT_TRUE(game->man->visible());
  EXPECT_NEAR(at(*game->man).y, t.y, 0.5);
  EXPECT_NEAR(at(*game->man).x + at(*game->man).w / 2, t.x + t.w / 2, 0.5);
  tap(tile("5"));  // the grid takes no taps
  EXPECT_EQ(score(), "score: 1/1");
  tap(*game->bar.listenAgain);
  EXPECT_EQ(plays(sounds(), "media/sounds/three.mp3"), 1u);

  const float hw = game->helicopter->bodyWidth(), hh = game->helicopter->bodyHeight();
  runTo(t0, 2.0);
  EXPECT_NEAR(game->helicopter->x(), t.x - hw * 3.5f / 8, 1);
  EXPECT_NEAR(game->helicopter->y(), t.y - hh, 1);
  EXPECT_TRUE(game->helicopter->ladder->visible());
  runTo(t0, 4.0);
  EXPECT_FALSE(game->man->visible());
  EXPECT_FALSE(game->helicopter->ladder->visible());
  EXPECT_TRUE(game->helicopter->left->visible());
  runTo(t0, 7.0);
  EXPECT_NEAR(game->helicopter->x(), -1.5f * hw, 12);  // within a frame of its flight
  runTo(t0, 7.15);
  EXPECT_TRUE(game->helicopter->right->visible());
  EXPECT_EQ(game->currentSolution, "3");  // still between rounds
  runTo(t0, 9.1);
  EXPECT_NEAR(game->helicopter->x(), game->homeX(), 0.5);
  EXPECT_NEAR(game->helicopter->y(), game->homeY(), 0.5);
  EXPECT_TRUE(game->board->touchable());
  EXPECT_EQ(game->currentSolution, "7");
  EXPECT_EQ(game->bar.sumTitle->text(), "seven");
  EXPECT_EQ(time(), "00:10");
  EXPECT_EQ(plays(sounds(), "media/sounds/seven.mp3"), 1u);
}

// A wrong tile turns red for a second and counts a try; the clock runs on. Two taps within a
// second: white again one second after the first. A wrong tap at 9 s, then the round is lost.
TEST_F(HelicopterTest, WrongTilesAndRoundsLostOnTime) {
  build(kNumbers);
  const double t0 = now;
  tap(tile("4"));
  EXPECT_TRUE(tile("4").red());
  EXPECT_EQ(score(), "score: 0/1");
  runTo(t0, 0.5);
  tap(tile("4"));
  runTo(t0, 0.9);
  EXPECT_TRUE(tile("4").red());
  runTo(t0, 1.1);
  EXPECT_FALSE(tile("4").red());  // one second after the first
  EXPECT_EQ(score(), "score: 0/2");
  run(9.0 - 1.2);
  tap(tile("9"));
  EXPECT_EQ(time(), "00:01");
  runUntil([&] { return game->currentSolution == "7"; }, 2);
  EXPECT_EQ(score(), "score: 0/4");  // three wrong taps and the round lost
  EXPECT_EQ(time(), "00:10");       // the next round at once
  EXPECT_NEAR(game->helicopter->x(), game->homeX(), 0.01);
}

TEST_F(HelicopterTest, TheEngineLoopsUntilSwitchedOffAndStaysOffAcrossYes) {
  build("<ch type=\"helicopter\">" + rescue("one", "", "1") + "</ch>");
  auto log = sounds();
  EXPECT_EQ(plays(log, "store:helicopterSound"), 1u) << testing::PrintToString(log);
  runUntil([&] { return plays(sounds(), "store:helicopterSound") > 0; }, 30);  // again at its end
  EXPECT_TRUE(game->helicopter->soundOn());
  tap(*game->soundPlayed);
  EXPECT_FALSE(game->helicopter->soundOn());
  EXPECT_FALSE(game->soundPlayed->visible());
  tap(tile("1"));
  runUntil([&] { return bool(alert()); }, 12);
  ASSERT_TRUE(alert());
  tap(*alert()->buttons()[0]);  // "Yes"
  EXPECT_EQ(score(), "score: 0/0");
  run(8);  // longer than the engine sound, shorter than the round
  EXPECT_EQ(plays(sounds(), "store:helicopterSound"), 0u);
  tap(*game->soundMuted);
  EXPECT_TRUE(game->soundPlayed->visible());
  EXPECT_EQ(plays(sounds(), "store:helicopterSound"), 1u);
}

// After "No" the tiles judge nothing: the game ends once.
TEST_F(HelicopterTest, TheQuestionAndNo) {
  build("<ch type=\"helicopter\">" + rescue("one", "", "1") + "</ch>");
  tap(tile("2"));
  tap(tile("1"));
  runUntil([&] { return bool(alert()); }, 12);
  ASSERT_TRUE(alert());
  EXPECT_EQ(alert()->messageLabel()->text(), "Do you want to play again?");
  EXPECT_EQ(score(), "score: 1/2");
  tap(*alert()->buttons()[1]);  // "No"
  EXPECT_EQ(game->state(), GameFrame::State::Idle);
  tap(tile("1"));
  tap(tile("2"));
  run(12);
  EXPECT_EQ(score(), "score: 1/2");
  EXPECT_EQ(ui::Alert::openCount(), 0);
  EXPECT_FALSE(game->man->visible());
}

TEST_F(HelicopterTest, RoundsThatCannotBeWonOrNoRoundsAtAll) {
  build("<ch type=\"helicopter\"/>");
  EXPECT_EQ(game->rounds, 0u);
  EXPECT_EQ(game->state(), GameFrame::State::Built);
  run(12);
  EXPECT_EQ(time(), "00:10");
  game->removeFromParent(true);
  // "c" (lower case) and "0" match no tile: each round ends on time.
  build("<ch type=\"helicopter\" q=\"az\">" + rescue("cat", "", "c") + rescue("zero", "", "0") + "</ch>");
  for (auto& t : game->tiles) tap(*t);
  EXPECT_EQ(game->shots, 0);
  runUntil([&] { return bool(alert()); }, 25);
  EXPECT_TRUE(alert());
  EXPECT_EQ(game->shots, 0);
}

// Torn down by the player (its row: timers, sound, removed from the screen and disposed) in the
// middle of a rescue, with a red tile, or with the question shown: nothing runs any more.
TEST_F(HelicopterTest, TeardownInTheMiddleLeavesNothingRunning) {
  enum class At { Rescue, RedTile, Question };
  for (At at : {At::Rescue, At::RedTile, At::Question}) {
    SCOPED_TRACE(int(at));
    build(kNumbers);
    switch (at) {
      case At::Rescue:
        tap(tile("3"));
        run(3);
        break;
      case At::RedTile: tap(tile("9")); break;
      case At::Question:
        for (const char* solution : {"3", "7", "1"}) {
          tap(tile(solution));
          runUntil([&] { return game->state() == GameFrame::State::Running || alert(); }, 12);
        }
        ASSERT_TRUE(alert());
        break;
    }
    std::weak_ptr<HelicopterGame> weak = game;
    auto tiles = game->tiles;
    const std::string before = score();
    sounds();
    const SlideType& row = *findSlideType("helicopter");
    EXPECT_TRUE(row.teardown.stopTimers && row.teardown.stopSound && row.teardown.dispose);
    EXPECT_EQ(row.placement, Placement::Screen);  // wholly inside the window
    tearDownGame(row, *game);
    EXPECT_TRUE(game->isDisposed());
    EXPECT_EQ(ui::Alert::openCount(), 0);
    engine->tickTimers(60);
    for (double t = 0; t < 60; t += kFrame) engine->tickFrame(kFrame);
    run(1);
    EXPECT_TRUE(played(sounds()).empty());
    EXPECT_EQ(score(), before);
    EXPECT_EQ(ui::Alert::openCount(), 0);
    game.reset();
    tiles.clear();
    EXPECT_TRUE(weak.expired());
    engine->stage().removeChildren(true);
    host = std::make_shared<eng::Container>();
    engine->stage().addChild(host);
  }
}
