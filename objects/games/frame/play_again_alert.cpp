/*
 * Turns the row's shares into sizes for the alert, shows it and reduces the pressed button to a
 * yes or no. One alert is held at a time: show() closes the previous one before it builds the
 * next.
 */
#include "objects/games/frame/play_again_alert.h"

#include "app/start_point.h"

namespace quorvel {

void PlayAgainAlert::show(const GameRow& row, float W, float H, std::function<void(bool)> answer) {
  close();
  ui::AlertOptions o;
  o.height = row.question.height.of(W, H);
  // A header row of 30 stands hidden at the top; the picture fills the rest of the box.
  o.headerHeight = 30;
  o.showHeader = false;
  if (auto bg = StartPoint::assets ? StartPoint::assets->getTexture("alertBG") : nullptr) o.background = ui::Skin::image(bg);
  o.message.font = "JF Font";
  o.message.size = row.question.messageSize.of(W, H);
  o.message.color = 0xFFFFFF;
  o.message.hAlign = eng::HAlign::Center;
  o.message.vAlign = eng::VAlign::Center;
  o.message.wordWrap = true;
  // The row's button size, colour and gap count only when a caption font is named; otherwise the
  // alert's defaults stand.
  if (const auto& q = row.question; q.buttonFont) {
    eng::TextFormat caption;
    caption.font = q.buttonFont;
    caption.size = q.buttonSize.of(W, H);
    caption.color = q.buttonColor;
    caption.hAlign = eng::HAlign::Center;
    caption.vAlign = eng::VAlign::Center;
    o.buttonCaption = caption;
    o.buttonGap = q.buttonGap.of(W, H);
    o.buttonsFillRow = true;
  }
  alert_ = ui::Alert::show("", kMessage, {kYes, kNo},
                           [answer = std::move(answer)](int index, const std::string&) {
                             // The index follows the order of the button list above, so 0 is kYes.
                             if (answer) answer(index == 0);
                           },
                           o);
  alert_->setName("playAgain");
}

void PlayAgainAlert::close() {
  // An alert that is already disposed is not removed again, but the pointer is dropped either way.
  if (alert_ && !alert_->isDisposed()) alert_->removeFromParent(true);
  alert_.reset();
}

}  // namespace quorvel
