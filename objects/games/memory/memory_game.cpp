/*
 * Deals shuffled picture cards from the slide's pairs and judges the taps on them two at a time.
 * The background and the controls are built once in onStageReady; createBoard makes the deal,
 * there and again from newGame. A tap reaches onCard, which uses firstTouch and waiting_ to tell
 * the first card of an attempt from the second and then settles both cards' states. A mismatch and
 * a showing of the answers each set a flag that refuses taps until work scheduled on the board
 * clears it.
 */
#include "objects/games/memory/memory_game.h"

#include <cmath>

#include "app/lesson_content.h"
#include "engine/clock.h"
#include "engine/sound.h"
#include "engine/text.h"
#include "objects/activities/frame/draw_shuffle.h"
#include "objects/common/store_image.h"
#include "objects/common/touch_util.h"
#include "ui/layout_group.h"

namespace quorvel {

std::string MemoryGame::triesText(int n) { return "عدد المحاولات : " + std::to_string(n); }

void MemoryGame::onStageReady() {
  const float W = stageW(), H = stageH();
  auto bg = namedStoreImage("gameBG");
  bg->setWidth(W);
  bg->setHeight(H);
  addChild(bg);

  // The controls, one below the other, one control height apart.
  const float cw = W / 8, ch = cw / 4;
  newGameButton = namedStoreImage("newGameButton");
  showAnswersButton = namedStoreImage("showAnswersButton");
  triesBG = namedStoreImage("triesBG");
  float y = H / 4;
  for (auto& c : {newGameButton, showAnswersButton, triesBG}) {
    c->setWidth(cw);
    c->setHeight(ch);
    c->setPosition(W * 3 / 4, y);
    addChild(c);
    y += 2 * ch;
  }
  eng::TextFormat f;
  f.font = "JF Font";
  f.italic = true;
  f.size = std::ceil(W / 70);
  f.color = 0x354242;
  f.hAlign = eng::HAlign::Center;
  f.vAlign = eng::VAlign::Center;
  triesTitle = eng::Text::make(cw, ch, triesText(0), f);
  triesTitle->setName("triesTitle");
  triesTitle->setPosition(triesBG->x(), triesBG->y());
  triesTitle->setTouchable(false);
  addChild(triesTitle);
  onTap(*newGameButton, [this] { newGame(); });
  onTap(*showAnswersButton, [this] { showAnswers(); });
  createBoard();
}

void MemoryGame::createBoard() {
  const float W = stageW(), H = stageH();
  const float side = H * 5.8f / 6;
  // The white square is kept from deal to deal, because newGame removes board alone.
  if (!boardBG) {
    boardBG = eng::Quad::make(side, side, 0xFFFFFF);
    boardBG->setName("boardBG");
    boardBG->setPosition(W / 2 - side * 2 / 3, (H - side) / 2);
    addChild(boardBG);
  }
  const float gap = side / 25;
  board = ui::LayoutGroup::tiled(gap, 4);
  board->setName("board");
  board->setBoxWidth(side);
  board->setHorizontalAlign(eng::HAlign::Center);
  board->setPadding(side / 15 + gap, 0, 0, 0);
  board->setPosition(boardBG->x(), boardBG->y());
  addChild(board);

  // Eight pairs at random (all there are, when fewer), each as its first and its second card.
  std::vector<pugi::xml_node> pairs;
  for (auto p : xml().children("pair")) pairs.push_back(p);
  std::vector<Entry> entries;
  for (auto p : drawShuffle(pairs, kPairs))
    for (const char* part : {"first", "second"}) {
      auto c = p.child(part);
      entries.push_back({attrOf(c, "id"), textOf(c), attrOf(c, "sound")});
    }
  // Until here the two cards of a pair stand side by side; this second shuffle mixes them. Entry i
  // describes cards[i].
  imagesArray = drawShuffle(entries);
  cards.clear();
  for (const Entry& e : imagesArray) {
    auto card = std::make_shared<Card>(e.picture);
    // The id doubles as the node's name, which onCard compares and playSound looks up.
    card->setName(e.id);
    Card* raw = card.get();
    onTap(*card, [this, raw] { onCard(*raw); });
    board->addChild(card);
    // Four cards and three gaps fit the side: at side = 750 they take 4 * 150 + 3 * 30 = 690.
    card->setWidth(side / 5);
    card->setHeight(side / 5);
    cards.push_back(card);
  }
  board->validate();
  board->layout();
}

void MemoryGame::newGame() {
  // waiting_ points into the old deal, and the calls that would release the two locks go with the
  // old board. Without these resets the new board could stay locked.
  firstTouch = false;
  waiting_ = nullptr;
  attemptLock_ = showing_ = false;
  // The old board goes with everything it and its cards still had pending.
  if (board) board->removeFromParent(true);
  createBoard();
  triesCount = 0;
  triesTitle->setText(triesText(0));
}

void MemoryGame::onCard(Card& card) {
  // A second tap on the waiting card ends here, since its state is Waiting, so a card is not
  // compared with itself.
  if (locked() || card.state != Card::State::InPlay) return;
  if (!firstTouch) {
    firstTouch = true;
    waiting_ = &card;
    card.state = Card::State::Waiting;
    card.turnUp();
  } else {
    triesCount++;
    triesTitle->setText(triesText(triesCount));
    Card* first = waiting_;
    firstTouch = false;
    waiting_ = nullptr;
    card.turnUp();
    if (matches(first->name(), card.name())) {
      // Matched cards are out of play for the rest of the deal. The ids "cat" and "catw" match;
      // "cat" and "cat" do not.
      first->state = card.state = Card::State::Matched;
    } else {
      attemptLock_ = true;
      first->state = card.state = Card::State::Returning;
      auto a = first->self<Card>(), b = card.self<Card>();
      board->delayedCall(kMismatchWait, [this, a, b] {
        a->turnDown();
        // The lock is released from the second card's callback, so taps stay refused while the two
        // turn back.
        b->turnDown([this, a, b] {
          a->state = b->state = Card::State::InPlay;
          attemptLock_ = false;
        });
      });
    }
  }
  playSound(card);
}

void MemoryGame::playSound(const Card& card) {
  for (const Entry& e : imagesArray)
    if (e.id == card.name()) {
      if (e.picture.find("Word") == std::string::npos && !e.sound.empty())
        eng::SoundSystem::current().play("media/sounds/" + e.sound);
      return;
    }
}

void MemoryGame::showAnswers() {
  // A second tap while the answers show changes nothing: they hide on the first one's time.
  if (showing_ || !board) return;
  showing_ = true;
  // The states stay unchanged, so a card waiting for its partner is passed over here and in the
  // hiding, and the attempt goes on afterwards.
  for (auto& c : cards)
    if (c->state == Card::State::InPlay) c->turnUp();
  board->delayedCall(kShowFor, [this] {
    for (auto& c : cards)
      if (c->state == Card::State::InPlay) c->turnDown();
  });
  // Taps stay refused for 0.5 s after the cards start to turn back at 2.5 s.
  board->delayedCall(kShowLock, [this] { showing_ = false; });
}

}  // namespace quorvel
