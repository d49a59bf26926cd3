/*
 * Builds a card in layers on its first arrival at a stage: the background goes in first, so the
 * text lies above it. The font size is a fraction of the stage width, rounded up. The text is
 * measured after wrapping and only then centred in height.
 */
#include "objects/activities/frame/op_text.h"

#include <cmath>

#include "app/start_point.h"
#include "engine/filter.h"
#include "engine/stage.h"

namespace quorvel {

void addCardBackground(eng::Container& card, const std::string& image, float w, float h, float strokeThick) {
  if (!image.empty()) {
    // With no store set, the texture counts as not held.
    auto tex = StartPoint::assets ? StartPoint::assets->getTexture(image) : nullptr;
    if (tex) {
      auto img = eng::Image::make(tex);
      img->setWidth(w);
      img->setHeight(h);
      card.addChild(img);
      return;
    }
    // A texture the store does not hold: an empty place of the card's size.
    auto place = eng::Quad::make(w, h);
    place->setVisible(false);
    card.addChild(place);
    return;
  }
  card.addChild(eng::Quad::make(w, h, 0xFFFFFF));
  auto bar = [&](float x, float y, float bw, float bh) {
    auto q = eng::Quad::make(bw, bh, 0x000000);
    q->setPosition(x, y);
    card.addChild(q);
  };
  // The bars lie inside w x h and overlap at the corners: on a card 200 wide with stroke 5, the
  // right one covers 195 to 200.
  bar(0, 0, w, strokeThick);
  bar(0, h - strokeThick, w, strokeThick);
  bar(0, 0, strokeThick, h);
  bar(w - strokeThick, 0, strokeThick, h);
}

namespace {

std::shared_ptr<eng::Text> cardText(const std::string& t, float boxW, float size) {
  eng::TextFormat f;
  f.font = StartPoint::COMIC_SANS_FONT;
  f.size = size;
  f.color = 0x000000;
  f.italic = true;
  f.hAlign = eng::HAlign::Center;
  f.wordWrap = true;
  // The box starts with height 0 and grows with the wrapped lines.
  f.autoSize = eng::TextAutoSize::Height;
  return eng::Text::make(boxW, 0, t, f);
}

}  // namespace

OpText::OpText(std::string image, std::string t, float w, float h, float fontSizeDevider, bool marked,
               float strokeThick)
    : image_(std::move(image)), t_(std::move(t)), w_(w), h_(h), divisor_(fontSizeDevider), marked_(marked),
      stroke_(strokeThick) {}

void OpText::onAddedToStage() {
  if (built_) return;
  built_ = true;
  const float W = float(stage()->stageWidth());
  addCardBackground(*this, image_, w_, h_, stroke_);
  // Child 0 is the background, so the tint leaves the text black. A card without a texture name is
  // not tinted.
  if (marked_ && !image_.empty() && numChildren() > 0) childAt(0)->setFilter(eng::TintFilter::make(0x00FFFF, 0.7f));
  // A card 200 wide gets a text box of 184 with 8 left free on each side; a stage of 1024 with
  // divisor 36 gives size 29.
  text_ = cardText(t_, 0.92f * w_, std::ceil(W / divisor_));
  text_->setX(0.04f * w_);
  text_->setY((h_ - text_->height()) / 2);
  addChild(text_);
}

OpTextNew::OpTextNew(std::string image, std::string t, float w, float h, float strokeThick)
    : image_(std::move(image)), t_(std::move(t)), w_(w), h_(h), stroke_(strokeThick) {}

void OpTextNew::onAddedToStage() {
  if (built_) return;
  built_ = true;
  const float W = float(stage()->stageWidth());
  addCardBackground(*this, image_, w_, h_, stroke_);
  // The text box starts at the card's left edge, so its centre lies 0.05 w left of the card's.
  title = cardText(t_, 0.9f * w_, std::ceil(W / 28));
  title->setY((h_ - title->height()) / 2);
  addChild(title);
}

}  // namespace quorvel
