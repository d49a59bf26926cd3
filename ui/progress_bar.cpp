/*
 * Shows a value within a range as a track node with a fill node stretched over its left part. The
 * setters record state and mark the layout stale, and setValue() also lays out at once.
 * layoutContent() builds whichever node is missing before sizing both, so changing a skin only has
 * to drop the old node.
 */
#include "ui/progress_bar.h"

#include <algorithm>

#include "ui/skin.h"

namespace ui {

ProgressBar::ProgressBar() : trackSkin_(theme().progressTrack), fillSkin_(theme().progressFill) {}

void ProgressBar::setRange(float min, float max) {
  min_ = min;
  max_ = max;
  // The ends may come reversed, so they are ordered for the clamp. ratio() copes too: from 10 to
  // 0, a value of 7 gives (7 - 10) / (0 - 10) = 0.3.
  value_ = clampf(value_, std::min(min_, max_), std::max(min_, max_));
  invalidate();
}

void ProgressBar::setValue(float v) {
  v = clampf(v, std::min(min_, max_), std::max(min_, max_));
  if (v == value_) return;
  value_ = v;
  invalidate();
  validate();
}

float ProgressBar::ratio() const {
  // An empty range would divide by zero; it shows as an empty bar.
  if (max_ == min_) return 0;
  return clampf((value_ - min_) / (max_ - min_), 0, 1);
}

void ProgressBar::setTrackSkin(const Skin& s) {
  trackSkin_ = s;
  if (track_) track_->removeFromParent(true);
  track_.reset();
  invalidate();
}

void ProgressBar::setFillSkin(const Skin& s) {
  fillSkin_ = s;
  if (fill_) fill_->removeFromParent(true);
  fill_.reset();
  invalidate();
}

void ProgressBar::setPadding(float p) {
  padding_ = p;
  invalidate();
}

void ProgressBar::layoutContent() {
  const float w = boxWidth() > 0 ? boxWidth() : 200, h = boxHeight() > 0 ? boxHeight() : 10;
  // The track gives the bar its size even when its skin is empty.
  if (!track_) {
    track_ = makeSkin(trackSkin_.none ? Skin::solid(0, 0) : trackSkin_, w, h);
    addChildAt(track_, 0);
  }
  resizeSkin(*track_, w, h);
  if (!fill_ && !fillSkin_.none) {
    fill_ = makeSkin(fillSkin_, 1, 1);
    addChild(fill_);
  }
  if (fill_) {
    const float fw = (w - 2 * padding_) * ratio();
    resizeSkin(*fill_, std::max(fw, 0.f), std::max(0.f, h - 2 * padding_));
    fill_->setPosition(padding_, padding_);
    // An empty fill draws nothing at all.
    fill_->setVisible(fw > 0);
  }
}

}  // namespace ui
