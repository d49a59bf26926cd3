#pragma once
// The objectives button of a slide: a small button in the bottom-left corner that grows the
// slide's objectives picture out of its top-right corner, and shrinks it again at the next tap
// anywhere on the slide. A host adds it directly to itself at the end of its build, so that it
// lies over the host's content; the next tap is heard by the host (every touch on a visible
// child reaches it) and also acts on what it hit, so a tap on an item both closes the picture
// and counts for the item.
#include <memory>
#include <string>

#include "app/lesson_content.h"
#include "engine/clock.h"
#include "engine/event.h"
#include "engine/node.h"
#include "ui/image_loader.h"

namespace quorvel {

class ObjectivesPopup : public eng::Container {
 public:
  // The slide's objectives picture: the `image` attribute of its <objective> child ("" none).
  static std::string pictureOf(const pugi::xml_node& ch);
  // The piece for a slide, or null when the slide has no objectives picture.
  static std::shared_ptr<ObjectivesPopup> forSlide(const pugi::xml_node& ch);

  // picture: the file name under media/images/.
  explicit ObjectivesPopup(std::string picture);
  const char* className() const override { return "ObjectivesPopup"; }
  void onAddedToStage() override;

  std::shared_ptr<eng::Image> objButton;
  std::shared_ptr<ui::ImageLoader> objImage;

  // The button's tap: grows the picture, and arms the host after a moment.
  void onObjectives();
  // Makes the host listen for the tap that closes the picture.
  void toRmove();
  // The host's tap: shrinks the picture and arms the button again.
  void onSkipObjectives();

  // The button listens; the host listens.
  bool buttonArmed() const { return buttonListener_ != 0; }
  bool hostArmed() const { return hostListener_ != 0; }

 private:
  void armButton();
  void scalePicture(float to, double seconds, eng::Ease ease);
  void onDispose() override;

  std::string picture_;
  bool built_ = false;
  eng::ListenerId buttonListener_ = 0, hostListener_ = 0;
  std::weak_ptr<eng::Node> host_;  // the parent that listens
};

}  // namespace quorvel
