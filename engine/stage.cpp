/*
 * Turns mouse and finger input into touch events for the nodes under the pointer, and draws the
 * tree with an overlay on top. Each input call builds a Touch, takes its node from a hit test or
 * from the target remembered at the press, and hands it to send() or sendLeave() for dispatch.
 * Hovered, captured and finger targets are held weakly between calls, so a node that dies
 * meanwhile simply stops receiving.
 */
#include "engine/stage.h"

#include "engine/renderer.h"

namespace eng {

Vec2 Touch::location(const Node* space) const {
  if (!space) return {globalX, globalY};
  return space->globalToLocal({globalX, globalY});
}

// A touch counts for a node when its target is that node or any descendant. The result points into
// this event's own list, so it must not outlive the event.
const Touch* TouchEvent::getTouch(const Node* node, std::optional<TouchPhase> phase) const {
  for (auto& t : touches) {
    if (phase && t.phase != *phase) continue;
    for (const Node* n = t.target; n; n = n->parent())
      if (n == node) return &t;
  }
  return nullptr;
}

Stage::Stage(int w, int h) : w_(w), h_(h), overlay_(std::make_shared<Container>()) {
  overlay_->setTouchable(false);
}

void Stage::setSize(int w, int h) {
  w_ = w;
  h_ = h;
}

Node* Stage::hitTest(Vec2 local) {
  if (!visible() || !touchable()) return nullptr;
  if (Node* n = Container::hitTest(local)) return n;
  // The stage itself receives touches on empty places.
  return localRect().contains(local) ? this : nullptr;
}

Node* Stage::hitTestStage(Vec2 p) { return hitTest(p); }

void Stage::send(Node* target, const Touch& t) {
  if (!target) return;
  // Holds the node while its handlers run, since they may drop the last other reference. A node no
  // shared_ptr owns receives nothing.
  auto keep = target->weak_from_this().lock();
  if (!keep) return;
  TouchEvent e;
  e.touches.push_back(t);
  e.touches.back().target = target;
  touchSerial_++;
  target->dispatch(e);
}

void Stage::sendLeave(Node* oldTarget, const Touch& current) {
  // The old target hears an event that carries no touch on it any more.
  if (!oldTarget) return;
  auto keep = oldTarget->weak_from_this().lock();
  if (!keep || keep->isDisposed()) return;
  TouchEvent e;
  e.touches.push_back(current);
  touchSerial_++;
  // The current touch points elsewhere (or nowhere); the chain above the old target hears it
  // too, but only the nodes that no longer contain the pointer see no touch.
  oldTarget->dispatch(e);
}

// A null n gives false, so moving onto nothing counts as leaving.
static bool isAncestorOrSelf(const Node* a, const Node* n) {
  for (; n; n = n->parent())
    if (n == a) return true;
  return false;
}

void Stage::mouseMove(float x, float y) {
  Vec2 prev = mouse_;
  mouse_ = {x, y};
  mouseInside_ = true;
  Touch t;
  t.id = 0;
  t.mouse = true;
  t.globalX = x;
  t.globalY = y;
  t.previousX = prev.x;
  t.previousY = prev.y;
  // No hit test during a press: the node captured by mouseDown() hears every move, even outside
  // its bounds, and hover_ stays as it was.
  if (mouseDown_) {
    t.phase = TouchPhase::Moved;
    if (auto c = captured_.lock()) send(c.get(), t);
    return;
  }
  t.phase = TouchPhase::Hover;
  Node* hit = hitTestStage(mouse_);
  auto old = hover_.lock();
  if (old.get() != hit) {
    t.target = hit;
    // Going from a parent into its child sends the parent no leave, as the pointer is still within
    // it; going from the child back to the parent does send the child one.
    if (old && !isAncestorOrSelf(old.get(), hit)) sendLeave(old.get(), t);
    hover_ = hit ? hit->weak_from_this() : std::weak_ptr<Node>();
  }
  if (hit) send(hit, t);
}

void Stage::mouseDown(float x, float y) {
  mouse_ = {x, y};
  mouseInside_ = true;
  mouseDown_ = true;
  Node* hit = hitTestStage(mouse_);
  auto old = hover_.lock();
  Touch t;
  t.mouse = true;
  t.globalX = t.previousX = x;
  t.globalY = t.previousY = y;
  t.phase = TouchPhase::Began;
  if (old && old.get() != hit) {
    t.target = hit;
    if (!isAncestorOrSelf(old.get(), hit)) sendLeave(old.get(), t);
  }
  captured_ = hit ? hit->weak_from_this() : std::weak_ptr<Node>();
  hover_ = captured_;
  if (hit) send(hit, t);
}

void Stage::mouseUp(float x, float y) {
  Vec2 prev = mouse_;
  mouse_ = {x, y};
  if (!mouseDown_) return;
  mouseDown_ = false;
  auto cap = captured_.lock();
  // Cleared before dispatch, so handlers of the Ended event already find the press over.
  captured_.reset();
  Touch t;
  t.mouse = true;
  t.globalX = x;
  t.globalY = y;
  t.previousX = prev.x;
  t.previousY = prev.y;
  t.phase = TouchPhase::Ended;
  if (cap) send(cap.get(), t);
  // The pointer stays: it hovers whatever lies under it now; the captured node hears that the
  // pointer has left it when it is elsewhere.
  Node* hit = hitTestStage(mouse_);
  Touch h = t;
  h.phase = TouchPhase::Hover;
  h.target = hit;
  if (cap && cap.get() != hit && !isAncestorOrSelf(cap.get(), hit)) sendLeave(cap.get(), h);
  hover_ = hit ? hit->weak_from_this() : std::weak_ptr<Node>();
  // The captured node has just heard Ended, so it gets no extra hover here.
  if (hit && hit != cap.get()) send(hit, h);
}

void Stage::mouseLeave() {
  mouseInside_ = false;
  // A press outlasts leaving the window: capture and hover stay for the later moves and release.
  if (mouseDown_) return;
  auto old = hover_.lock();
  hover_.reset();
  if (old) {
    Touch t;
    t.mouse = true;
    t.phase = TouchPhase::Hover;
    t.globalX = -1;
    t.globalY = -1;
    t.target = nullptr;
    sendLeave(old.get(), t);
  }
}

void Stage::fingerDown(int id, float x, float y) {
  Node* hit = hitTestStage({x, y});
  fingers_[id] = {hit ? hit->weak_from_this() : std::weak_ptr<Node>(), {x, y}};
  Touch t;
  // Shifted by one because the mouse uses id 0: finger 0 becomes touch 1.
  t.id = id + 1;
  t.mouse = false;
  t.phase = TouchPhase::Began;
  t.globalX = t.previousX = x;
  t.globalY = t.previousY = y;
  if (hit) send(hit, t);
}

void Stage::fingerMove(int id, float x, float y) {
  auto it = fingers_.find(id);
  if (it == fingers_.end()) return;
  Touch t;
  t.id = id + 1;
  t.phase = TouchPhase::Moved;
  t.globalX = x;
  t.globalY = y;
  t.previousX = it->second.last.x;
  t.previousY = it->second.last.y;
  // Stored after the previous position is read, and even when the target is gone. Down at x=10,
  // then moves to 15 and 18 report previous x 10, then 15.
  it->second.last = {x, y};
  if (auto n = it->second.target.lock()) send(n.get(), t);
}

void Stage::fingerUp(int id, float x, float y) {
  auto it = fingers_.find(id);
  if (it == fingers_.end()) return;
  auto target = it->second.target.lock();
  Touch t;
  t.id = id + 1;
  t.phase = TouchPhase::Ended;
  t.globalX = x;
  t.globalY = y;
  t.previousX = it->second.last.x;
  t.previousY = it->second.last.y;
  // Erased only after its target and last position are copied out, and before handlers run.
  fingers_.erase(it);
  // A finger that lifts brings no leave event: nothing hovers on a touch screen.
  if (target) send(target.get(), t);
}

void Stage::renderAll(Renderer& r) {
  RenderState st;
  draw(r, st);
  overlay_->draw(r, st);
}

}  // namespace eng
