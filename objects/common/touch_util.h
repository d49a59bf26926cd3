#pragma once
// Small helpers for touch handlers on nodes.
#include <functional>

#include "engine/node.h"
#include "engine/touch.h"

namespace quorvel {

// Runs fn when a touch on the node reaches the phase (a tap: Began). The listener lives with
// the node, so fn may capture the node's owner raw. Returns the listener, for node.off().
inline eng::ListenerId onTouchPhase(eng::Node& n, eng::TouchPhase phase, std::function<void()> fn) {
  eng::Node* raw = &n;
  return n.on(eng::kTouch, [raw, phase, fn = std::move(fn)](eng::Event& e) {
    if (static_cast<eng::TouchEvent&>(e).getTouch(raw, phase)) fn();
  });
}
inline eng::ListenerId onTap(eng::Node& n, std::function<void()> fn) {
  return onTouchPhase(n, eng::TouchPhase::Began, std::move(fn));
}


}  // namespace quorvel
