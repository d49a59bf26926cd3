/*
 * Turns touch coordinates and times into a position along one axis. press() remembers where the
 * touch and the position were, move() drags relative to that once the slop is passed, and
 * release() derives a speed from the recent samples. If that is high enough, advance() carries the
 * throw on per frame until it slows down or reaches an end.
 */
#include "ui/scroller.h"

#include <cmath>

#include "ui/control.h"

namespace ui {

namespace {
// Moves older than this do not count toward the release speed.
constexpr double kVelocityWindowMs = 100;
// In position units per second; a throw neither starts nor goes on below this speed.
constexpr float kMinThrowSpeed = 20;
}  // namespace

void ScrollAxis::setRange(float viewport, float content) {
  max_ = std::max(0.f, content - viewport);
  pos_ = clampf(pos_, 0, max_);
}

void ScrollAxis::setPosition(float p) {
  pos_ = clampf(p, 0, max_);
  throwing_ = false;
  velocity_ = 0;
}

void ScrollAxis::stop() {
  throwing_ = false;
  velocity_ = 0;
}

void ScrollAxis::press(float coord, double ms) {
  pressed_ = true;
  dragging_ = false;
  // Touching content that is still moving catches it where it is.
  stop();
  pressCoord_ = coord;
  pressPos_ = pos_;
  samples_.clear();
  samples_.push_back({coord, ms});
}

bool ScrollAxis::move(float coord, double ms) {
  if (!pressed_) return false;
  samples_.push_back({coord, ms});
  while (samples_.size() > 2 && ms - samples_.front().ms > kVelocityWindowMs) samples_.pop_front();
  if (!dragging_ && std::fabs(coord - pressCoord_) > kSlop && max_ > 0) {
    dragging_ = true;
    // Start from here, so the content does not jump by the slop.
    pressCoord_ = coord;
    pressPos_ = pos_;
  }
  if (dragging_) pos_ = clampf(pressPos_ - (coord - pressCoord_), 0, max_);
  return dragging_;
}

void ScrollAxis::release(double ms) {
  if (!pressed_) return;
  pressed_ = false;
  if (!dragging_) return;
  dragging_ = false;
  velocity_ = 0;
  while (!samples_.empty() && ms - samples_.front().ms > kVelocityWindowMs) samples_.pop_front();
  if (samples_.size() >= 2) {
    const Sample& a = samples_.front();
    const Sample& b = samples_.back();
    const double dt = (b.ms - a.ms) / 1000.0;
    // The position runs against the finger: going from 300 to 200 in 50 ms gives 100 / 0.05 =
    // +2000 units per second.
    if (dt > 0) velocity_ = float(-(b.coord - a.coord) / dt);
  }
  throwing_ = std::fabs(velocity_) >= kMinThrowSpeed;
  if (!throwing_) velocity_ = 0;
}

void ScrollAxis::cancelTouch() {
  pressed_ = dragging_ = false;
  samples_.clear();
}

bool ScrollAxis::advance(double dt) {
  if (!throwing_) return false;
  const double keep = std::pow(kFriction, dt * 1000.0);
  // Distance of an exponentially slowing motion over dt.
  const double k = -std::log(kFriction) * 1000.0;
  // The integral of the decaying speed, so the distance does not depend on the frame rate. At 1000
  // units per second over 0.1 s, keep is about 0.819 and the distance about 90.6 instead of 100.
  const double dist = velocity_ * (1 - keep) / k;
  pos_ = float(pos_ + dist);
  velocity_ = float(velocity_ * keep);
  if (pos_ <= 0 || pos_ >= max_) {
    pos_ = clampf(pos_, 0, max_);
    stop();
  } else if (std::fabs(velocity_) < kMinThrowSpeed) {
    stop();
  }
  return throwing_;
}

}  // namespace ui
