/*
 * Builds a card's background and text when it reaches the stage, because the font size comes from
 * the stage width.
 */
#include "objects/activities/gap/op_text_mcq.h"

#include <cmath>

#include "app/start_point.h"
#include "engine/stage.h"
#include "objects/activities/frame/op_text.h"

namespace quorvel {

GapCard::GapCard(std::string image, std::string t, float w, float h, float devider, float strokeThick, Fit fit)
    : image_(std::move(image)), t_(std::move(t)), w_(w), h_(h), divisor_(devider), stroke_(strokeThick), fit_(fit) {}

void GapCard::onAddedToStage() {
  // Being added to a stage again must not add a second background and text.
  if (built_) return;
  built_ = true;
  const float W = float(stage()->stageWidth());
  addCardBackground(*this, image_, w_, h_, stroke_);
  eng::TextFormat f;
  f.font = StartPoint::COMIC_SANS_FONT;
  // A stage 1000 wide with divisor 26 gives size 39.
  f.size = std::ceil(W / divisor_);
  f.color = 0x000000;
  f.hAlign = eng::HAlign::Center;
  f.wordWrap = fit_ == Fit::WrapOneOrThreeCentred;
  f.autoSize = eng::TextAutoSize::Height;
  text_ = eng::Text::make(w_, 0, t_, f);
  float y = 0;
  // The height is known only once the text is made: 40 high on a card of 100 starts at 30.
  if (fit_ == Fit::OneLineCentred) y = (h_ - text_->height()) / 2;
  if (fit_ == Fit::WrapOneOrThreeCentred && (text_->numLines() == 1 || text_->numLines() == 3))
    y = (h_ - text_->height()) / 2;
  text_->setY(std::round(y));
  addChild(text_);
}

}  // namespace quorvel
