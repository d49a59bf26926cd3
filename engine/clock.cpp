/*
 * Steps everything that runs over time: FrameClock drives tweens, then delayed calls, then frame
 * listeners, while TimerClock keeps a millisecond clock that fires timed callbacks before its
 * timers. Entries share the Owned rules, so they end once cancelled or once their node is disposed
 * or gone. User callbacks may dispose nodes or change the lists at any point; therefore life is
 * checked again after callbacks, and ended entries are swept out after the loops.
 */
#include "engine/clock.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/node.h"

namespace eng {

// ---- easing ----

namespace {
// Four parabolas, each shifted to its own centre. With s = p * p every arc meets the next at
// exactly 1; the second dips to 0.75 at t = 1.5 / p, and the later dips are shallower.
float outBounce(float t) {
  const float s = 7.5625f, p = 2.75f;
  if (t < 1 / p) return s * t * t;
  if (t < 2 / p) { t -= 1.5f / p; return s * t * t + 0.75f; }
  if (t < 2.5f / p) { t -= 2.25f / p; return s * t * t + 0.9375f; }
  t -= 2.625f / p;
  return s * t * t + 0.984375f;
}
float inElastic(float t) {
  // The ends are returned exactly because the formula leaves a small residue at t = 0, where 2^-10
  // is not zero. In between, the result swings outside 0..1.
  if (t == 0 || t == 1) return t;
  const float p = 0.3f, s = p / 4;
  float inv = t - 1;
  return -1.0f * std::pow(2.0f, 10 * inv) * std::sin((inv - s) * (2 * std::numbers::pi_v<float>) / p);
}
float outElastic(float t) {
  if (t == 0 || t == 1) return t;
  const float p = 0.3f, s = p / 4;
  return std::pow(2.0f, -10 * t) * std::sin((t - s) * (2 * std::numbers::pi_v<float>) / p) + 1;
}
float combine(float (*in)(float), float (*out)(float), float t) {
  // Each half runs its curve at double speed and half height. With the cubic pair, t = 0.25 gives
  // 0.0625 and t = 0.75 gives 0.9375; both halves meet at 0.5.
  return t < 0.5f ? 0.5f * in(t * 2) : 0.5f * out((t - 0.5f) * 2) + 0.5f;
}
float easeIn(float t) { return t * t * t; }
float easeOut(float t) { float i = t - 1; return i * i * i + 1; }
// Dips to about -0.1 near t = 0.42 before rising, so a tweened value briefly moves away from its
// end.
float inBack(float t) { const float s = 1.70158f; return t * t * ((s + 1) * t - s); }
float outBack(float t) { const float s = 1.70158f; float i = t - 1; return i * i * ((s + 1) * i + s) + 1; }
float inBounce(float t) { return 1 - outBounce(1 - t); }
}  // namespace

float applyEase(Ease e, float t) {
  switch (e) {
    case Ease::Linear: return t;
    case Ease::EaseIn: return easeIn(t);
    case Ease::EaseOut: return easeOut(t);
    case Ease::EaseInOut: return combine(easeIn, easeOut, t);
    case Ease::EaseOutIn: return combine(easeOut, easeIn, t);
    case Ease::EaseInBack: return inBack(t);
    case Ease::EaseOutBack: return outBack(t);
    case Ease::EaseInOutBack: return combine(inBack, outBack, t);
    case Ease::EaseInElastic: return inElastic(t);
    case Ease::EaseOutElastic: return outElastic(t);
    case Ease::EaseInOutElastic: return combine(inElastic, outElastic, t);
    case Ease::EaseInBounce: return inBounce(t);
    case Ease::EaseOutBounce: return outBounce(t);
    case Ease::EaseInOutBounce: return combine(inBounce, outBounce, t);
  }
  return t;
}

// ---- Owned ----

void Owned::setOwner(const std::shared_ptr<Node>& owner) {
  // The reference is weak, so an entry never keeps its node alive. hasOwner_ tells an entry made
  // without an owner, which runs until cancelled, from one whose owner has gone.
  owner_ = owner;
  ownerRaw_ = owner.get();
  hasOwner_ = owner != nullptr;
}

bool Owned::ownerAlive() const {
  if (cancelled_) return false;
  if (!hasOwner_) return true;
  auto o = owner_.lock();
  return o && !o->isDisposed();
}

// ---- Tween ----

Tween::Tween(std::shared_ptr<Node> target, double duration, Ease ease)
    : target_(target), targetRaw_(target.get()), duration_(std::max(0.0, duration)), ease_(ease) {
  // The target doubles as the owner. A null target would count as ownerless, so advance() also
  // checks the target itself.
  setOwner(target);
}

Tween& Tween::to(Prop p, float end) {
  // The start value 0 is a placeholder until advance() reads the real one.
  channels_.push_back(Channel{p, false, {}, {}, 0, end});
  return *this;
}

Tween& Tween::animate(std::function<float()> get, std::function<void(float)> set, float end) {
  channels_.push_back(Channel{Prop::X, true, std::move(get), std::move(set), 0, end});
  return *this;
}

float Tween::read(const Channel& c, Node& n) const {
  if (c.custom) return c.get();
  switch (c.prop) {
    case Prop::X: return n.x();
    case Prop::Y: return n.y();
    case Prop::ScaleX: return n.scaleX();
    case Prop::ScaleY: return n.scaleY();
    case Prop::Alpha: return n.alpha();
    case Prop::Rotation: return n.rotation();
    case Prop::PivotX: return n.pivotX();
    case Prop::PivotY: return n.pivotY();
  }
  return 0;
}

void Tween::write(const Channel& c, Node& n, float v) const {
  if (c.custom) return c.set(v);
  switch (c.prop) {
    case Prop::X: n.setX(v); break;
    case Prop::Y: n.setY(v); break;
    case Prop::ScaleX: n.setScaleX(v); break;
    case Prop::ScaleY: n.setScaleY(v); break;
    case Prop::Alpha: n.setAlpha(v); break;
    case Prop::Rotation: n.setRotation(v); break;
    case Prop::PivotX: n.setPivotX(v); break;
    case Prop::PivotY: n.setPivotY(v); break;
  }
}

// Returns whether the tween still has work. The locked target keeps the node in memory through the
// callbacks, even if one drops the last other reference.
bool Tween::advance(double dt) {
  if (finished_) return false;
  auto target = target_.lock();
  if (!ownerAlive() || !target) {
    finished_ = true;
    return false;
  }
  // The delay is consumed first; the remainder of the step goes into the tween.
  if (delay_ > 0) {
    // A step exactly as long as the delay goes on with dt = 0, which starts the tween and writes
    // its first values.
    if (dt < delay_) {
      delay_ -= dt;
      return true;
    }
    dt -= delay_;
    delay_ = 0;
  }
  if (!started_) {
    started_ = true;
    // Start values are read after the delay, not at creation, so the tween sets out from where the
    // node is by then. Repeats reuse them.
    for (auto& c : channels_) c.start = read(c, *target);
    if (onStart_) onStart_();
    if (!ownerAlive()) return finished_ = true, false;
  }
  time_ = std::min(duration_, time_ + dt);
  // A zero duration jumps straight to the end and avoids dividing 0 by 0.
  float ratio = duration_ > 0 ? float(time_ / duration_) : 1.0f;
  // A reversed round walks the same curve backwards: with EaseIn, a quarter of the way in gives
  // 0.75 cubed, about 0.42.
  float eased = applyEase(ease_, reversed_ ? 1 - ratio : ratio);
  for (auto& c : channels_) write(c, *target, c.start + (c.end - c.start) * eased);
  if (onUpdate_) onUpdate_();
  if (!ownerAlive()) return finished_ = true, false;
  if (time_ >= duration_) {
    // The count is the total number of rounds, with 0 for endless: 3 goes to 2, then 1, and the
    // third round completes.
    bool again = repeatCount_ == 0 || repeatCount_ > 1;
    if (again) {
      if (repeatCount_ > 1) repeatCount_--;
      if (reverse_) reversed_ = !reversed_;
      time_ = 0;
      delay_ = repeatDelay_;
      return true;
    }
    finished_ = true;
    // finished_ is already set and the callback moved out, so code inside it sees this tween as
    // done, for example through hasTweens().
    auto done = std::move(onComplete_);
    if (done) done();
    return false;
  }
  return true;
}

// ---- DelayedCall ----

DelayedCall::DelayedCall(std::shared_ptr<Node> owner, double delay, std::function<void()> fn, int repeat)
    : delay_(delay), fn_(std::move(fn)), repeat_(repeat) {
  setOwner(owner);
}

bool DelayedCall::advance(double dt) {
  if (!ownerAlive()) return false;
  auto keep = lockOwner();
  time_ += dt;
  // The tolerance absorbs rounding: ten steps of 0.1 add up to slightly under 1 but still fire a
  // delay of 1. A long step fires repeatedly, so delay 0.25 and dt 1 give four calls if that many
  // remain.
  while (time_ >= delay_ - 1e-9) {
    if (!ownerAlive()) return false;
    time_ -= delay_;
    bool last = repeat_ == 1;
    if (repeat_ > 1) repeat_--;
    if (last) {
      auto fn = std::move(fn_);
      // Cancelled before the function runs, so the entry already counts as ended inside it.
      cancel();
      if (fn) fn();
      return false;
    }
    fn_();
    // With no delay time_ never falls, and the loop would not end; such a call fires once per
    // step.
    if (delay_ <= 0) break;
  }
  return ownerAlive();
}

FrameListener::FrameListener(std::shared_ptr<Node> owner, std::function<void(double)> fn) : fn_(std::move(fn)) {
  setOwner(owner);
}

// ---- FrameClock ----

std::shared_ptr<Tween> FrameClock::tween(const std::shared_ptr<Node>& target, double duration, Ease ease) {
  auto t = std::make_shared<Tween>(target, duration, ease);
  tweens_.push_back(t);
  return t;
}

std::shared_ptr<DelayedCall> FrameClock::delayedCall(const std::shared_ptr<Node>& owner, double delay,
                                                     std::function<void()> fn, int repeat) {
  auto c = std::make_shared<DelayedCall>(owner, delay, std::move(fn), repeat);
  calls_.push_back(c);
  return c;
}

std::shared_ptr<FrameListener> FrameClock::onFrame(const std::shared_ptr<Node>& owner, std::function<void(double)> fn) {
  auto l = std::make_shared<FrameListener>(owner, std::move(fn));
  listeners_.push_back(l);
  return l;
}

void FrameClock::removeTweens(const Node* target) {
  // Cancelling comes before erasing because advance() may be running one of these tweens through
  // its own reference; the flag is what stops it after the callback.
  for (auto& t : tweens_)
    if (t->targetPtr() == target) t->cancel();
  std::erase_if(tweens_, [target](auto& t) { return t->targetPtr() == target; });
}

void FrameClock::removeOwned(const Node* owner) {
  auto owned = [owner](auto& e) {
    if (e->ownerPtr() == owner) {
      e->cancel();
      return true;
    }
    return false;
  };
  removeTweens(owner);
  std::erase_if(calls_, owned);
  std::erase_if(listeners_, owned);
}

bool FrameClock::hasTweens(const Node* target) const {
  return std::any_of(tweens_.begin(), tweens_.end(),
                     [target](auto& t) { return t->targetPtr() == target && !t->finished() && !t->cancelled(); });
}

size_t FrameClock::runningTweens() const {
  return std::count_if(tweens_.begin(), tweens_.end(), [](auto& t) { return !t->finished() && t->ownerAlive(); });
}

void FrameClock::advance(double dt) {
  elapsed_ += dt;
  // Entries added during this step start with the next one.
  size_t n = tweens_.size();
  // The size is read again on each pass because callbacks can shrink the list, and the copied
  // pointer keeps the running entry alive if it is removed.
  for (size_t i = 0; i < n && i < tweens_.size(); i++) {
    auto t = tweens_[i];
    t->advance(dt);
  }
  std::erase_if(tweens_, [](auto& t) { return t->finished() || !t->ownerAlive(); });

  // Counted only now, so calls added by the tween callbacks above already take part in this step.
  n = calls_.size();
  for (size_t i = 0; i < n && i < calls_.size(); i++) {
    auto c = calls_[i];
    // Cancelling turns a finished call into one that the sweep below recognises.
    if (!c->advance(dt)) c->cancel();
  }
  std::erase_if(calls_, [](auto& c) { return !c->ownerAlive(); });

  n = listeners_.size();
  for (size_t i = 0; i < n && i < listeners_.size(); i++) {
    auto l = listeners_[i];
    // Checked right before the call, since an earlier callback in this step may have disposed the
    // owner.
    if (l->ownerAlive()) l->call(dt);
  }
  std::erase_if(listeners_, [](auto& l) { return !l->ownerAlive(); });
}

void FrameClock::clear() {
  tweens_.clear();
  calls_.clear();
  listeners_.clear();
}

// ---- Timer ----

void Timer::start() { running_ = true; }
// Count and partial interval survive a stop, so start() resumes where it left off; reset() drops
// both.
void Timer::stop() { running_ = false; }
void Timer::reset() {
  running_ = false;
  count_ = 0;
  acc_ = 0;
}

void Timer::advance(double ms) {
  if (!running_) return;
  if (!ownerAlive()) {
    running_ = false;
    return;
  }
  // A handler may release the last outside reference to the timer or its owner; both are held
  // until this returns. The timer must be owned by a shared_ptr.
  auto guard = shared_from_this();
  auto keep = lockOwner();
  acc_ += ms;
  // Intervals are at least 1 ms, so the loop always makes progress. With delay 100, a step of 250
  // fires twice and carries 50 over.
  double step = std::max(1.0, delay_);
  while (running_ && acc_ >= step - 1e-9) {
    acc_ -= step;
    count_++;
    dispatch("timer");
    if (!ownerAlive()) {
      running_ = false;
      return;
    }
    if (repeat_ > 0 && count_ >= repeat_) {
      // Cleared before the event goes out, so that a handler calling start() is not overruled.
      running_ = false;
      dispatch("timerComplete");
      return;
    }
  }
}

// Held weakly, unlike the entries of FrameClock: a timer that nobody else keeps disappears.
void TimerClock::add(const std::shared_ptr<Timer>& t) { timers_.push_back(t); }

std::shared_ptr<DelayedCall> TimerClock::at(const std::shared_ptr<Node>& owner, double atMs, std::function<void()> fn) {
  auto c = std::make_shared<DelayedCall>(owner, 0, std::move(fn));
  ats_.push_back({atMs, c});
  return c;
}

void TimerClock::advance(double ms) {
  double target = now_ + ms;
  // Timed callbacks fire in time order, each with the clock at its own time.
  for (;;) {
    // Sorted again on each pass because a callback may add entries. From 100 with a step of 50, a
    // callback at 120 that adds one for 130 sees it fire before one at 140. Equal times keep their
    // order of insertion.
    std::stable_sort(ats_.begin(), ats_.end(), [](const At& a, const At& b) { return a.when < b.when; });
    std::erase_if(ats_, [](const At& a) { return !a.call->ownerAlive(); });
    if (ats_.empty() || ats_.front().when > target) break;
    At a = ats_.front();
    ats_.erase(ats_.begin());
    // An entry whose time has already passed fires at once, without turning the clock back.
    now_ = std::max(now_, a.when);
    a.call->advance(0);
  }
  now_ = target;
  // Iterating over a copy lets handlers add or clear timers; those added wait for the next step.
  auto timers = timers_;
  for (auto& w : timers)
    if (auto t = w.lock()) t->advance(ms);
  std::erase_if(timers_, [](auto& w) {
    auto t = w.lock();
    return !t || !t->ownerAlive();
  });
}

void TimerClock::removeOwned(const Node* owner) {
  for (auto& a : ats_)
    if (a.call->ownerPtr() == owner) a.call->cancel();
  std::erase_if(ats_, [](const At& a) { return a.call->cancelled(); });
  for (auto& w : timers_)
    if (auto t = w.lock())
      if (t->ownerPtr() == owner) {
        // Only stopped and cancelled here; the entry itself is swept out at the end of the next
        // advance().
        t->stop();
        t->cancel();
      }
}

void TimerClock::clear() {
  timers_.clear();
  ats_.clear();
  now_ = 0;
}

}  // namespace eng
