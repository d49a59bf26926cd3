/*
 * Draws a square tile with its text, and flashes it red after a wrong tap by means of a one-shot
 * timer that restores the white.
 */
#include "objects/games/helicopter/num_card.h"

#include <cmath>

#include "engine/text.h"
#include "objects/common/store_image.h"

namespace quorvel {

void NumCard::onAddedToStage() {
  if (square_) return;
  const float H = stageH(), side = H / float(n_);
  square_ = eng::Quad::make(side, side, kWhite);
  addChild(square_);
  eng::TextFormat f;
  f.font = "BABYBLOCK Font";
  f.italic = true;
  f.size = std::ceil(H / (2.5f * float(n_)));
  f.color = 0x282828;
  f.hAlign = eng::HAlign::Center;
  title = eng::Text::make(side, side - side / 6, text_, f);
  title->setY(side / 6);
  title->setTouchable(false);
  addChild(title);
}

void NumCard::redize() {
  if (!square_ || isDisposed()) return;
  square_->setColor(kRed);
  auto timer = eng::Timer::create(shared_from_this(), kRedMs, 1);
  // The timer stores this handler, so a strong pointer in it would keep the timer alive for good.
  std::weak_ptr<eng::Timer> weak = timer;
  timer->on("timer", [this, weak](eng::Event&) {
    if (!isDisposed() && square_) square_->setColor(kWhite);
    // A timer that has fired leaves the list, so stopTimers() deals only with pending ones.
    std::erase_if(timers_, [&](const auto& t) { return t == weak.lock(); });
  });
  timer->start();
  timers_.push_back(timer);
}

bool NumCard::red() const { return square_ && square_->color() == kRed; }

void NumCard::stopTimers() {
  for (auto& t : timers_) t->stop();
  timers_.clear();
}

}  // namespace quorvel
