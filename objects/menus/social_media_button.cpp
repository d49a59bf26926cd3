/*
 * Builds the icon and its caption once, the icon scaled to a twentieth of the stage height and the
 * caption placed from its scaled width.
 */
#include "objects/menus/social_media_button.h"

#include <cmath>

#include "engine/text.h"
#include "objects/player/player_widgets.h"

namespace quorvel {

SocialMediaButton::SocialMediaButton(std::string icon, std::string caption, std::string font)
    : icon_(std::move(icon)), caption_(std::move(caption)), font_(std::move(font)) {}

void SocialMediaButton::onAddedToStage() {
  if (iconPic_) return;
  const float w = stageW(), h = stageH();
  const float iconH = 0.05f * h;
  iconPic_ = namedStoreImage(icon_);
  if (iconPic_->height() > 0) iconPic_->setScale(iconH / iconPic_->height());
  addChild(iconPic_);

  eng::TextFormat f;
  f.font = font_;
  // Rounded up to a whole size: a stage 1024 wide gives 18.432, so 19.
  f.size = std::ceil(0.018f * w);
  f.color = 0x000000;
  f.hAlign = eng::HAlign::Left;
  f.vAlign = eng::VAlign::Center;  // beside the middle of the icon
  f.autoSize = eng::TextAutoSize::Width;
  // The box is as high as the icon, which lets the centred text line up with its middle; the width
  // starts at 0 and grows with the caption.
  text_ = eng::Text::make(0, iconH, caption_, f);
  text_->setX(1.1f * iconPic_->width());
  addChild(text_);
}

}  // namespace quorvel
