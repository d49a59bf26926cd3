#pragma once
// The question at the end of an arcade game: "Do you want to play again?" with "Yes" and "No",
// a modal box centred above everything (nothing else takes taps while it is shown). Its game
// owns it: close() takes it away without an answer, and the game does so when it is stopped
// or disposed, so the question never outlives its game.
#include <functional>
#include <memory>
#include <string>

#include "objects/games/frame/game_row.h"
#include "ui/alert.h"

namespace quorvel {

class PlayAgainAlert {
 public:
  static constexpr const char* kMessage = "Do you want to play again?";
  static constexpr const char* kYes = "Yes";
  static constexpr const char* kNo = "No";

  // Shows the question on the stage; `answer` gets true for "Yes", false for "No".
  void show(const GameRow& row, float W, float H, std::function<void(bool yes)> answer);
  // Takes the question away unanswered (nothing when none is shown).
  void close();
  bool shown() const { return alert_ && !alert_->isClosed() && !alert_->isDisposed(); }
  const ui::AlertPtr& alert() const { return alert_; }

 private:
  ui::AlertPtr alert_;
};

}  // namespace quorvel
