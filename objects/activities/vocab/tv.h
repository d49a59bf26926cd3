#pragma once
// TV: the picture frame of the vocabulary lists and the picture dictionary. A frame picture with
// a picture area on its screen; each picture shown slides in from the left. Built in stage
// units when added to the stage; its owner scales and places it.
#include <memory>
#include <string>

#include "engine/node.h"

namespace ui {
class ImageLoader;
}

namespace quorvel {

class TV : public eng::Container {
 public:
  TV();
  const char* className() const override { return "TV"; }
  void onAddedToStage() override;

  // Shows media/images/<image> of the application folder (loaded in the background; a missing
  // file shows nothing) and slides the picture area in again from the left.
  void show(const std::string& image);

  const std::shared_ptr<eng::Image>& frame() const { return frame_; }
  const std::shared_ptr<ui::ImageLoader>& picture() const { return picture_; }
  // Where the picture area rests once it has slid in.
  float pictureX() const { return restX_; }

  // Distance in the TV's own units, and time in seconds, of the slide-in.
  static constexpr float kSlideFrom = -100;
  static constexpr double kSlideTime = 1.0;

 private:
  void slideIn();

  std::shared_ptr<eng::Image> frame_;
  std::shared_ptr<ui::ImageLoader> picture_;
  float restX_ = 0;
  bool built_ = false;
  bool pending_ = false;  // show() came before the TV was built
  std::string pendingImage_;
};

}  // namespace quorvel
