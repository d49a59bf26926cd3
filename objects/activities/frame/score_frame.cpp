/*
 * Draws a hollow box from four white bars, once, on the first arrival at a stage.
 */
#include "objects/activities/frame/score_frame.h"

#include "engine/stage.h"

namespace quorvel {

void ScoreFrame::onAddedToStage() {
  if (built_) return;
  built_ = true;
  const float W = float(stage()->stageWidth()), H = float(stage()->stageHeight());
  const float w = 0.16f * W, side = 0.08f * H;
  auto bar = [this](float x, float y, float bw, float bh) {
    auto q = eng::Quad::make(bw, bh, 0xFFFFFF);
    q->setPosition(x, y);
    addChild(q);
  };
  bar(0, 0, w, kThick);
  // The sides fit between the top and bottom bars: a stage 1000 high gives 80 + 2 * 5 = 90.
  bar(0, kThick, kThick, side);
  bar(w - kThick, kThick, kThick, side);
  bar(0, kThick + side, w, kThick);
}

}  // namespace quorvel
