/*
 * Runs a round's countdown on two timers that can both end it through lose(). running_ is the
 * gate: start() raises it, stop() lowers it, and a timer event that finds it down changes nothing.
 */
#include "objects/games/frame/round_clock.h"

namespace quorvel {

RoundClock::RoundClock(const std::shared_ptr<eng::Node>& owner, std::shared_ptr<eng::Text> timeText,
                       std::function<void()> onLost)
    : text_(std::move(timeText)), onLost_(std::move(onLost)) {
  round_ = eng::Timer::create(owner, kRoundMs, 0);
  tick_ = eng::Timer::create(owner, kTickMs, 0);
  // The timers fire only while their owner lives, and the owner holds this clock.
  round_->on("timer", [this](eng::Event&) { lose(); });
  tick_->on("timer", [this](eng::Event&) { onTick(); });
}

std::string RoundClock::timeText(int seconds) {
  if (seconds < 0) seconds = 0;
  return seconds >= 10 ? "00:" + std::to_string(seconds) : "00:0" + std::to_string(seconds);
}

void RoundClock::start() {
  // Reset first, so a restart in mid-round gets its full ten seconds.
  round_->reset();
  tick_->reset();
  secondsLeft_ = kSeconds;
  if (text_) text_->setText(timeText(secondsLeft_));
  running_ = true;
  round_->start();
  tick_->start();
}

void RoundClock::stop() {
  running_ = false;
  round_->stop();
  tick_->stop();
}

void RoundClock::onTick() {
  if (!running_) return;
  secondsLeft_--;
  if (text_) text_->setText(timeText(secondsLeft_));
  if (secondsLeft_ <= 0) lose();
}

void RoundClock::lose() {
  if (!running_) return;
  secondsLeft_ = 0;
  if (text_) text_->setText(timeText(0));
  // Stopped before the callback, so onLost_ may call start() without the new round being stopped
  // straight after.
  stop();
  if (onLost_) onLost_();
}

}  // namespace quorvel
