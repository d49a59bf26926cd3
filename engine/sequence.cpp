/*
 * Runs a list of steps one after another, parking between them on tween completion callbacks. The
 * builder calls only append to the list; start() enters run(), which goes through actions at once
 * and returns when it reaches a move, whose completion enters run() again at the following index.
 */
#include "engine/sequence.h"

#include "engine/node.h"

namespace eng {

std::shared_ptr<Sequence> Sequence::create(const std::shared_ptr<Node>& owner) {
  return std::make_shared<Sequence>(owner);
}

Sequence& Sequence::then(std::function<void()> action) {
  Step s;
  s.action = std::move(action);
  steps_.push_back(std::move(s));
  return *this;
}

Sequence& Sequence::move(const std::shared_ptr<Node>& target, double seconds, Ease ease,
                         std::function<void(Tween&)> setup) {
  Step s;
  s.isMove = true;
  s.target = target;
  s.seconds = seconds;
  s.ease = ease;
  s.setup = std::move(setup);
  steps_.push_back(std::move(s));
  return *this;
}

bool Sequence::alive() const {
  if (cancelled_) return false;
  auto o = owner_.lock();
  return o && !o->isDisposed();
}

void Sequence::start() {
  if (started_) return;
  started_ = true;
  run(0);
}

// current_ is weak, so a move that has already gone is simply passed over.
void Sequence::cancel() {
  cancelled_ = true;
  if (auto t = current_.lock()) t->cancel();
  current_.reset();
}

// With action, move, action, run(0) does step 0, starts step 1 and returns; its completion calls
// run(2), which sets done_.
void Sequence::run(size_t i) {
  // Moves that end at once run their next step from here: a loop, not a recursion per step.
  for (; i < steps_.size(); i++) {
    if (!alive()) return;
    Step& s = steps_[i];
    if (!s.isMove) {
      if (s.action) s.action();
      continue;
    }
    auto target = s.target.lock();
    if (!target || target->isDisposed()) continue;  // nothing left to move: go on
    auto tween = target->tween(s.seconds, s.ease);
    if (s.setup) s.setup(*tween);
    current_ = tween;
    // The callback's shared pointer keeps the chain alive meanwhile.
    tween->onComplete([self = shared_from_this(), next = i + 1] {
      self->current_.reset();
      self->run(next);
    });
    return;
  }
  if (alive()) done_ = true;
}

}  // namespace eng
