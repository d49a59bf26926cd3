#pragma once
// A screen of three picture techniques: a picture dragged onto a target, where it snaps into
// place; pictures clipped to their squares; and the middle ninth of a picture cut into a 3 x 3
// grid, shown at the stage's top-left corner once that picture has loaded. No buttons, no sound.
#include <memory>

#include "engine/node.h"
#include "engine/touch.h"

namespace ui {
class ImageLoader;
}

namespace quorvel {

class DemoScreen : public eng::Container {
 public:
  const char* className() const override { return "DemoScreen"; }
  void onAddedToStage() override;

  // Where the draggable picture's centre rests until it has snapped.
  static constexpr float kHomeX = 300, kHomeY = 300;

 private:
  std::shared_ptr<ui::ImageLoader> square(const char* file, float side);
  void onDrag(eng::TouchEvent& e);
  void loadSlice();

  bool built_ = false;
  std::shared_ptr<ui::ImageLoader> target_, drag_;
};

}  // namespace quorvel
