/*
 * Plays the rescue rounds: readRounds() loads them, prepareGame() builds the pieces, and
 * setUpRound() sets the text a right tap must match. onTile() either reddens the tile and counts a
 * miss, or counts the win and hands over to startRescue(). The sequence there calls endCheck() as
 * its last step, so the game moves on only when the helicopter is home. One man and one helicopter
 * serve all the rescues.
 */
#include "objects/games/helicopter/helicopter_game.h"

#include "app/lesson_content.h"
#include "objects/common/store_image.h"
#include "objects/common/touch_util.h"
#include "ui/layout_group.h"

namespace quorvel {

size_t HelicopterGame::readRounds() {
  rescues_.clear();
  for (auto r : xml().children("rescue")) rescues_.push_back({attrOf(r, "main"), attrOf(r, "sound"), childText(r, "op")});
  return rescues_.size();
}

void HelicopterGame::prepareGame() {
  // The sound toggle at the top left: "played" over "muted".
  const float side = bgH / 20;
  soundMuted = namedStoreImage("soundButtonMuted");
  soundPlayed = namedStoreImage("soundButtonPlayed");
  // The played icon is added last and covers the muted one. Hiding it uncovers the other and also
  // records that the sound is off.
  for (auto& icon : {soundMuted, soundPlayed}) {
    icon->setWidth(side);
    icon->setHeight(side);
    icon->setPosition(side, side);
    addChild(icon);
  }
  onTap(*soundPlayed, [this] {
    if (stopped() || !soundPlayed->visible()) return;
    helicopter->stopSound();
    soundPlayed->setVisible(false);
  });
  onTap(*soundMuted, [this] {
    if (stopped() || soundPlayed->visible()) return;
    helicopter->playSound();
    soundPlayed->setVisible(true);
  });
  prepareBoard();
  helicopter = std::make_shared<Helicopter>();
  helicopter->setName("helicopter");
  addChild(helicopter);
  helicopter->setPosition(homeX(), homeY());
}

void HelicopterGame::prepareBoard() {
  const bool letters = attrOf(xml(), "q") == "az";
  const int n = letters ? 8 : 5;
  board = ui::LayoutGroup::tiled(bgW / 300);
  board->setName("board");
  board->setMaxColumns(10);
  board->setBoxWidth(bgH * 5 / 6);
  board->setRowAlign(eng::VAlign::Center);
  board->setPosition(bgW / 2.8f, bgH / 8);
  for (int i = 0; i < (letters ? 26 : 10); i++) {
    auto tile = std::make_shared<NumCard>(letters ? std::string(1, char('A' + i)) : std::to_string(i + 1), n);
    tile->setName(tile->text());
    // The tile's own handler takes a raw pointer; a shared one would have the tile keep itself
    // alive.
    NumCard* raw = tile.get();
    onTap(*tile, [this, raw] { onTile(*raw); });
    board->addChild(tile);
    tiles.push_back(tile);
  }
  addChild(board);
  board->validate();
  man = namedStoreImage("rescuedMan");
  if (man->height() > 0) {
    man->setHeight(0.7f * stageH() / float(n));
    man->setScaleX(man->scaleY());
  }
  man->setVisible(false);
  man->setTouchable(false);
  addChild(man);
}

void HelicopterGame::setUpRound() {
  const Rescue& r = rescues_[count];
  currentSolution = r.op;
  bar.setPrompt(r.main);
  startPrompt(r.sound);
}

void HelicopterGame::onTile(NumCard& tile) {
  // Only the tiles of a running round count: a rescue under way, the question and the end
  // after "No" judge nothing, so a game ends once.
  if (state() != State::Running) return;
  if (tile.text() == currentSolution) {
    countWin();
    startRescue(tile);
  } else {
    tile.redize();
    countWrong();
  }
}

void HelicopterGame::startRescue(NumCard& tile) {
  // The board takes no taps until the last step of the sequence, so no second rescue starts over
  // this one.
  board->setTouchable(false);
  // Bounds in the game's own space, where the man and the helicopter are placed, not in the
  // board's.
  const eng::Rect t = tile.bounds(this);
  man->setPosition(t.x + (t.w - man->width()) / 2, t.y);
  man->setVisible(true);
  const float hw = helicopter->bodyWidth(), hh = helicopter->bodyHeight();
  rescue_ = eng::Sequence::create(shared_from_this());
  // With a body of 240 x 80 and a tile at 600,300 the helicopter stops at 495,220, its lower edge
  // level with the tile's top.
  rescue_->move(helicopter, kToTile, eng::Ease::Linear, [t, hw, hh](eng::Tween& tw) { tw.moveTo(t.x - hw * 3.5f / 8, t.y - hh); })
      .then([this] { helicopter->dropLadder(); })
      .move(man, kClimb, eng::Ease::Linear, [t, hh](eng::Tween& tw) { tw.to(eng::Tween::Prop::Y, t.y - hh / 2); })
      .then([this] {
        man->setVisible(false);
        helicopter->hideLadder();
        helicopter->turnLeft();
      })
      .move(helicopter, kAway, eng::Ease::Linear, [this, hw](eng::Tween& tw) { tw.moveTo(-1.5f * hw, bgH / 4); })
      .then([this] { helicopter->turnRight(); })
      .move(helicopter, kHome, eng::Ease::Linear, [this](eng::Tween& tw) { tw.moveTo(homeX(), homeY()); })
      .then([this] {
        if (stopped()) return;
        board->setTouchable(true);
        endCheck();
      });
  rescue_->start();
}

void HelicopterGame::onStopped() {
  // No sequence exists before the first right tap, hence the check.
  if (rescue_) rescue_->cancel();
  if (helicopter) helicopter->stopSound();
  for (auto& t : tiles) t->stopTimers();
}

}  // namespace quorvel
