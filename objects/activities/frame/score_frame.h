#pragma once
// The white hollow box behind an activity's score text. It has no size until it is on the
// stage: it measures itself from the stage when added.
#include "engine/node.h"

namespace quorvel {

class ScoreFrame : public eng::Container {
 public:
  const char* className() const override { return "ScoreFrame"; }
  void onAddedToStage() override;

  static constexpr float kThick = 5;

 private:
  bool built_ = false;
};

}  // namespace quorvel
