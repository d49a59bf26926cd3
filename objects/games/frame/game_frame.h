#pragma once
// The frame the arcade games share. A game builds, when it is added to the stage, its
// background, the score bar (GameScoreBar), its own fixed pieces, its rounds, and then, last,
// the first round. The frame keeps the score (shots: rounds won; tries: every answer and every
// round lost on time), the round counter, the prompt sound of the round, the round clock where
// the row has a time text, the pause before the next round and the play-again question.
//
// The stop rule: once the player has stopped a game (its `removed` flag, stopTimers() or
// stopSound()), the game is stopped for good: nothing it still has under way (a flight, a
// delayed round, a timer, a sound) starts a round, plays a sound or asks the question, and a
// question on show goes. Disposal stops it too.
//
// The rounds run on two clocks: the round clock on the timer clock, the pauses and whatever
// moves on the frame clock.
#include <memory>
#include <string>

#include "engine/clock.h"
#include "engine/sound.h"
#include "objects/games/frame/game_row.h"
#include "objects/games/frame/game_score_bar.h"
#include "objects/games/frame/play_again_alert.h"
#include "objects/games/frame/round_clock.h"
#include "objects/player/slide_object.h"

namespace quorvel {

class GameFrame : public SlideObject, public ArcadeGame {
 public:
  enum class State {
    Built,    // on the stage, no round (yet, or none at all)
    Running,  // from the round setup until it is won or lost
    Won,      // after a right answer, while the game shows it
    Pause,    // between the end of a round and the next round or the question
    Ended,    // the question is shown
    Idle,     // after "No"
    Stopped,  // by the player; final
  };

  GameFrame(SlideValue value, const GameRow& row);
  const char* className() const override { return row_.className; }
  const GameRow& row() const { return row_; }

  int shots = 0, tries = 0;
  size_t count = 0;   // the round counter
  size_t rounds = 0;  // the number of rounds
  std::string currentSound;
  std::shared_ptr<eng::Image> background;
  GameScoreBar bar;
  std::unique_ptr<RoundClock> clock;  // where the row shows the time

  State state() const;
  bool stopped() const { return state() == State::Stopped; }
  // The play-again question, when shown.
  const PlayAgainAlert& question() const { return question_; }

  // The stop members (ArcadeGame): each stops the game for good.
  void stopTimers() override;
  void stopSound() override;

 protected:
  void onStageReady() override;
  void onDispose() override;

  // ---- hooks ----
  // The game's own fixed pieces, after the bar.
  virtual void prepareGame() {}
  // Reads the rounds; returns their number.
  virtual size_t readRounds() = 0;
  // Sets up round `count`: its options, prompt (startPrompt) and pieces. The frame then starts
  // the clock.
  virtual void setUpRound() = 0;
  // The game's own part of a stop (its own sounds and motions).
  virtual void onStopped() {}

  // ---- steps the games call ----
  // Stops the prompt of the last round and plays "media/sounds/" + sound ("" none).
  void startPrompt(const std::string& sound);
  // A right answer: the clock stops, a pending next round is cancelled, shots and tries rise,
  // the round counter rises; the round is won (the game shows it, then calls endCheck()).
  void countWin();
  // A wrong answer: tries rises.
  void countWrong();
  // A round lost (on time, or as the game decides): tries and the round counter rise, then
  // the end check.
  void roundLost();
  // After the end of a round: the next round after the row's pause, or the question.
  void endCheck();
  // Runs fn after the given seconds on the frame clock, unless the game is stopped by then.
  eng::CallPtr later(double seconds, std::function<void()> fn);

  float W = 0, H = 0, bgW = 0, bgH = 0;

 private:
  void startRound();
  void showQuestion();
  void answered(bool yes);
  void stopForGood();
  void onListen();

  const GameRow& row_;
  State state_ = State::Built;
  bool stopped_ = false;
  eng::ChannelPtr prompt_;
  eng::CallPtr next_;
  PlayAgainAlert question_;
};

}  // namespace quorvel
