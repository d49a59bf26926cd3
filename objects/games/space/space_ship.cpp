/*
 * Builds the ship and the gun, each a scaled picture with a text, when they are first added to the
 * stage. The pictures' sizes drive the layout and are what the size methods report. The ship can
 * also carry one particle explosion, started by explode and cleared by stop.
 */
#include "objects/games/space/space_ship.h"

#include <cmath>

#include "app/start_point.h"
#include "engine/text.h"
#include "objects/common/store_image.h"

namespace quorvel {

void SpaceShip::onAddedToStage() {
  Container::onAddedToStage();
  if (picture_) return;
  const float W = stageW(), H = stageH();
  picture_ = namedStoreImage("spaceShip");
  setWidthKeepingAspect(*picture_, H / 2.5f);
  addChild(picture_);
  eng::TextFormat f;
  f.font = "Sans Font";
  f.italic = true;
  f.size = std::ceil(W / 32);
  f.color = 0xFFFFFF;
  f.hAlign = eng::HAlign::Center;
  f.wordWrap = true;
  auto text = eng::Text::make(shipWidth(), 0.7f * shipHeight(), label_, f);
  text->setName("label");
  // The label box runs from 0.2 to 0.9 of the ship's height: on a ship 300 high, from 60 to 270.
  text->setY(0.2f * shipHeight());
  text->setTouchable(false);
  addChild(text);
}

// Zero before the ship is built, so its owner must add it to the stage before using its size.
float SpaceShip::shipWidth() const { return picture_ ? picture_->width() : 0; }
float SpaceShip::shipHeight() const { return picture_ ? picture_->height() : 0; }

void SpaceShip::explode() {
  // explosion_ stays set after stop, so a ship explodes once.
  if (explosion_ || !StartPoint::assets) return;
  explosion_ = eng::ParticleSystem::fromStore(*StartPoint::assets, "spaceParticle", "spaceTexture");
  if (!explosion_) return;
  explosion_->setName("explosion");
  explosion_->setTouchable(false);
  explosion_->setEmitterPosition(shipWidth() / 2, shipHeight() / 2);
  addChild(explosion_);
  explosion_->start();
}

void SpaceShip::stop() {
  if (explosion_) explosion_->stop(true);
}

void SpaceGun::onAddedToStage() {
  Container::onAddedToStage();
  if (picture_) return;
  const float W = stageW(), H = stageH();
  picture_ = namedStoreImage("spaceGun");
  setWidthKeepingAspect(*picture_, W / 25);
  addChild(picture_);
  const float w = gunWidth(), h = gunHeight();
  // The label bar: twice the gun's width, a sixth of its height, along its bottom, centred.
  q = eng::Quad::make(2 * w, h / 6, 0x69D2E7);
  q->setName("gunLabel");
  // The bar reaches half a gun's width past either side: for a gun 40 wide it runs from -20 to 60.
  q->setPosition(-w / 2, h - h / 6);
  addChild(q);
  eng::TextFormat f;
  f.font = "JF Font";
  f.italic = true;
  f.size = std::ceil(H / 30);
  f.color = 0xFFFFFF;
  f.hAlign = eng::HAlign::Center;
  f.vAlign = eng::VAlign::Center;
  // title is null until the gun has been added to the stage; text for it can be set from then on.
  title = eng::Text::make(2 * w, h / 6, label_, f);
  title->setName("gunTitle");
  title->setPosition(-w / 2, h - h / 6);
  title->setTouchable(false);
  addChild(title);
}

// The picture's width alone, without the wider label bar, so centring by it centres the gun
// itself.
float SpaceGun::gunWidth() const { return picture_ ? picture_->width() : 0; }
float SpaceGun::gunHeight() const { return picture_ ? picture_->height() : 0; }

}  // namespace quorvel
