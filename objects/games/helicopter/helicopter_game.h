#pragma once
// The helicopter rescue ("helicopter"): a grid of letter tiles ("A" to "Z", q="az") or number
// tiles ("1" to "10"); each `rescue` element is a round with a prompt text, a prompt sound and
// the text of the right tile (`op`). A right tap puts a little man on the tile and the
// helicopter fetches him: it flies to the tile (2 s), lowers its ladder while he climbs (2 s),
// flies off out of sight (3 s) and comes home (2 s); then the next round. A wrong tile turns
// red for a second. The engine sound loops through the game; the corner toggle switches it.
// Only a running round's tiles are judged: not during a rescue, under the question or after
// "No".
#include <memory>
#include <string>
#include <vector>

#include "engine/sequence.h"
#include "objects/games/frame/game_frame.h"
#include "objects/games/helicopter/helicopter.h"
#include "objects/games/helicopter/num_card.h"

namespace ui {
class LayoutGroup;
}

namespace quorvel {

namespace rows {
extern const GameRow HelicopterGame;
}

class HelicopterGame : public GameFrame {
 public:
  explicit HelicopterGame(SlideValue x) : GameFrame(std::move(x), rows::HelicopterGame) {}

  // Seconds of the four moves of a rescue.
  static constexpr double kToTile = 2, kClimb = 2, kAway = 3, kHome = 2;

  std::string currentSolution;
  std::vector<std::shared_ptr<NumCard>> tiles;
  std::shared_ptr<ui::LayoutGroup> board;
  std::shared_ptr<eng::Image> man;
  std::shared_ptr<Helicopter> helicopter;
  std::shared_ptr<eng::Image> soundPlayed, soundMuted;

  float homeX() const { return bgW / 40; }
  float homeY() const { return bgH / 4; }
  bool rescuing() const { return rescue_ && rescue_->running(); }

 protected:
  void prepareGame() override;
  size_t readRounds() override;
  void setUpRound() override;
  void onStopped() override;

 private:
  struct Rescue {
    std::string main, sound, op;
  };
  void prepareBoard();
  void onTile(NumCard& tile);
  void startRescue(NumCard& tile);

  std::vector<Rescue> rescues_;
  eng::SequencePtr rescue_;
};

}  // namespace quorvel
