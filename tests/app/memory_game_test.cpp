// The memory game on the real application: the deal, pairs and mismatches, the locked board,
// "show answers", "new game" in the middle of a turn-back and of "show answers", small slides,
// and disposal while turns and hides are pending.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>

#include "app/slide_types.h"
#include "engine/text.h"
#include "objects/games/memory/memory_game.h"
#include "tests/app/slide_fixture.h"
#include "ui/image_loader.h"
#include "ui/layout_group.h"

using namespace quorvel;

namespace {

const float W = 1280, H = 800;
const char* kWords[] = {"cat", "dog", "fish", "lion", "cow", "horse", "sheep", "duck", "chicken", "rabbit"};

std::string memory(size_t pairs) {
  std::string s = "<ch type=\"memory\">";
  for (size_t i = 0; i < pairs; i++) {
    const std::string k = kWords[i];
    s += "<pair><first id=\"" + k + "\" sound=\"" + k + ".mp3\">" + k + ".png</first><second id=\"" + k +
         "w\" sound=\"" + k + ".mp3\">" + k + "Word.png</second></pair>";
  }
  return s + "</ch>";
}

struct MemoryTest : slidetest::SlideTest {
  std::shared_ptr<MemoryGame> game;

  void build(const std::string& markup) {
    game = std::dynamic_pointer_cast<MemoryGame>(findSlideType("memory")->build(slide(markup)));
    ASSERT_TRUE(game);
    mount(game);
    run(0.6);  // the faces' half turn
    sounds();
  }
  Card& card(const std::string& id) {
    for (auto& c : game->cards)
      if (c->name() == id) return *c;
    ADD_FAILURE() << "no card " << id;
    return *game->cards.front();
  }
  // A card that is in play and is not `other` nor its partner.
  Card& stranger(const std::string& other) {
    for (auto& c : game->cards)
      if (c->state == Card::State::InPlay && !MemoryGame::matches(c->name(), other) && c->name() != other) return *c;
    ADD_FAILURE() << "no stranger";
    return *game->cards.front();
  }
  std::string tries() const { return game->triesTitle->text(); }
  static bool up(const Card& c) { return std::fabs(c.rotationY() - std::numbers::pi_v<float>) < 1e-3f && c.faceShown(); }
  static bool down(const Card& c) { return std::fabs(c.rotationY()) < 1e-3f && !c.faceShown(); }
};

}  // namespace

TEST_F(MemoryTest, TheDeal) {
  build(memory(10));
  ASSERT_EQ(game->cards.size(), 16u);
  std::set<std::string> ids;
  for (auto& c : game->cards) ids.insert(c->name());
  EXPECT_EQ(ids.size(), 16u);
  for (auto& id : ids)  // eight whole pairs
    if (id.back() != 'w') {
      EXPECT_TRUE(ids.count(id + "w")) << id;
    }
  const float side = H * 5.8f / 6;
  slidetest::expectRect(game->boardBG->bounds(game.get()), W / 2 - side * 2 / 3, (H - side) / 2, side, side);
  const eng::Rect first = game->cards.front()->bounds(game.get());
  EXPECT_NEAR(first.w, side / 5, 0.5);
  EXPECT_NEAR(first.y, (H - side) / 2 + side / 15 + side / 25, 0.5);
  const eng::Rect last = game->cards.back()->bounds(game.get());
  EXPECT_NEAR(last.x - first.x, 3 * (side / 5 + side / 25), 0.5);  // four columns
  EXPECT_NEAR(last.y - first.y, 3 * (side / 5 + side / 25), 0.5);  // four rows
  slidetest::expectRect(game->newGameButton->bounds(game.get()), W * 3 / 4, H / 4, W / 8, W / 32);
  slidetest::expectRect(game->showAnswersButton->bounds(game.get()), W * 3 / 4, H / 4 + W / 16, W / 8, W / 32);
  slidetest::expectRect(game->triesBG->bounds(game.get()), W * 3 / 4, H / 4 + W / 8, W / 8, W / 32);
  EXPECT_EQ(tries(), "عدد المحاولات : 0");
  EXPECT_EQ(game->triesTitle->format().size, std::ceil(W / 70));
  EXPECT_EQ(game->triesTitle->format().color, 0x354242u);
  for (auto& c : game->cards) EXPECT_TRUE(down(*c)) << c->name();
  EXPECT_TRUE(game->cards.front()->face->isLoaded());
}

// A pair stays face up and the board takes taps at once; the picture speaks, the written word
// does not.
TEST_F(MemoryTest, APairStaysUp) {
  build(memory(8));
  tap(card("cat"));
  EXPECT_EQ(played(sounds()), std::vector<std::string>{"media/sounds/cat.mp3"});
  EXPECT_EQ(card("cat").state, Card::State::Waiting);
  tap(card("cat"));  // face up: no tap
  EXPECT_EQ(tries(), "عدد المحاولات : 0");
  tap(card("catw"));
  EXPECT_TRUE(played(sounds()).empty());
  EXPECT_EQ(tries(), "عدد المحاولات : 1");
  EXPECT_FALSE(game->locked());
  tap(card("dogw"));  // still turning, yet the board is open
  EXPECT_EQ(card("dogw").state, Card::State::Waiting);
  run(1.5);
  EXPECT_TRUE(up(card("cat")));
  EXPECT_TRUE(up(card("catw")));
  EXPECT_EQ(card("cat").state, Card::State::Matched);
}

