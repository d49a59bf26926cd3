/*
 * Draws a random cut of the options and patches it afterwards when the right one fell outside.
 */
#include "objects/games/frame/game_options.h"

#include "objects/activities/frame/draw_shuffle.h"

namespace quorvel {

std::vector<GameOption> shownOptions(const std::vector<GameOption>& ops, const std::string& rightId, size_t shown) {
  auto source = ops;  // the shuffle draws from a copy
  auto shuffled = drawShuffle(source);
  if (shuffled.size() <= shown) return shuffled;
  std::vector<GameOption> kept(shuffled.begin(), shuffled.begin() + long(shown));
  for (const auto& o : kept)
    if (o.id == rightId) return kept;
  for (size_t i = shown; i < shuffled.size(); i++)
    if (shuffled[i].id == rightId) {
      // With five options and three shown, a right one at index 4 takes over a random slot from 0
      // to 2.
      kept[drawIndex(drawRandom(), shown)] = shuffled[i];
      break;
    }
  return kept;
}

}  // namespace quorvel
