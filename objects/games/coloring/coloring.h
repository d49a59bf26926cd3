#pragma once
// The colouring page ("coloring"): a line drawing to colour in, a palette of 48 swatches, a
// guide showing the selected colour, an eraser and five brush sizes. Every moved report of a
// touch that began on the page paints one filled circle under the finger (circles are not
// joined; a tap paints nothing). The painting lies in one canvas texture over the picture, so
// it costs the same however long the child paints; the tools lie above it, so painting never
// hides or blocks a swatch, the guide or the eraser. No sound, no score, no event.
#include <cstdint>
#include <memory>
#include <vector>

#include "objects/player/slide_object.h"

namespace eng {
class Canvas;
class Quad;
}  // namespace eng
namespace ui {
class ImageLoader;
}

namespace quorvel {

class Coloring : public SlideObject {
 public:
  explicit Coloring(SlideValue x) : SlideObject(std::move(x)) {}
  const char* className() const override { return "Coloring"; }
  void describeExtra(std::string& out) const override;

  // The palette's first colours, the same in every build; the rest are drawn at random.
  static constexpr uint32_t kFixedColors[] = {0xFF0000, 0x008000, 0x0000FF, 0xFFFF00, 0x000000, 0x808000, 0x808080,
                                              0x800080, 0x00FFFF, 0xFF00FF, 0x00FF00, 0xC0C0C0, 0x800000};
  static constexpr int kSwatches = 48;
  struct Brush {
    float side, diameter;  // in stage units, whatever the screen
  };
  static constexpr Brush kBrushes[] = {{10, 5}, {15, 8}, {20, 15}, {30, 20}, {40, 28}};

  uint32_t selectedColor = 0xFF0000;
  float brushSize = 20;
  // Circles painted since the page was built or last erased.
  int circles() const { return circles_; }

  std::vector<std::shared_ptr<eng::Quad>> swatches, brushes;
  std::shared_ptr<eng::Quad> guide;
  std::shared_ptr<eng::Image> eraser;
  std::shared_ptr<ui::ImageLoader> picture;
  std::shared_ptr<eng::Canvas> canvas;

 protected:
  void onStageReady() override;

 private:
  void paintAt(eng::Vec2 canvasPoint);
  int circles_ = 0;
};

}  // namespace quorvel
