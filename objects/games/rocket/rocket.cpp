/*
 * Builds the rocket's picture and label when it is first added to the stage, and lights or clears
 * a particle exhaust on request. The sizes come from the scaled picture, so the label and the
 * exhaust are placed in proportion to it.
 */
#include "objects/games/rocket/rocket.h"

#include <cmath>

#include "app/start_point.h"
#include "engine/stage.h"
#include "objects/common/store_image.h"

namespace quorvel {

void Rocket::onAddedToStage() {
  Container::onAddedToStage();
  if (built_) return;
  built_ = true;
  const float W = float(stage()->stageWidth());
  picture_ = namedStoreImage("rocket");
  // One factor for both axes keeps the proportions: at W = 1200 a picture 400 wide gets the scale
  // 0.5.
  if (picture_->width() > 0) picture_->setScale(W / 6 / picture_->width());
  addChild(picture_);
  const float w = rocketWidth(), h = rocketHeight();
  eng::TextFormat f;
  f.font = "Sans Font";
  f.size = std::ceil(W / 48);
  f.color = 0xFFFFFF;
  f.italic = true;
  f.hAlign = eng::HAlign::Center;
  f.vAlign = eng::VAlign::Center;
  text_ = eng::Text::make(w, h / 3, label_, f);
  text_->setName("label");
  text_->setY(0.7f * h);
  text_->setTouchable(false);
  addChild(text_);
}

// Zero until the rocket has been on the stage, so add it before placing it by its size.
float Rocket::rocketHeight() const { return picture_ ? picture_->height() : 0; }
float Rocket::rocketWidth() const { return picture_ ? picture_->width() : 0; }

void Rocket::launch() {
  // A rocket lights once: stop keeps exhaust_, and a later launch returns here.
  if (exhaust_ || !StartPoint::assets) return;
  exhaust_ = eng::ParticleSystem::fromStore(*StartPoint::assets, "rocketParticle", "rocketTexture");
  if (!exhaust_) return;
  exhaust_->setName("exhaust");
  exhaust_->setTouchable(false);
  exhaust_->setEmitterPosition(rocketWidth() / 2, 1.35f * rocketHeight());
  // Behind the picture, so that the flame comes out from under the rocket.
  addChildAt(exhaust_, 0);
  exhaust_->start();
}

void Rocket::stop() {
  if (exhaust_) exhaust_->stop(true);
}

}  // namespace quorvel
