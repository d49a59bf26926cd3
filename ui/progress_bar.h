#pragma once
// A horizontal progress bar: a track and a fill from the left in proportion to the value.
#include <memory>

#include "ui/control.h"
#include "ui/theme.h"

namespace ui {

class ProgressBar : public Control {
 public:
  ProgressBar();
  static std::shared_ptr<ProgressBar> make() { return std::make_shared<ProgressBar>(); }
  const char* className() const override { return "ProgressBar"; }

  float minimum() const { return min_; }
  float maximum() const { return max_; }
  float value() const { return value_; }
  void setRange(float min, float max);
  void setValue(float v);  // clamped into the range
  // Fraction of the track that the fill covers, 0..1.
  float ratio() const;

  void setTrackSkin(const Skin& s);
  void setFillSkin(const Skin& s);
  // Inset of the fill within the track.
  void setPadding(float p);

 protected:
  void layoutContent() override;

 private:
  float min_ = 0, max_ = 1, value_ = 0, padding_ = 0;
  Skin trackSkin_, fillSkin_;
  eng::NodePtr track_, fill_;
};

using ProgressBarPtr = std::shared_ptr<ProgressBar>;

}  // namespace ui
