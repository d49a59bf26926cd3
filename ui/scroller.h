#pragma once
// Scrolling along one axis: a position within [0, max], dragging that starts past a small
// slop, and a throw with momentum after a dragging release. Pure logic; the list and the
// scroll container feed it touch coordinates and frame times.
#include <deque>

namespace ui {

class ScrollAxis {
 public:
  // Content and viewport lengths; the position is clamped into the new range.
  void setRange(float viewport, float content);
  float position() const { return pos_; }
  float maxPosition() const { return max_; }
  bool scrollable() const { return max_ > 0; }
  // Sets the position (clamped) and stops a throw.
  void setPosition(float p);

  // A touch: press, moves (true while dragging), release (a dragging release may throw).
  // Coordinates grow in the direction of the content (down or right); times in ms.
  void press(float coord, double ms);
  bool move(float coord, double ms);
  void release(double ms);
  void cancelTouch();
  bool pressed() const { return pressed_; }
  bool dragging() const { return dragging_; }
  bool throwing() const { return throwing_; }
  float velocity() const { return velocity_; }  // position units per second
  void stop();
  // Advances a throw by dt seconds; true while it goes on.
  bool advance(double dt);

  // Distance a touch travels before it drags rather than taps.
  static constexpr float kSlop = 10;
  // Fraction of the speed kept after one millisecond of a throw.
  static constexpr double kFriction = 0.998;

 private:
  struct Sample {
    float coord;
    double ms;
  };
  float pos_ = 0, max_ = 0;
  bool pressed_ = false, dragging_ = false, throwing_ = false;
  float pressCoord_ = 0, pressPos_ = 0, velocity_ = 0;
  std::deque<Sample> samples_;
};

// Something the mouse wheel can scroll.
class Scrollable {
 public:
  virtual ~Scrollable() = default;
  virtual void scrollBy(float dx, float dy) = 0;
};

}  // namespace ui
