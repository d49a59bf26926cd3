#pragma once
// A chain of steps on the frame clock: each step starts when the one before it has ended. A
// step is an action (it runs at once) or a move (a tween of a node, set up by the step; the
// next step starts when it completes). The chain is owned by a node: once the owner is
// disposed or gone, or the chain is cancelled, no further step runs and the move under way
// stops where it stands. The move under way keeps the chain alive, so a chain that nobody
// else holds still runs to its end.
#include <functional>
#include <memory>
#include <vector>

#include "engine/clock.h"

namespace eng {

class Sequence : public std::enable_shared_from_this<Sequence> {
 public:
  static std::shared_ptr<Sequence> create(const std::shared_ptr<Node>& owner);
  explicit Sequence(const std::shared_ptr<Node>& owner) : owner_(owner) {}

  Sequence& then(std::function<void()> action);
  // A move of `target` over `seconds`; `setup` names what it animates (to, moveTo, ...).
  Sequence& move(const std::shared_ptr<Node>& target, double seconds, Ease ease, std::function<void(Tween&)> setup);

  // Runs the steps from the first. A chain runs once.
  void start();
  void cancel();
  bool running() const { return started_ && !done_ && alive(); }
  bool finished() const { return done_; }

 private:
  struct Step {
    std::function<void()> action;
    std::weak_ptr<Node> target;
    double seconds = 0;
    Ease ease = Ease::Linear;
    std::function<void(Tween&)> setup;
    bool isMove = false;
  };
  bool alive() const;
  void run(size_t i);

  std::weak_ptr<Node> owner_;
  std::vector<Step> steps_;
  std::weak_ptr<Tween> current_;
  bool started_ = false, done_ = false, cancelled_ = false;
};

using SequencePtr = std::shared_ptr<Sequence>;

}  // namespace eng
