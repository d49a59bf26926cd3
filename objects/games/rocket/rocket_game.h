#pragma once
// The rocket games. Each round shows a prompt and three rockets carrying answer options; the
// child taps the rocket with the right answer and it lifts off in its exhaust, within the
// round's ten seconds.
//
// RocketGame ("rocket") plays its slide's `launch` elements in document order: the prompt is
// the `main` text in the bar and the `sound`; the rocket named "1" (its `op` id) is right.
// RocketGameNew ("rocketNew") takes no slide: its rounds are the unit word pool's, the prompt
// is the target word's sound alone, and the rocket named with the target word is right.
//
// While a won rocket flies, the other rockets' taps count as wrong; in the pause after a round
// and once the game has ended, no rocket is judged, so a round is never skipped or counted
// twice.
#include <memory>
#include <string>
#include <vector>

#include "objects/games/frame/game_frame.h"
#include "objects/games/frame/game_options.h"
#include "objects/games/frame/unit_word_pool.h"
#include "objects/games/rocket/rocket.h"

namespace quorvel {

namespace rows {
extern const GameRow RocketGame, RocketGameNew;
// What both rocket games' rows hold: the background, the round clock, the pause between rounds.
GameRow rocketGames(const char* className);
}

class RocketGame : public GameFrame {
 public:
  // An option: what the game compares (the rocket's name) and what the rocket shows.
  using Option = GameOption;
  static constexpr size_t kRockets = 3;

  explicit RocketGame(SlideValue x) : RocketGame(std::move(x), rows::RocketGame) {}

  std::vector<std::shared_ptr<Rocket>> rockets;  // the rockets of the round
  std::vector<Option> options;                   // the round's options, in display order
  eng::ChannelPtr launchSound;

  // The shake of a wrong answer: up by a sixth of its height over 0.5 s, back over 0.5 s.
  void shakeIt(eng::Node& obj);

 protected:
  RocketGame(SlideValue x, const GameRow& row) : GameFrame(std::move(x), row) {}
  size_t readRounds() override;
  void setUpRound() override;
  void onStopped() override;

  // The round's options, its prompt text and sound, and whether a rocket is right.
  virtual std::vector<Option> roundOptions();
  virtual std::string roundPrompt() const;
  virtual std::string roundSound() const;
  virtual bool isRight(const Rocket& r) const { return r.name() == "1"; }

 private:
  struct Launch {
    std::string main, sound;
    std::vector<Option> ops;
  };
  struct Shake {
    std::weak_ptr<eng::Node> node;
    float baseY;
    eng::TweenPtr tween;
  };
  void prepareRockets();
  void onRocketTap(Rocket& r);
  void fly(Rocket& r);

  std::vector<Launch> launches_;
  std::vector<Shake> shakes_;
};

class RocketGameNew : public RocketGame {
 public:
  RocketGameNew() : RocketGame(SlideValue{}, rows::RocketGameNew) {}
  UnitWordPool pool;

 protected:
  size_t readRounds() override;
  std::vector<Option> roundOptions() override;
  std::string roundPrompt() const override { return ""; }
  std::string roundSound() const override { return pool.target(count).sound; }
  bool isRight(const Rocket& r) const override { return r.name() == pool.target(count).word; }
};

}  // namespace quorvel
