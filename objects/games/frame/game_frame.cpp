/*
 * Runs a game as a chain of rounds: startRound() calls the game's setUpRound(), the game reports
 * the result, and endCheck() leads to the next round or to the play-again question. A win is
 * counted first and the game calls endCheck() when it has shown it, while a lost round goes there
 * at once. One pending call, next_, covers both the pause between rounds and the wait before the
 * question. Every step that could carry the game on first asks stopped(), which makes a stop
 * final.
 */
#include "objects/games/frame/game_frame.h"

#include "engine/stage.h"
#include "objects/common/store_image.h"
#include "objects/common/touch_util.h"

namespace quorvel {

GameFrame::GameFrame(SlideValue value, const GameRow& row) : SlideObject(std::move(value)), row_(row) {}

GameFrame::State GameFrame::state() const {
  // The stop is derived on each call, so a `removed` flag set from outside counts at once, before
  // any stop member has run.
  if (stopped_ || removed || isDisposed()) return State::Stopped;
  return state_;
}

void GameFrame::onStageReady() {
  W = float(stage()->stageWidth());
  H = float(stage()->stageHeight());
  bgW = row_.bgWidth.of(W, H);
  bgH = row_.bgHeight.of(W, H);
  background = namedStoreImage(row_.background);
  background->setWidth(bgW);
  background->setHeight(bgH);
  addChild(background);
  bar.build(*this, row_, W, H, bgW, bgH);
  onTap(*bar.listenAgain, [this] { onListen(); });
  // shared_from_this() needs a game already owned by a shared_ptr, so the clock can't be made in
  // the constructor.
  if (row_.time.shown)
    clock = std::make_unique<RoundClock>(shared_from_this(), bar.timeTitle, [this] { roundLost(); });
  prepareGame();
  rounds = readRounds();
  count = 0;
  // With no rounds the state stays Built and neither a round nor the question follows.
  if (rounds > 0) startRound();
}

void GameFrame::startRound() {
  if (stopped()) return;
  state_ = State::Running;
  setUpRound();
  // The setup may itself have stopped the game, so this is asked again before the clock starts.
  if (clock && !stopped()) clock->start();
}

void GameFrame::startPrompt(const std::string& sound) {
  if (prompt_) prompt_->stop();
  prompt_.reset();
  currentSound = sound;
  if (stopped()) return;
  // A round without a prompt hides the button, since there would be nothing to replay.
  bar.listenAgain->setVisible(!currentSound.empty());
  if (!currentSound.empty()) prompt_ = eng::SoundSystem::current().play("media/sounds/" + currentSound);
}

void GameFrame::onListen() {
  if (stopped() || currentSound.empty()) return;
  // Ends the running prompt first, so repeated taps do not overlap.
  if (prompt_) prompt_->stop();
  prompt_ = eng::SoundSystem::current().play("media/sounds/" + currentSound);
}

void GameFrame::countWin() {
  if (clock) clock->stop();
  if (next_) next_->cancel();
  next_.reset();
  shots++;
  tries++;
  bar.setScore(shots, tries);
  // A win and then a lost round give shots 1, tries 2 and count 2; a wrong answer would raise
  // tries alone.
  count++;
  state_ = State::Won;
}

void GameFrame::countWrong() {
  tries++;
  bar.setScore(shots, tries);
}

void GameFrame::roundLost() {
  if (stopped()) return;
  tries++;
  bar.setScore(shots, tries);
  count++;
  endCheck();
}

void GameFrame::endCheck() {
  if (stopped()) return;
  state_ = State::Pause;
  // At most one step may be pending: a leftover call would start a second round.
  if (next_) next_->cancel();
  next_.reset();
  // count already includes the round just ended: with 3 rounds, count 2 leads to the last round
  // and count 3 to the question.
  if (count < rounds) {
    if (row_.nextRoundDelay > 0) next_ = later(row_.nextRoundDelay, [this] { startRound(); });
    else startRound();
  } else if (row_.questionDelay > 0) {
    next_ = later(row_.questionDelay, [this] { showQuestion(); });
  } else {
    showQuestion();
  }
}

eng::CallPtr GameFrame::later(double seconds, std::function<void()> fn) {
  return delayedCall(seconds, [this, fn = std::move(fn)] {
    // Tested when the call fires, not when it is made, so a stop during the wait also holds back
    // calls that nobody cancels.
    if (!stopped()) fn();
  });
}

void GameFrame::showQuestion() {
  if (stopped()) return;
  state_ = State::Ended;
  // A weak pointer, so the question does not keep the game alive and an answer after its end is
  // dropped.
  std::weak_ptr<eng::Node> weak = weak_from_this();
  question_.show(row_, W, H, [weak](bool yes) {
    auto self = std::static_pointer_cast<GameFrame>(weak.lock());
    if (self) self->answered(yes);
  });
}

void GameFrame::answered(bool yes) {
  if (stopped()) return;
  if (!yes) {
    // The score stays on show, and no further round is started from here.
    state_ = State::Idle;
    return;
  }
  // Starts over with the rounds already read; readRounds() is not called again.
  count = 0;
  shots = tries = 0;
  bar.setScore(shots, tries);
  startRound();
}

void GameFrame::stopForGood() {
  // Tests the flag and not stopped(): that is already true once the game is removed or disposed,
  // and the cleanup below would be skipped.
  if (stopped_) return;
  // Set before the cleanup, so that whatever onStopped() or the closing question calls finds the
  // game stopped, and a second stop returns at once.
  stopped_ = true;
  if (clock) clock->stop();
  if (next_) next_->cancel();
  next_.reset();
  if (prompt_) prompt_->stop();
  prompt_.reset();
  question_.close();
  onStopped();
}

void GameFrame::stopTimers() { stopForGood(); }
void GameFrame::stopSound() { stopForGood(); }

void GameFrame::onDispose() {
  stopForGood();
  SlideObject::onDispose();
}

}  // namespace quorvel