// Two cards that do not match wait 0.7 s, turn back over 0.5 s, and only then is the board
// open again. Two cards of the same id do not match.
TEST_F(MemoryTest, AMismatchTurnsBack) {
  build(memory(8));
  EXPECT_FALSE(MemoryGame::matches("cat", "cat"));
  EXPECT_TRUE(MemoryGame::matches("catw", "cat"));
  tap(card("cat"));
  const double t0 = now;
  tap(card("dog"));
  EXPECT_EQ(tries(), "عدد المحاولات : 1");
  EXPECT_TRUE(game->locked());
  tap(card("fish"));
  EXPECT_EQ(card("fish").state, Card::State::InPlay);
  while (now < t0 + 0.65) frame();
  EXPECT_TRUE(up(card("dog")));
  while (now < t0 + 1.1) frame();
  EXPECT_TRUE(game->locked());
  EXPECT_LT(card("dog").rotationY(), std::numbers::pi_v<float>);
  while (now < t0 + 1.3) frame();
  EXPECT_TRUE(down(card("cat")));
  EXPECT_TRUE(down(card("dog")));
  EXPECT_FALSE(game->locked());
  EXPECT_EQ(card("cat").state, Card::State::InPlay);
  tap(card("cat"));
  EXPECT_EQ(card("cat").state, Card::State::Waiting);
}

// "show answers" turns only the cards in play, leaves pairs and the waiting card up, locks the
// board for 3 s; a second tap changes nothing. The next tap completes the waiting attempt.
TEST_F(MemoryTest, ShowAnswers) {
  build(memory(8));
  tap(card("cat"));
  tap(card("catw"));
  tap(card("dog"));
  const double t0 = now;
  tap(*game->showAnswersButton);
  run(0.6);
  for (auto& c : game->cards) EXPECT_TRUE(up(*c)) << c->name();
  tap(*game->showAnswersButton);
  tap(card("dogw"));
  EXPECT_EQ(tries(), "عدد المحاولات : 1");
  while (now < t0 + 2.45) frame();
  EXPECT_TRUE(up(card("fish")));
  while (now < t0 + 3.05) frame();
  EXPECT_FALSE(game->locked());
  for (auto& c : game->cards)
    if (c->state == Card::State::InPlay) EXPECT_TRUE(down(*c)) << c->name();
  EXPECT_TRUE(up(card("cat")));
  EXPECT_TRUE(up(card("dog")));
  tap(card("dogw"));
  EXPECT_EQ(tries(), "عدد المحاولات : 2");
  EXPECT_EQ(card("dog").state, Card::State::Matched);
}

// "new game" during a turn-back and during "show answers": a fresh, open board with every card
// face down; what the old board had pending acts on nothing.
TEST_F(MemoryTest, NewGameMidTurn) {
  build(memory(10));
  for (int during = 0; during < 2; during++) {
    SCOPED_TRACE(during ? "show answers" : "turn-back");
    Card& a = *game->cards.front();
    tap(a);
    tap(stranger(a.name()));
    if (during) {
      run(1.5);
      tap(*game->showAnswersButton);
    }
    run(0.3);
    auto old = game->cards;
    tap(*game->newGameButton);
    EXPECT_EQ(tries(), "عدد المحاولات : 0");
    EXPECT_FALSE(game->locked());
    EXPECT_FALSE(game->firstTouch);
    ASSERT_EQ(game->cards.size(), 16u);
    for (auto& c : old) EXPECT_TRUE(c->isDisposed());
    run(3.5);
    for (auto& c : game->cards) EXPECT_TRUE(down(*c)) << c->name();
    tap(*game->cards.front());
    EXPECT_EQ(game->cards.front()->state, Card::State::Waiting);
    tap(*game->newGameButton);
  }
}

// Fewer than eight pairs deal what there is; none gives an empty board.
TEST_F(MemoryTest, SmallSlides) {
  for (size_t pairs : {0, 1, 3}) {
    SCOPED_TRACE(pairs);
    build(memory(pairs));
    EXPECT_EQ(game->cards.size(), 2 * pairs);
    tap(*game->showAnswersButton);
    tap(*game->newGameButton);
    EXPECT_EQ(game->cards.size(), 2 * pairs);
    game->removeFromParent(true);
  }
}

// Disposed while a turn-back, a hide and the cards' turns are pending: nothing runs after it.
TEST_F(MemoryTest, DisposedMidTurn) {
  build(memory(8));
  tap(card("cat"));
  tap(card("dog"));
  tap(*game->showAnswersButton);
  frame();
  sounds();
  game->removeFromParent(true);
  game.reset();
  run(4);
  EXPECT_TRUE(played(sounds()).empty());
}
