/*
 * Builds a frame with a picture area once the stage size can be read, then loads each requested
 * picture and slides it in. A request made before that is kept and replayed at the end of the
 * build, because the resting place of the slide is not yet known.
 */
#include "objects/activities/vocab/tv.h"

#include "engine/clock.h"
#include "objects/player/player_widgets.h"
#include "ui/image_loader.h"

namespace quorvel {

TV::TV() : picture_(ui::ImageLoader::make()) { picture_->setName("tvPicture"); }

void TV::onAddedToStage() {
  // Being added to the stage again must not add a second frame.
  if (built_) return;
  built_ = true;
  const float w = stageW();
  const float fw = w / 3, fh = fw / 1.3f;
  frame_ = storeImage("tv");
  frame_->setName("tvFrame");
  frame_->setWidth(fw);
  frame_->setHeight(fh);
  addChild(frame_);
  // The picture area lies on the frame's screen.
  const float pw = fw * 3 / 4;
  picture_->setBoxSize(pw, pw / 1.5f);
  restX_ = fw / 8;
  picture_->setPosition(restX_, fh / 10);
  addChild(picture_);
  if (pending_) {
    pending_ = false;
    show(pendingImage_);
  }
}

void TV::show(const std::string& image) {
  if (isDisposed()) return;
  if (!built_) {
    pending_ = true;
    // A later early call overwrites this one, so only the last picture asked for is shown.
    pendingImage_ = image;
    return;
  }
  picture_->setSource(image.empty() ? "" : "media/images/" + image);
  slideIn();
}

void TV::slideIn() {
  // A show during a slide-in starts it again from the left.
  picture_->removeTweens();
  picture_->setX(kSlideFrom);
  picture_->tween(kSlideTime, eng::Ease::Linear)->to(eng::Tween::Prop::X, restX_);
}

}  // namespace quorvel
