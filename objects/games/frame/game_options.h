#pragma once
// The options of a round of a slide-data arcade game: what the game compares (`id`) and what
// the option shows (`label`).
#include <string>
#include <vector>

namespace quorvel {

struct GameOption {
  std::string id, label;
};

// The round's options shuffled, at most `shown` of them; with more, the right one (`rightId`)
// is always among those shown, in a random place.
std::vector<GameOption> shownOptions(const std::vector<GameOption>& ops, const std::string& rightId, size_t shown);

}  // namespace quorvel
