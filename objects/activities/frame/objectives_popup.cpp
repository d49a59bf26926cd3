/*
 * Two listeners take turns. A tap on the button grows the picture and takes the button's listener
 * off; half a second later the parent gets a touch listener, and the next touch that begins on it
 * shrinks the picture and arms the button again. An id of 0 stands for "not listening", and the
 * arming steps test it before they register. The children are made on the first arrival at a
 * stage, because their sizes come from the stage.
 */
#include "objects/activities/frame/objectives_popup.h"

#include "app/start_point.h"
#include "engine/stage.h"
#include "engine/touch.h"
#include "objects/activities/frame/activity_frame.h"
#include "objects/common/store_image.h"
#include "objects/common/touch_util.h"

namespace quorvel {

std::string ObjectivesPopup::pictureOf(const pugi::xml_node& ch) {
  return attrOf(ch.child("objective"), "image");
}

std::shared_ptr<ObjectivesPopup> ObjectivesPopup::forSlide(const pugi::xml_node& ch) {
  const std::string picture = pictureOf(ch);
  if (picture.empty()) return nullptr;
  return std::make_shared<ObjectivesPopup>(picture);
}

ObjectivesPopup::ObjectivesPopup(std::string picture) : picture_(std::move(picture)) {
  setName("objectives");
}

void ObjectivesPopup::onAddedToStage() {
  if (built_) return;
  built_ = true;
  const float W = float(stage()->stageWidth()), H = float(stage()->stageHeight());
  objButton = namedStoreImage("objectivesButton");
  // A width of zero would divide by zero. A button 256 wide on a stage of 1024 gets scale 0.5, and
  // the positions below use the size after this scaling.
  if (objButton->width() > 0) objButton->setScale(W / 8 / objButton->width());
  objButton->setPosition(0, H - objButton->height());
  addChild(objButton);

  // Grows up and to the right from its bottom-left corner, which sits on the button's
  // top-right corner.
  objImage = ui::ImageLoader::make();
  objImage->setName("objImage");
  objImage->setBoxSize(W / 2, W / 6);
  objImage->setSource(mediaPicturePath(picture_));
  // W / 6 is the box's unscaled height, so the pivot is its bottom edge.
  objImage->setPivot(0, W / 6);
  objImage->setPosition(objButton->width(), H - objButton->height());
  objImage->setScale(0);
  addChild(objImage);
  armButton();
}

void ObjectivesPopup::armButton() {
  // The listener lives with the button, this piece's own child.
  if (!buttonListener_) buttonListener_ = onTap(*objButton, [this] { onObjectives(); });
}

void ObjectivesPopup::scalePicture(float to, double seconds, eng::Ease ease) {
  // The new tween takes over from one still under way.
  objImage->removeTweens();
  objImage->tween(seconds, ease)->scaleTo(to);
}

void ObjectivesPopup::onObjectives() {
  scalePicture(1, 1, eng::Ease::EaseOutBack);
  objButton->off(buttonListener_);
  buttonListener_ = 0;
  // Until then nothing closes it: the tap that opened it must not close it again.
  delayedCall(0.5, [this] { toRmove(); });
}

void ObjectivesPopup::toRmove() {
  auto host = parent() ? parent()->weak_from_this().lock() : nullptr;
  // A second listener would overwrite the id of the first, which could then no longer be taken
  // off.
  if (!host || hostListener_) return;
  host_ = host;
  eng::Node* raw = host.get();
  // The host can outlive this piece, so its listener must not rely on a plain this.
  std::weak_ptr<eng::Node> weak = weak_from_this();
  hostListener_ = host->on(eng::kTouch, [weak, raw](eng::Event& e) {
    auto self = std::static_pointer_cast<ObjectivesPopup>(weak.lock());
    if (self && !self->isDisposed() && static_cast<eng::TouchEvent&>(e).getTouch(raw, eng::TouchPhase::Began))
      self->onSkipObjectives();
  });
}

void ObjectivesPopup::onSkipObjectives() {
  scalePicture(0, 0.5, eng::Ease::EaseOut);
  if (auto host = host_.lock()) host->off(hostListener_);
  hostListener_ = 0;
  armButton();
}

void ObjectivesPopup::onDispose() {
  // This listener sits on the parent and would not go away with this piece's children.
  if (auto host = host_.lock(); host && hostListener_) host->off(hostListener_);
  hostListener_ = 0;
}

}  // namespace quorvel
