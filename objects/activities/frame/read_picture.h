#pragma once
// The reading picture of a slide: a pulsing "read" button beside the title that fades a large
// picture in over the activity, and out again from the button or from the picture itself.
// Both act when a touch ends on them. A host adds it directly to itself as the last step of its
// build, so that the shown picture covers the host's items.
#include <memory>
#include <string>

#include "app/lesson_content.h"
#include "engine/clock.h"
#include "engine/event.h"
#include "engine/node.h"
#include "ui/image_loader.h"

namespace quorvel {

class ReadPicture : public eng::Container {
 public:
  // The slide's reading picture: the text of its first <image> child ("" none).
  static std::string fileOf(const pugi::xml_node& ch);

  // source: the picture's path as the host finds it; titleRow: the height of the host's title
  // row; buttonY: the button's centre as a share of that height.
  ReadPicture(std::string source, float titleRow, float buttonY);
  const char* className() const override { return "ReadPicture"; }
  void onAddedToStage() override;

  std::shared_ptr<ui::ImageLoader> mainImage;
  std::shared_ptr<eng::Image> readButton;
  float bscale = 1;                // the button's scale at rest
  eng::TweenPtr tweenButton;      // the pulse started last

  // Starts a pulse of the button (the one started before is left to run its course).
  void tweenIt();
  // A touch ended on the button: shows or hides the picture.
  void onReadButton();
  // A touch ended on the shown picture: hides it.
  void escapeImage();
  // Fades the picture in or out over a second.
  void fadeImage(bool show);

  bool buttonArmed() const { return buttonListener_ != 0; }
  bool pictureArmed() const { return pictureListener_ != 0; }

 private:
  void armButton();
  void disarmButton();
  void armPicture();
  void disarmPicture();
  void fadeEnded(bool shown);

  std::string source_;
  float row_, buttonY_;
  bool built_ = false;
  eng::ListenerId buttonListener_ = 0, pictureListener_ = 0;
};

}  // namespace quorvel
