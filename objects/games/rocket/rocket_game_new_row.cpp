#include "objects/games/rocket/rocket_game.h"

namespace quorvel {

// How this game differs from the game frame: no prompt text, the bar in "Sans Font", a larger
// question.
namespace rows {

const GameRow RocketGameNew = [] {
  GameRow r = rocketGames("RocketGameNew");
  r.score = {true, "Sans Font", {1.f / 36, 0}};
  r.time = {true, "Sans Font", {1.f / 36, 0}};
  r.question.messageSize = {1.f / 26, 0};
  return r;
}();

}  // namespace rows

}  // namespace quorvel
