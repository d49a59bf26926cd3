#include "objects/games/rocket/rocket_game.h"

namespace quorvel {

// How this game differs from the game frame.
namespace rows {

const GameRow RocketGameNew = [] {
  GameRow r;
  r.className = "RocketGameNew";
  r.background = "rocketGameBG";
  r.bgWidth = {1 - 1.f / 14, 0};
  r.bgHeight = {0, 1 - 1.f / 6};
  r.score = {true, "Sans Font", {1.f / 36, 0}};
  r.time = {true, "Sans Font", {1.f / 36, 0}};
  r.nextRoundDelay = 0.5;
  r.question.messageSize = {1.f / 26, 0};
  return r;
}();

}  // namespace rows

}  // namespace quorvel
