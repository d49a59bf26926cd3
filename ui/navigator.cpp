/*
 * Shows one screen at a time, built on demand by the factory registered under its id, and can
 * slide the new one in as the old one slides out. During a slide active_ is the arriving screen
 * and leaving_ the departing one. completeTransition() settles both, called by the arriving tween
 * or early by showScreen() and clearScreen(), so two slides never overlap.
 */
#include "ui/navigator.h"

#include "engine/engine.h"
#include "engine/stage.h"
#include "ui/focus.h"

namespace ui {

namespace {
std::weak_ptr<Navigator>& primaryRef() {
  static std::weak_ptr<Navigator> p;
  return p;
}
}  // namespace

Navigator::Navigator() = default;
Navigator::~Navigator() = default;

std::shared_ptr<Navigator> Navigator::primary() {
  auto p = primaryRef().lock();
  if (p && p->isDisposed()) return nullptr;
  return p;
}

std::string Navigator::shownScreenId() {
  auto p = primary();
  return p ? p->currentScreenId() : std::string("none");
}

void Navigator::addScreen(const std::string& id, Factory factory) {
  // Registering is the moment a navigator becomes the application's one.
  primaryRef() = std::static_pointer_cast<Navigator>(shared_from_this());
  factories_[id] = std::move(factory);
}

void Navigator::setTransition(Transition t, double seconds, eng::Ease ease) {
  transition_ = t;
  duration_ = seconds;
  ease_ = ease;
}

double Navigator::slideWidth() const {
  if (const eng::Stage* s = stage()) return s->stageWidth();
  if (eng::Engine::exists()) return eng::engine().stage().stageWidth();
  return 0;
}

void Navigator::completeTransition() {
  if (!running_) return;
  // Cleared before anything else, so a nested call during the cancels, the removal or the dispatch
  // returns at once.
  running_ = false;
  transitionSerial_++;
  if (inTween_) inTween_->cancel();
  if (outTween_) outTween_->cancel();
  inTween_.reset();
  outTween_.reset();
  if (active_) active_->setX(0);
  eng::NodePtr old = std::move(leaving_);
  leaving_.reset();
  if (old) old->removeFromParent(true);
  if (active_) active_->setTouchable(true);
  dispatch("transitionComplete");
}

eng::NodePtr Navigator::showScreen(const std::string& id) {
  auto it = factories_.find(id);
  if (it == factories_.end() || isDisposed()) return nullptr;
  completeTransition();
  currentId_ = id;
  auto keep = shared_from_this();
  // Typing belongs to the screen being left no more.
  Focus::clear();

  eng::NodePtr screen = it->second();
  if (!screen) return nullptr;
  eng::NodePtr old = std::move(active_);
  active_ = screen;

  const double w = slideWidth();
  // The first screen slides in too (from the side the transition comes from).
  const bool animate = transition_ != Transition::None && duration_ > 0 && w > 0;
  // With SlideLeft and a width of 800 the new screen moves from 800 to 0 and the old one from 0 to
  // -800; the other direction mirrors this.
  const float dir = transition_ == Transition::SlideLeft ? 1.f : -1.f;
  screen->setPosition(animate ? float(dir * w) : 0.f, 0);
  addChild(screen);
  if (isDisposed()) return nullptr;
  if (active_ != screen) {
    // The new screen showed another one while building itself: that one won.
    if (old) old->removeFromParent(true);
    return active_;
  }

  if (!animate) {
    if (old) old->removeFromParent(true);
    dispatch("change");
    return screen;
  }

  leaving_ = old;
  running_ = true;
  const uint64_t serial = ++transitionSerial_;
  auto& frames = eng::engine().frames();
  if (old) {
    // A leaving screen takes no more touches: it is about to go.
    old->setTouchable(false);
    outTween_ = frames.tween(old, duration_, ease_);
    outTween_->to(eng::Tween::Prop::X, old->x() - dir * float(w));
  }
  inTween_ = frames.tween(screen, duration_, ease_);
  // The tween holds no ownership of the navigator. The serial lets a late callback from an ended
  // slide pass without completing the slide that followed it.
  std::weak_ptr<Node> self = weak_from_this();
  inTween_->to(eng::Tween::Prop::X, 0).onComplete([self, serial] {
    auto nav = std::static_pointer_cast<Navigator>(self.lock());
    if (nav && !nav->isDisposed() && nav->transitionSerial_ == serial) nav->completeTransition();
  });
  dispatch("change");
  return screen;
}

void Navigator::clearScreen() {
  completeTransition();
  if (active_) active_->removeFromParent(true);
  active_.reset();
  currentId_ = "none";
}

// Cancels the tweens directly instead of calling completeTransition(), so no "transitionComplete"
// is dispatched during disposal.
void Navigator::dispose() {
  if (isDisposed()) return;
  if (inTween_) inTween_->cancel();
  if (outTween_) outTween_->cancel();
  active_.reset();
  leaving_.reset();
  running_ = false;
  eng::Container::dispose();
}

}  // namespace ui
