/*
 * Keeps listeners in one list in the order they were added and hands an event to those whose type
 * matches. For a bubbling event, dispatch fixes the route through bubbleParent before any listener
 * runs, then invokeListeners works on a snapshot at each stop.
 */
#include "engine/event.h"

#include <algorithm>

namespace eng {

namespace {
ListenerId nextListenerId() {
  static ListenerId next = 1;
  return next++;
}
}  // namespace

ListenerId EventTarget::on(const std::string& type, Listener fn) {
  ListenerId id = nextListenerId();
  listeners_.push_back({id, type, std::make_shared<Listener>(std::move(fn))});
  return id;
}

void EventTarget::off(ListenerId id) {
  std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
}

void EventTarget::off(const std::string& type) {
  std::erase_if(listeners_, [&type](const Entry& e) { return e.type == type; });
}

void EventTarget::offAll() { listeners_.clear(); }

bool EventTarget::hasListener(const std::string& type) const {
  return std::any_of(listeners_.begin(), listeners_.end(), [&](const Entry& e) { return e.type == type; });
}

void EventTarget::invokeListeners(Event& e) {
  // Snapshot: listeners may add or remove listeners (or dispose the target) while running.
  std::vector<std::pair<ListenerId, std::shared_ptr<Listener>>> snapshot;
  for (auto& l : listeners_)
    if (l.type == e.type) snapshot.emplace_back(l.id, l.fn);
  for (auto& [id, fn] : snapshot) {
    // A listener removed by an earlier one in this round is skipped, while one added during the
    // round waits for the next event. The snapshot's shared_ptr keeps a function alive even if it
    // removes itself.
    bool stillThere = std::any_of(listeners_.begin(), listeners_.end(), [id = id](const Entry& x) { return x.id == id; });
    if (!stillThere) continue;
    e.currentTarget = this;
    (*fn)(e);
  }
}

void EventTarget::dispatch(Event& e) {
  auto guard = keepAlive();
  if (!e.target) e.target = this;
  if (!e.bubbles) {
    invokeListeners(e);
    return;
  }
  // Collect the chain first so that removals during dispatch do not change who hears it.
  std::vector<std::shared_ptr<void>> guards;
  std::vector<EventTarget*> chain;
  for (EventTarget* t = this; t; t = t->bubbleParent()) {
    chain.push_back(t);
    guards.push_back(t->keepAlive());
  }
  for (EventTarget* t : chain) {
    t->invokeListeners(e);
    // Checked between targets only, so the remaining listeners of the stopping target still run.
    if (e.stopped) break;
  }
}

}  // namespace eng
