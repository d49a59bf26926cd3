#pragma once
// The space-ship games. In each round three ships carrying answer options sink from the top of
// the screen (1 s into view, then 30 s to the bottom); the prompt is a picture in the box at
// the lower left or a text on the gun's label, with a sound. A tap on a ship moves the gun
// under it (0.3 s) and fires (0.3 s); a shot that lands on the right ship makes it explode, and
// the next round (or the question after the last) follows a second later. A round is lost when
// the ships reach the bottom.
//
// SpaceShipGame ("space") plays its slide's `attack` elements; the ship whose `op` id is "1" is
// right. SpaceShipGameNew ("spaceNew") plays the unit word pool: the prompt is the target
// word's picture and sound, and the ship named with the target word is right.
//
// A shot carries its ship and its round's target with it, so it is judged when it lands, also
// after the next round has begun (a wrong ship then still counts a try). The ships of a round
// that is settled (lost at the bottom, or the last round over) are never judged, so a game
// never skips a round or ends twice.
#include <memory>
#include <string>
#include <vector>

#include "engine/sequence.h"
#include "objects/games/frame/game_frame.h"
#include "objects/games/frame/game_options.h"
#include "objects/games/frame/unit_word_pool.h"
#include "objects/games/space/space_ship.h"

namespace ui {
class ImageLoader;
}

namespace quorvel {

namespace rows {
extern const GameRow SpaceShipGame, SpaceShipGameNew;
}

class SpaceShipGame : public GameFrame {
 public:
  static constexpr size_t kShips = 3;
  static constexpr double kEnter = 1, kSink = 30, kGunMove = 0.3, kBulletFlight = 0.3, kExplosion = 1;

  explicit SpaceShipGame(SlideValue x) : SpaceShipGame(std::move(x), rows::SpaceShipGame) {}

  std::vector<std::shared_ptr<SpaceShip>> ships;  // the ships of the round
  std::vector<GameOption> options;                // the round's options, in display order
  std::shared_ptr<SpaceGun> gun;
  std::shared_ptr<ui::ImageLoader> pictureBox;
  size_t shotsInFlight() const;

 protected:
  SpaceShipGame(SlideValue x, const GameRow& row) : GameFrame(std::move(x), row) {}
  void prepareGame() override;
  size_t readRounds() override;
  void setUpRound() override;
  void onStopped() override;

  // The round's options, its prompt (a picture file or a text) and sound, and the right
  // option's identity.
  virtual std::vector<GameOption> roundOptions();
  virtual std::string roundPrompt() const;
  virtual std::string roundSound() const;
  virtual std::string rightId() const { return "1"; }

 private:
  struct Attack {
    std::string main, sound;
    std::vector<GameOption> ops;
  };
  struct Shot {
    std::weak_ptr<SpaceShip> ship;
    std::string shipId, rightId;
    size_t round;
    eng::SequencePtr flight;
  };
  void prepareShips();
  void onShipTap(const std::shared_ptr<SpaceShip>& ship);
  void judge(const Shot& shot);
  void descentEnded(size_t round);
  void stopShips();
  bool roundOpen(size_t round) const;

  std::vector<Attack> attacks_;
  std::vector<Shot> shots_;
  std::vector<eng::SequencePtr> descents_;
  eng::CallPtr descentEnd_;
  std::vector<std::weak_ptr<SpaceShip>> hit_;  // ships already hit
  size_t round_ = 0;          // serial of the round on show (grows with every setup)
  bool roundSettled_ = false;  // the round on show was lost at the bottom or ended the game
  bool roundWon_ = false;
};

class SpaceShipGameNew : public SpaceShipGame {
 public:
  SpaceShipGameNew() : SpaceShipGame(SlideValue{}, rows::SpaceShipGameNew) {}
  UnitWordPool pool;

 protected:
  size_t readRounds() override;
  std::vector<GameOption> roundOptions() override;
  std::string roundPrompt() const override { return pool.target(count).image; }
  std::string roundSound() const override { return pool.target(count).sound; }
  std::string rightId() const override { return pool.target(count).word; }
};

}  // namespace quorvel
