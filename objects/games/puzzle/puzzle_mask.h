#pragma once
// The mask over the hidden picture: 42 overlapping pieces of "buzzlePeice", each tinted a
// random colour, that vanish one at a time in random order over 10 s. Laid out over a
// stage-sized area; its owner scales it onto the picture. The clock is the mask's own and
// dies with it.
#include <memory>
#include <vector>

#include "engine/clock.h"
#include "engine/node.h"

namespace ui {
class LayoutGroup;
}

namespace quorvel {

class PuzzleMask : public eng::Container {
 public:
  static constexpr int kPieces = 42;
  static constexpr double kTickMs = 10000.0 / kPieces;

  const char* className() const override { return "PuzzleMask"; }
  void onAddedToStage() override;

  // Stops the clock and hides every piece still shown.
  void clearAll();
  int removed() const { return removed_; }
  int shown() const;

  std::vector<std::shared_ptr<eng::Image>> pieces;
  std::shared_ptr<eng::Timer> clock;

 private:
  std::shared_ptr<ui::LayoutGroup> flow_;
  std::vector<std::shared_ptr<eng::Image>> order_;
  int removed_ = 0;
};

}  // namespace quorvel
