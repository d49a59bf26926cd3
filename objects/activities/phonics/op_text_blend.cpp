/*
 * Draws one unit as text over a card background, in a size the caller chooses beforehand with
 * sizeFor. Construction only stores the values; the children are made once the card is on a stage,
 * since the font size comes from the stage width.
 */
#include "objects/activities/phonics/op_text_blend.h"

#include <cmath>

#include "app/start_point.h"
#include "engine/stage.h"
#include "objects/activities/frame/op_text.h"

namespace quorvel {

OpTextBlend::OpTextBlend(std::string image, std::string t, float w, float h)
    : image_(std::move(image)), t_(std::move(t)), w_(w), h_(h) {}

void OpTextBlend::sizeFor(size_t characters, float gh, float& w, float& h) {
  static constexpr float kWidthDivisor[] = {1, 2.4f, 1.7f, 1.2f};
  if (characters == 1) {
    w = h = gh;
    return;
  }
  // One character has returned above, so entry 0 is never used. With gh at 120, two characters
  // give 50 by 40 and four give 100 by 40.
  const size_t i = characters >= 2 && characters <= 4 ? characters - 1 : 3;
  w = gh / kWidthDivisor[i];
  h = gh / 3;
}

void OpTextBlend::onAddedToStage() {
  // A card that is taken off and added again keeps its first children instead of getting a second
  // set.
  if (built_) return;
  built_ = true;
  const float W = float(stage()->stageWidth());
  addCardBackground(*this, image_, w_, h_, 0);
  eng::TextFormat f;
  f.font = StartPoint::COMIC_SANS_FONT;
  f.size = std::ceil(W * 0.045f);
  f.color = 0x000000;
  f.italic = true;
  f.hAlign = eng::HAlign::Center;
  f.wordWrap = true;
  f.lineSpacing = 2;
  f.autoSize = eng::TextAutoSize::Height;
  title = eng::Text::make(w_, 0, t_, f);
  const float y = title->numLines() <= 1 ? (h_ - title->height()) / 2 : h_ / 8;
  title->setY(std::round(y));
  addChild(title);
}

}  // namespace quorvel
