/*
 * The button starts a fade and stops listening until a fade ends, so quick touches on it cannot
 * start several. Whether it shows or hides depends on the picture's visible flag, which stays set
 * during a fade out and is cleared at its end. The picture gets its own listener as soon as it
 * starts to appear. The button pulses from the start, rests when it opens the picture, and pulses
 * again once the picture is told to go.
 */
#include "objects/activities/frame/read_picture.h"

#include "engine/stage.h"
#include "engine/touch.h"
#include "objects/common/store_image.h"
#include "objects/common/touch_util.h"

namespace quorvel {

std::string ReadPicture::fileOf(const pugi::xml_node& ch) { return textOf(ch.child("image")); }

ReadPicture::ReadPicture(std::string source, float titleRow, float buttonY)
    : source_(std::move(source)), row_(titleRow), buttonY_(buttonY) {
  setName("readPicture");
}

void ReadPicture::onAddedToStage() {
  if (built_) return;
  built_ = true;
  const float W = float(stage()->stageWidth()), H = float(stage()->stageHeight());
  mainImage = ui::ImageLoader::make();
  mainImage->setName("mainImage");
  mainImage->setBoxSize(0.8f * W, 0.7f * H);
  mainImage->setPosition(0.1f * W, 0.2f * H);
  mainImage->setSource(source_);
  mainImage->setVisible(false);
  addChild(mainImage);

  readButton = namedStoreImage("readButton");
  const float texW = readButton->width(), texH = readButton->height();
  // The centre pivot makes the pulse swell evenly and lets the position below name the button's
  // centre.
  readButton->setPivot(texW / 2, texH / 2);
  // With a row of 100 and a texture 160 high the scale is 0.5, so the button fills 0.8 of the row.
  if (texH > 0) readButton->setScale(0.8f * row_ / texH);
  readButton->setPosition(0.8f * W, buttonY_ * row_);
  bscale = readButton->scaleX();
  addChild(readButton);
  armButton();
  tweenIt();
}

void ReadPicture::tweenIt() {
  // 1000 half-second swings, each back the other way: it rests by itself after 500 s.
  tweenButton = readButton->tween(0.5, eng::Ease::Linear);
  tweenButton->scaleTo(1.1f * bscale).repeat(1000).reverse(true);
}

void ReadPicture::onReadButton() {
  if (!mainImage->visible()) {
    mainImage->setVisible(true);
    mainImage->setAlpha(0);
    // Each pulse swings from the scale it finds, so the button is put back to its rest size before
    // the pulse is dropped.
    readButton->setScale(bscale);
    if (tweenButton) tweenButton->cancel();
    fadeImage(true);
    armPicture();
  } else {
    tweenIt();
    fadeImage(false);
  }
  disarmButton();  // until its fade has ended
}

void ReadPicture::escapeImage() {
  disarmPicture();
  tweenIt();
  fadeImage(false);
}

void ReadPicture::fadeImage(bool show) {
  mainImage->tween(1, eng::Ease::Linear)->fadeTo(show ? 1 : 0).onComplete([this, show] { fadeEnded(show); });
}

void ReadPicture::fadeEnded(bool shown) {
  // After escapeImage the button may still be armed; armButton then adds nothing.
  armButton();
  if (!shown) mainImage->setVisible(false);
}

void ReadPicture::armButton() {
  // The listeners live with the button and the picture, both this piece's own children.
  if (!buttonListener_) buttonListener_ = onTouchPhase(*readButton, eng::TouchPhase::Ended, [this] { onReadButton(); });
}

void ReadPicture::disarmButton() {
  readButton->off(buttonListener_);
  buttonListener_ = 0;
}

void ReadPicture::armPicture() {
  if (!pictureListener_) pictureListener_ = onTouchPhase(*mainImage, eng::TouchPhase::Ended, [this] { escapeImage(); });
}

void ReadPicture::disarmPicture() {
  mainImage->off(pictureListener_);
  pictureListener_ = 0;
}

}  // namespace quorvel
