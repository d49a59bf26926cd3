/*
 * Builds the helicopter from three pictures and loops its engine sound. Both facings exist from
 * the start and turning only swaps their visibility, so the bobbing of each runs on undisturbed.
 * The sound is a chain in which each completed play starts the next, until stopSound() breaks it.
 */
#include "objects/games/helicopter/helicopter.h"

#include "app/start_point.h"
#include "engine/clock.h"
#include "objects/common/store_image.h"

namespace quorvel {

void Helicopter::onAddedToStage() {
  // A picture already built means an earlier adding to the stage did the work.
  if (right) return;
  const float H = stageH();
  right = namedStoreImage("helicopterRight");
  setWidthKeepingAspect(*right, H / 4);
  left = namedStoreImage("helicopterLeft");
  setWidthKeepingAspect(*left, H / 4);
  left->setVisible(false);
  ladder = namedStoreImage("ropeLadder");
  if (ladder->height() > 0) {
    ladder->setHeight(bodyHeight() / 2);
    ladder->setScaleX(ladder->scaleY());
  }
  ladder->setPosition(bodyWidth() * 2 / 3, bodyHeight() * 5 / 6);
  ladder->setVisible(false);
  // The ladder goes in first and so lies behind the bodies, whose lowest sixth overlaps its top.
  for (auto& p : {ladder, right, left}) {
    addChild(p);
    bob(*p, H / 80);
  }
  playSound();
}

void Helicopter::bob(eng::Node& n, float by) {
  // Down over 2 s and up over 2 s, a million times: without end in practice.
  n.tween(2.0, eng::Ease::Linear)->to(eng::Tween::Prop::Y, n.y() + by).reverse(true).repeat(1000000);
}

float Helicopter::bodyWidth() const { return right ? right->width() : 0; }
float Helicopter::bodyHeight() const { return right ? right->height() : 0; }

void Helicopter::playSound() {
  if (isDisposed() || !eng::SoundSystem::exists()) return;
  // The earlier channel is stopped first, so a repeated call does not leave two engine loops
  // sounding together.
  if (engine_) engine_->stop();
  auto snd = StartPoint::assets ? StartPoint::assets->getSound("helicopterSound") : nullptr;
  engine_ = eng::SoundSystem::current().play(snd);
  // A stopped channel never completes, so stopping ends the loop.
  engine_->whenComplete(shared_from_this(), [this] { playSound(); });
}

void Helicopter::stopSound() {
  if (engine_) engine_->stop();
  engine_.reset();
}

void Helicopter::turnLeft() {
  left->setVisible(true);
  right->setVisible(false);
}

void Helicopter::turnRight() {
  right->setVisible(true);
  left->setVisible(false);
}

void Helicopter::dropLadder() { ladder->setVisible(true); }
void Helicopter::hideLadder() { ladder->setVisible(false); }

void Helicopter::onDispose() { stopSound(); }

}  // namespace quorvel
