#include "objects/games/rocket/rocket_game.h"

namespace quorvel {

// How this game differs from the game frame.
namespace rows {

const GameRow RocketGame = [] {
  GameRow r = rocketGames("RocketGame");
  r.score = {true, "ARIALBLACK Font", {1.f / 25, 0}};
  r.prompt = {true, "ARIALBLACK Font", {1.f / 20, 0}};
  r.time = {true, "ARIALBLACK Font", {1.f / 28, 0}};
  r.question.messageSize = {1.f / 50, 0};
  return r;
}();

}  // namespace rows

}  // namespace quorvel
