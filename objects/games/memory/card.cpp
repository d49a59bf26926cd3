/*
 * Builds a card with two sides and turns it about its vertical axis. A check on each frame shows
 * the side that faces the viewer, so cover and picture change places in mid-turn without the
 * turning methods having to time it.
 */
#include "objects/games/memory/card.h"

#include <numbers>

#include "engine/clock.h"
#include "objects/common/store_image.h"
#include "ui/image_loader.h"

namespace quorvel {

void Card::onAddedToStage() {
  if (cover) return;
  const float side = stageH() / 6;
  cover = namedStoreImage("cardFront");
  cover->setWidth(side);
  cover->setHeight(side);
  // Half a side back in both directions puts the middle on the origin, so the card turns in place.
  cover->setPosition(-side / 2, -side / 2);
  addChild(cover);
  layer = eng::Sprite3D::make();
  face = ui::ImageLoader::make();
  face->setName("cardPicture");
  face->setBoxSize(side, side);
  face->setPosition(-side / 2, -side / 2);
  face->setSource("media/images/" + img_);
  layer->addChild(face);
  addChild(layer);
  layer->tween(kTurn, eng::Ease::Linear)
      ->animate([l = layer.get()] { return l->rotationY(); }, [l = layer.get()](float v) { l->setRotationY(v); },
                std::numbers::pi_v<float>);
  showSide();
  onEnterFrame([this](double) { showSide(); });
}

void Card::showSide() {
  if (!cover) return;
  const bool front = isFrontFacing();
  cover->setVisible(front);
  layer->setVisible(!front);
}

bool Card::faceShown() const { return layer && layer->visible(); }

void Card::turnUp(std::function<void()> done) { turnTo(std::numbers::pi_v<float>, std::move(done)); }
void Card::turnDown(std::function<void()> done) { turnTo(0, std::move(done)); }

void Card::turnTo(float rotation, std::function<void()> done) {
  if (isDisposed()) return;
  // The earlier turn goes first, so two tweens never pull at the rotation; the new one sets off
  // from the angle reached.
  removeTweens();
  auto t = tween(kTurn, eng::Ease::Linear);
  t->animate([this] { return rotationY(); }, [this](float v) { setRotationY(v); }, rotation);
  if (done) t->onComplete(std::move(done));
}

}  // namespace quorvel
