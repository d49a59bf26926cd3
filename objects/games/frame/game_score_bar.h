#pragma once
// The dark bar along the bottom of an arcade game: the score "score: shots/tries" in its right
// third, the listen-again button in its middle, and where the game's row asks for them, the
// prompt text in its left third and the time text at its left end.
#include <memory>
#include <string>

#include "engine/node.h"
#include "engine/text.h"
#include "objects/games/frame/game_row.h"

namespace quorvel {

class GameScoreBar {
 public:
  std::shared_ptr<eng::Quad> scoreBoard;
  std::shared_ptr<eng::Text> scoreTitle;
  std::shared_ptr<eng::Image> listenAgain;
  std::shared_ptr<eng::Text> sumTitle;   // null unless the row shows a prompt
  std::shared_ptr<eng::Text> timeTitle;  // null unless the row shows the time

  // Builds the pieces into `game`, along the bottom of a background of bgW x bgH.
  void build(eng::Container& game, const GameRow& row, float W, float H, float bgW, float bgH);
  void setScore(int shots, int tries);
  void setPrompt(const std::string& text);
  static std::string scoreText(int shots, int tries);
};

}  // namespace quorvel
