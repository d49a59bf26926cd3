/*
 * Constructors here only store settings or do nothing, so a widget can be made before there is a
 * stage. The children come with the first onAddedToStage. Until then a label's glow can already be
 * switched, as it is a filter on the container itself.
 */
#pragma once
// Widgets of the lesson player and the menus: side-bar labels, the title box, the sun and the
// play/pause button of video slides.
#include <memory>
#include <string>

#include "engine/node.h"
#include "objects/common/store_image.h"

namespace eng {
class Text;
}

namespace quorvel {


class SideLabel : public eng::Container {
 public:
  SideLabel(std::string texture, std::string text) : texture_(std::move(texture)), text_(std::move(text)) {}
  const char* className() const override { return "SideLabel"; }
  void onAddedToStage() override;
  void glow();
  void unglow();
  // The filter is the only record of the glow, so another filter set on the label would count too.
  bool glowing() const { return filter() != nullptr; }

 private:
  std::string texture_, text_;
  bool built_ = false;
};

class TitleFrame : public eng::Container {
 public:
  explicit TitleFrame(int thickness = 5, uint32_t color = 0xFFFFFF, uint32_t bgColor = 0xFFCC66)
      : thickness_(thickness), color_(color), bgColor_(bgColor) {}
  const char* className() const override { return "TitleFrame"; }
  void onAddedToStage() override;

 private:
  int thickness_;
  uint32_t color_, bgColor_;
  bool built_ = false;
};

class TheSun : public eng::Container {
 public:
  const char* className() const override { return "TheSun"; }
  void onAddedToStage() override;

 private:
  bool built_ = false;
};

class PlayPauseButton : public eng::Container {
 public:
  const char* className() const override { return "PlayPauseButton"; }
  void onAddedToStage() override;
  // Both are null until the widget is first added to the stage, so check them before use.
  std::shared_ptr<eng::Image> play, pause;
};

}  // namespace quorvel
