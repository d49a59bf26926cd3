/*
 * Builds a pulsing heart with a number over it when first added to the stage, then runs the pulse
 * as a tween and the number from a one-second timer. stop ends both but leaves the nodes in place.
 */
#include "objects/games/puzzle/beating_heart.h"

#include <cmath>
#include <string>

#include "engine/engine.h"
#include "engine/text.h"
#include "objects/common/store_image.h"

namespace quorvel {

void BeatingHeart::onAddedToStage() {
  // The heart doubles as the mark that building is done, so adding the node again does not restart
  // the count.
  if (heart) return;
  heart = namedStoreImage("beatingHeart");
  if (heart->width() > 0) {
    heart->setWidth(stageH() / 20);
    heart->setScaleY(heart->scaleX());
  }
  heart->alignPivotCenter();
  heart->setPosition(0, 0);
  // Taken after sizing, as both the pulse and stop refer to it: a start of 0.2 swells to 0.3.
  startScale = heart->scaleX();
  addChild(heart);
  // Twelve runs of a second, every second one backwards: six beats, ending at the start size.
  heart->tween(1, eng::Ease::Linear)->scaleTo(startScale * 1.5f).repeat(12).reverse(true);

  const float w = heart->width(), h = w / 2;
  eng::TextFormat f;
  f.font = "JF Font";
  f.italic = true;
  f.size = std::ceil(stageW() / 100);
  f.color = 0x000000;
  f.hAlign = eng::HAlign::Center;
  f.vAlign = eng::VAlign::Center;
  number = eng::Text::make(w, h, std::to_string(kFrom), f);
  number->setName("heartNumber");
  number->setPosition(-w / 2, -h / 2);
  number->setTouchable(false);
  addChild(number);

  countdown = eng::Timer::create(self<eng::Node>(), 1000, kFrom);
  countdown->on("timer", [this](eng::Event&) {
    if (count_ > 0) number->setText(std::to_string(--count_));
  });
  countdown->start();
}

void BeatingHeart::stop() {
  if (!heart) return;
  // The tween goes first, or it could overwrite the restored scale.
  heart->removeTweens();
  heart->setScale(startScale);
  countdown->stop();
}

bool BeatingHeart::beating() const { return heart && eng::Engine::current().frames().hasTweens(heart.get()); }

}  // namespace quorvel
