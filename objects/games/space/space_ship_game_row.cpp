/*
 * Fills the two constant settings rows that the game constructors hand to GameFrame, each built
 * once by a lambda called on the spot.
 */
#include "objects/games/space/space_ship_game.h"

namespace quorvel {

// How these games differ from the game frame.
namespace rows {

const GameRow SpaceShipGame = [] {
  GameRow r;
  r.className = "SpaceShipGame";
  r.background = "spaceShipGameBG";
  r.score = {true, "JF Font", {1.f / 30, 0}};
  r.nextRoundDelay = 1;
  r.questionDelay = 1;
  r.question.height = {0, 1.f / 3};
  r.question.messageSize = {1.f / 50, 0};
  return r;
}();

const GameRow SpaceShipGameNew = [] {
  // A copy of the row above, so the background and both delays carry over. Keep this definition
  // second: globals of one file are initialised in order.
  GameRow r = SpaceShipGame;
  r.className = "SpaceShipGameNew";
  r.score = {true, "Sans Font", {1.f / 30, 0}};
  r.question.height = {0, 1.f / 2.5f};
  r.question.messageSize = {0, 1.f / 16};
  r.question.buttonFont = "Sans Font";
  r.question.buttonSize = {0, 1.f / 18};
  r.question.buttonColor = 0x000000;
  r.question.buttonGap = {0, 0.05f};
  return r;
}();

}  // namespace rows

}  // namespace quorvel
