#include "objects/games/helicopter/helicopter_game.h"

namespace quorvel {

// How this game differs from the game frame.
namespace rows {

const GameRow HelicopterGame = [] {
  GameRow r;
  r.className = "HelicopterGame";
  r.background = "helicopterGameBG";
  r.score = {true, "ARIALBLACK Font", {1.f / 25, 0}};
  r.prompt = {true, "ARIALBLACK Font", {1.f / 20, 0}};
  r.time = {true, "ARIALBLACK Font", {1.f / 27, 0}};
  r.nextRoundDelay = 0;  // the next round starts at once
  r.question.height = {0, 1.f / 3};
  r.question.messageSize = {1.f / 50, 0};
  return r;
}();

}  // namespace rows

}  // namespace quorvel
