#pragma once
// Two clocks read one time source: the frame clock (tweens, delayed calls, frame listeners,
// clips; frozen while the scene graph is stopped) and the timer clock (timers in
// milliseconds, timed callbacks such as virtual sound completions; never stopped).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/event.h"

namespace eng {

class Node;

enum class Ease {
  Linear, EaseIn, EaseOut, EaseInOut, EaseOutIn,
  EaseInBack, EaseOutBack, EaseInOutBack,
  EaseInElastic, EaseOutElastic, EaseInOutElastic,
  EaseInBounce, EaseOutBounce, EaseInOutBounce,
};
float applyEase(Ease e, float t);

// Something owned by a node: inert once the owner is disposed or gone.
class Owned {
 public:
  virtual ~Owned() = default;
  bool ownerAlive() const;
  void cancel() { cancelled_ = true; }
  bool cancelled() const { return cancelled_; }
  const Node* ownerPtr() const { return ownerRaw_; }
  // The owner, held while a callback runs, so that a callback that disposes its own owner
  // finishes on live memory.
  std::shared_ptr<Node> lockOwner() const { return owner_.lock(); }

 protected:
  void setOwner(const std::shared_ptr<Node>& owner);

 private:
  std::weak_ptr<Node> owner_;
  const Node* ownerRaw_ = nullptr;
  bool hasOwner_ = false;
  bool cancelled_ = false;
};

class Tween : public Owned, public std::enable_shared_from_this<Tween> {
 public:
  enum class Prop { X, Y, ScaleX, ScaleY, Alpha, Rotation, PivotX, PivotY };
  Tween(std::shared_ptr<Node> target, double duration, Ease ease);

  // Animate a property of the target (start value read when the tween starts).
  Tween& to(Prop p, float end);
  Tween& moveTo(float x, float y) { return to(Prop::X, x).to(Prop::Y, y); }
  Tween& scaleTo(float s) { return to(Prop::ScaleX, s).to(Prop::ScaleY, s); }
  Tween& fadeTo(float a) { return to(Prop::Alpha, a); }
  Tween& rotateTo(float r) { return to(Prop::Rotation, r); }
  // Any numeric property through accessors.
  Tween& animate(std::function<float()> get, std::function<void(float)> set, float end);
  Tween& delay(double s) { delay_ = s; return *this; }
  // 1: once (default); 0: forever; n: n times.
  Tween& repeat(int count) { repeatCount_ = count; return *this; }
  Tween& repeatDelay(double s) { repeatDelay_ = s; return *this; }
  Tween& reverse(bool r) { reverse_ = r; return *this; }
  Tween& onStart(std::function<void()> f) { onStart_ = std::move(f); return *this; }
  Tween& onUpdate(std::function<void()> f) { onUpdate_ = std::move(f); return *this; }
  Tween& onComplete(std::function<void()> f) { onComplete_ = std::move(f); return *this; }

  Node* target() const { return target_.lock().get(); }
  const Node* targetPtr() const { return targetRaw_; }
  double duration() const { return duration_; }
  double currentTime() const { return time_; }
  bool finished() const { return finished_; }
  // Advances by dt; returns false once finished.
  bool advance(double dt);

 private:
  struct Channel {
    Prop prop;
    bool custom = false;
    std::function<float()> get;
    std::function<void(float)> set;
    float start = 0, end = 0;
  };
  float read(const Channel& c, Node& n) const;
  void write(const Channel& c, Node& n, float v) const;

  std::weak_ptr<Node> target_;
  const Node* targetRaw_;
  double duration_, time_ = 0, delay_ = 0, repeatDelay_ = 0;
  Ease ease_;
  int repeatCount_ = 1;
  bool reverse_ = false, started_ = false, finished_ = false, reversed_ = false;
  std::vector<Channel> channels_;
  std::function<void()> onStart_, onUpdate_, onComplete_;
};

class DelayedCall : public Owned {
 public:
  DelayedCall(std::shared_ptr<Node> owner, double delay, std::function<void()> fn, int repeat = 1);
  bool advance(double dt);  // false once done
  double remaining() const { return delay_ - time_; }

 private:
  double delay_, time_ = 0;
  std::function<void()> fn_;
  int repeat_;
};

class FrameListener : public Owned {
 public:
  FrameListener(std::shared_ptr<Node> owner, std::function<void(double)> fn);
  void call(double dt) {
    auto keep = lockOwner();
    fn_(dt);
  }

 private:
  std::function<void(double)> fn_;
};

class FrameClock {
 public:
  // owner may be null (lives until cancelled).
  std::shared_ptr<Tween> tween(const std::shared_ptr<Node>& target, double duration, Ease ease = Ease::Linear);
  std::shared_ptr<DelayedCall> delayedCall(const std::shared_ptr<Node>& owner, double delay,
                                           std::function<void()> fn, int repeat = 1);
  std::shared_ptr<FrameListener> onFrame(const std::shared_ptr<Node>& owner, std::function<void(double)> fn);
  void removeTweens(const Node* target);
  void removeOwned(const Node* owner);  // every entry owned by (or tweening) the node
  bool hasTweens(const Node* target) const;
  size_t runningTweens() const;
  void advance(double dt);
  double elapsed() const { return elapsed_; }
  void clear();

 private:
  std::vector<std::shared_ptr<Tween>> tweens_;
  std::vector<std::shared_ptr<DelayedCall>> calls_;
  std::vector<std::shared_ptr<FrameListener>> listeners_;
  double elapsed_ = 0;
};

class TimerClock;

// A timer in milliseconds: "timer" at every tick, "timerComplete" after repeatCount ticks
// (0: forever). Owned by a node; stops for good when the owner is disposed.
class Timer : public EventTarget, public Owned, public std::enable_shared_from_this<Timer> {
 public:
  static std::shared_ptr<Timer> create(const std::shared_ptr<Node>& owner, double delayMs, int repeatCount = 0);
  Timer(double delayMs, int repeatCount) : delay_(delayMs), repeat_(repeatCount) {}
  void start();
  void stop();
  void reset();  // stop and set the count to 0
  bool running() const { return running_; }
  int currentCount() const { return count_; }
  double delay() const { return delay_; }
  void setDelay(double ms) { delay_ = ms; }
  int repeatCount() const { return repeat_; }
  void setRepeatCount(int n) { repeat_ = n; }
  void advance(double ms);

 private:
  friend class TimerClock;
  double delay_;
  int repeat_;
  int count_ = 0;
  double acc_ = 0;
  bool running_ = false;
  std::shared_ptr<void> keepAlive() override { return shared_from_this(); }
};

class TimerClock {
 public:
  double nowMs() const { return now_; }
  void add(const std::shared_ptr<Timer>& t);
  // Runs fn once when the clock reaches atMs (owner may be null). Returns a cancellable handle.
  std::shared_ptr<DelayedCall> at(const std::shared_ptr<Node>& owner, double atMs, std::function<void()> fn);
  void advance(double ms);
  void removeOwned(const Node* owner);
  void clear();

 private:
  struct At {
    double when;
    std::shared_ptr<DelayedCall> call;
  };
  std::vector<std::weak_ptr<Timer>> timers_;
  std::vector<At> ats_;
  double now_ = 0;
};

}  // namespace eng
