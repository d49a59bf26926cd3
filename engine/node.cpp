/*
 * Implements the display tree: geometry, ownership, stage notifications, hit testing and frame
 * animation. Matrices and bounds are computed on demand by walking parent pointers, so nothing is
 * cached that a setter would have to invalidate. Containers own their children through shared
 * pointers, while parent_ is a plain pointer that only the container methods set and clear. Adding
 * or removing a child updates the list and parent_ first and then runs notifyStage, whose handlers
 * may change the tree again; that is why many methods hold an extra reference to the node they
 * work on.
 */
#include "engine/node.h"

#include <algorithm>
#include <cmath>

#include "engine/clock.h"
#include "engine/engine.h"
#include "engine/stage.h"

namespace eng {

Node::Node() = default;
Node::~Node() = default;

float Node::width() const { return bounds(parent()).w; }
float Node::height() const { return bounds(parent()).h; }

void Node::setWidth(float w) {
  // Scale so that the bounds in the parent get the width; from a zero width start at scale 1.
  float cur = width();
  if (cur == 0) {
    scaleX_ = 1;
    cur = width();
    if (cur == 0) return;
  }
  // Works from the current scale: a width of 50 at scale 0.5, set to 200, gives 0.5 * (200 / 50) =
  // 2. Bounds are never negative, so a mirrored node stays mirrored.
  scaleX_ = scaleX_ * (w / cur);
}

void Node::setHeight(float h) {
  float cur = height();
  if (cur == 0) {
    scaleY_ = 1;
    cur = height();
    if (cur == 0) return;
  }
  scaleY_ = scaleY_ * (h / cur);
}

// x and y are not adjusted, so the node moves until its centre lies at (x, y) in the parent.
void Node::alignPivotCenter() {
  Rect r = bounds(this);
  pivotX_ = r.x + r.w / 2;
  pivotY_ = r.y + r.h / 2;
}

Stage* Node::stage() const {
  const Node* n = this;
  while (n->parent_) n = n->parent_;
  // Null when the topmost ancestor is not a Stage, as in a detached subtree.
  return dynamic_cast<Stage*>(const_cast<Node*>(n));
}

Node* Node::root() {
  Node* n = this;
  while (n->parent_) n = n->parent_;
  return n;
}

// Alpha is not considered: a fully transparent node still counts as visible.
bool Node::effectivelyVisible() const {
  for (const Node* n = this; n; n = n->parent_)
    if (!n->visible_) return false;
  return true;
}

Matrix Node::transformationMatrix() const {
  float cs = 1, sn = 0;
  if (rotation_ != 0) {
    cs = std::cos(rotation_);
    sn = std::sin(rotation_);
  }
  Matrix m;
  m.a = cs * scaleX_;
  m.b = sn * scaleX_;
  m.c = -sn * scaleY_;
  m.d = cs * scaleY_;
  // Subtracting the transformed pivot makes the pivot land on (x, y): with scale 2, pivot 5 and x
  // 100, tx is 90, and local 5 maps to 2 * 5 + 90 = 100.
  m.tx = x_ - (m.a * pivotX_ + m.c * pivotY_);
  m.ty = y_ - (m.b * pivotX_ + m.d * pivotY_);
  return m;
}

Matrix Node::transformTo(const Node* target) const {
  // this -> root
  Matrix toRoot;
  for (const Node* n = this; n; n = n->parent_) toRoot = n->transformationMatrix() * toRoot;
  if (!target) return toRoot;
  if (target == this) return {};
  // The direct answer needs no inverse, so it holds even when an ancestor is scaled to zero.
  if (target == parent_) return transformationMatrix();
  Matrix targetToRoot;
  for (const Node* n = target; n; n = n->parent_) targetToRoot = n->transformationMatrix() * targetToRoot;
  return targetToRoot.inverted() * toRoot;
}

Rect Node::bounds(const Node* space) const {
  if (space == this) return boundsIn(Matrix{});
  return boundsIn(transformTo(space));
}

Rect Node::boundsIn(const Matrix& toSpace) const {
  Rect r;
  if (auto* c = dynamic_cast<const Container*>(this)) {
    const auto& kids = c->children();
    if (kids.empty()) {
      // An empty container measures as a point at its origin, and that point still stretches its
      // parent's bounds.
      Vec2 p = toSpace.apply({0, 0});
      r = {p.x, p.y, 0, 0};
    } else {
      // Starts from the first child, because uniting with a default Rect would pull the point (0,
      // 0) into the result.
      r = kids[0]->boundsIn(toSpace * kids[0]->transformationMatrix());
      for (size_t i = 1; i < kids.size(); i++) r = unite(r, kids[i]->boundsIn(toSpace * kids[i]->transformationMatrix()));
    }
  } else {
    r = transformRect(toSpace, localRect());
  }
  // What the clip rectangle cuts off is neither drawn nor hit, so it does not count either
  // (a scrolling area measures as its box, not as its content).
  if (clipRect_) r = r.intersection(transformRect(toSpace, *clipRect_));
  return r;
}

Vec2 Node::localToGlobal(Vec2 p) const { return transformTo(nullptr).apply(p); }
Vec2 Node::globalToLocal(Vec2 p) const { return transformTo(nullptr).inverted().apply(p); }

Node* Node::hitTest(Vec2 local) {
  if (!visible_ || !touchable_) return nullptr;
  if (clipRect_ && !clipRect_->contains(local)) return nullptr;
  return localRect().contains(local) ? this : nullptr;
}

void Node::removeFromParent(bool dispose) {
  if (parent_) parent_->removeChild(this, dispose);
  else if (dispose) this->dispose();
}

void Node::dispose() {
  if (disposed_) return;
  // Set before any handler runs, so a nested dispose() returns at once.
  disposed_ = true;
  // The parent may hold the last reference. lock() gives null, where shared_from_this() would
  // throw, for a node no shared_ptr owns.
  auto guard = weak_from_this().lock();
  // Detaching comes before offAll() so that removedFromStage is dispatched first.
  if (parent_) parent_->removeChild(this, false);
  onDispose();
  offAll();
  filter_.reset();
  if (Engine::exists()) {
    Engine::current().frames().removeOwned(this);
    Engine::current().timers().removeOwned(this);
  }
}

CallPtr Node::delayedCall(double seconds, std::function<void()> fn) {
  // A disposed node gets a call object that is never handed to the frame clock, so callers need no
  // null check.
  if (disposed_) return std::make_shared<DelayedCall>(nullptr, seconds, [] {});
  return Engine::current().frames().delayedCall(shared_from_this(), seconds, std::move(fn));
}

TweenPtr Node::tween(double seconds, Ease ease) {
  // shared_from_this() throws unless a shared_ptr already owns the node, so this cannot be used in
  // a constructor.
  auto t = Engine::current().frames().tween(shared_from_this(), seconds, ease);
  if (disposed_) t->cancel();
  return t;
}

std::shared_ptr<FrameListener> Node::onEnterFrame(std::function<void(double)> fn) {
  if (disposed_) return std::make_shared<FrameListener>(nullptr, [](double) {});
  return Engine::current().frames().onFrame(shared_from_this(), std::move(fn));
}

void Node::removeTweens() {
  if (Engine::exists()) Engine::current().frames().removeTweens(this);
}

EventTarget* Node::bubbleParent() const { return parent_; }
std::shared_ptr<void> Node::keepAlive() { return weak_from_this().lock(); }

void Node::notifyStage(bool added) {
  if (onStage_ == added) return;
  onStage_ = added;
  auto guard = weak_from_this().lock();
  if (added) {
    onAddedToStage();
    // onAddedToStage() may have disposed the node; then neither the event nor the children follow.
    if (disposed_) return;
    dispatch("addedToStage");
  } else {
    onRemovedFromStage();
    dispatch("removedFromStage");
  }
  if (auto* c = dynamic_cast<Container*>(this)) {
    // Copy: handlers may add or remove children.
    auto kids = c->children();
    // A handler may have moved a child away or taken this node off the stage. The first test skips
    // such a child, and onStage_ keeps the rest from being told they joined.
    for (auto& k : kids)
      if (k->parent_ == this) k->notifyStage(added && onStage_);
  }
}

// ---- Container ----

void Container::addChild(const NodePtr& child) { addChildAt(child, children_.size()); }

void Container::addChildAt(const NodePtr& child, size_t index) {
  if (!child || child.get() == this || child->isDisposed()) return;
  if (child->parent_ == this) {
    // Already a child here: only the order changes, and no stage events are sent.
    setChildIndex(child, std::min(index, children_.size() - 1));
    return;
  }
  // child may refer to a slot in a children_ vector that the removal below erases.
  NodePtr keep = child;
  if (child->parent_) child->parent_->removeChild(child.get(), false);
  // Clamped after the removal, since its handlers may have changed this list.
  index = std::min(index, children_.size());
  children_.insert(children_.begin() + static_cast<long>(index), keep);
  keep->parent_ = this;
  if (onStage_) keep->notifyStage(true);
}

void Container::removeChild(const NodePtr& child, bool dispose) { removeChild(child.get(), dispose); }

void Container::removeChild(Node* child, bool dispose) {
  int i = childIndex(child);
  if (i < 0) {
    // dispose is honoured even for a node that is not a child here.
    if (dispose && child) child->dispose();
    return;
  }
  removeChildAt(static_cast<size_t>(i), dispose);
}

void Container::removeChildAt(size_t index, bool dispose) {
  if (index >= children_.size()) return;
  // Keeps the child alive once its slot is erased. Its removal handlers already see a null
  // parent().
  NodePtr child = children_[index];
  children_.erase(children_.begin() + static_cast<long>(index));
  child->parent_ = nullptr;
  if (child->onStage_) child->notifyStage(false);
  if (dispose) child->dispose();
}

void Container::removeChildren(bool dispose) {
  while (!children_.empty()) removeChildAt(children_.size() - 1, dispose);
}

NodePtr Container::childByName(const std::string& name) const {
  for (auto& c : children_)
    if (c->name() == name) return c;
  return nullptr;
}

int Container::childIndex(const Node* child) const {
  for (size_t i = 0; i < children_.size(); i++)
    if (children_[i].get() == child) return static_cast<int>(i);
  return -1;
}

// index is the position after the child is taken out: in A, B, C, moving A to 1 gives B, A, C.
void Container::setChildIndex(const NodePtr& child, size_t index) {
  int i = childIndex(child.get());
  if (i < 0) return;
  NodePtr keep = child;
  children_.erase(children_.begin() + i);
  index = std::min(index, children_.size());
  children_.insert(children_.begin() + static_cast<long>(index), keep);
}

bool Container::contains(const Node* n) const {
  for (; n; n = n->parent()) if (n == this) return true;
  return false;
}

Node* Container::hitTest(Vec2 local) {
  if (!visible() || !touchable()) return nullptr;
  if (clipRect() && !clipRect()->contains(local)) return nullptr;
  // Last to first, because later children are drawn on top. The container never returns itself, so
  // gaps between children are not hit.
  for (size_t i = children_.size(); i-- > 0;) {
    Node* c = children_[i].get();
    if (!c->visible() || !c->touchable()) continue;
    // A child scaled to nothing covers no point (and its transform has no inverse).
    const Matrix m = c->transformationMatrix();
    if (m.a * m.d - m.b * m.c == 0) continue;
    Vec2 p = m.inverted().apply(local);
    if (Node* hit = c->hitTest(p)) return hit;
  }
  return nullptr;
}

void Container::render(Renderer& r, const RenderState& state) {
  // Index loop: a child may not change the list while drawing, but be defensive.
  for (size_t i = 0; i < children_.size(); i++) {
    // The copied pointer keeps the child alive through its own drawing.
    NodePtr c = children_[i];
    c->draw(r, state);
  }
}

void Container::dispose() {
  if (isDisposed()) return;
  auto guard = weak_from_this().lock();
  // Runs before the children go, so a subtree leaving its parent gets its stage notifications
  // whole, parents first.
  Node::dispose();
  while (!children_.empty()) removeChildAt(children_.size() - 1, true);
}

// ---- Image ----

Image::Image(TexturePtr tex) : tex_(std::move(tex)) {
  if (tex_) {
    w_ = tex_->width();
    h_ = tex_->height();
  }
}

void Image::setTexture(TexturePtr tex) {
  tex_ = std::move(tex);
  // Only an image without a size takes the texture's; otherwise the new texture is stretched to
  // the old size.
  if (tex_ && (w_ == 0 || h_ == 0)) readjustSize();
}

void Image::readjustSize() {
  if (tex_) {
    w_ = tex_->width();
    h_ = tex_->height();
  } else {
    w_ = h_ = 0;
  }
}

std::string Image::textureLabel() const {
  if (!source_.empty()) return source_;
  return tex_ ? tex_->name() : std::string();
}

// Quotes a value for the driver's output: \" \\ and \n escaped.
std::string quoteValue(const std::string& v) {
  std::string out = "\"";
  for (char ch : v) {
    if (ch == '"' || ch == '\\') out += '\\', out += ch;
    else if (ch == '\n') out += "\\n";
    else out += ch;
  }
  return out + "\"";
}

void Image::describeExtra(std::string& out) const {
  std::string label = textureLabel();
  if (!label.empty()) out += " texture=" + quoteValue(label);
}

// ---- Clip ----

Clip::Clip(std::vector<TexturePtr> frames, double fps)
    : Image(frames.empty() ? nullptr : frames[0]), frames_(std::move(frames)), fps_(fps > 0 ? fps : 24) {
  setSourceLabel("");
}

void Clip::onAddedToStage() {
  if (!ticker_) {
    // Weak, because the node holds ticker_ and a strong capture would be a cycle. The ticker is
    // made once and idles while the clip is off the stage.
    std::weak_ptr<Node> weak = weak_from_this();
    ticker_ = onEnterFrame([this, weak](double dt) {
      auto self = weak.lock();
      if (self && stage()) advanceTime(dt);
    });
  }
}

void Clip::describeExtra(std::string& out) const {
  Image::describeExtra(out);
  out += " frame=" + std::to_string(current_) + "/" + std::to_string(frames_.size());
}

void Clip::play() { playing_ = true; }
void Clip::pause() { playing_ = false; }
void Clip::stop() {
  playing_ = false;
  setCurrentFrame(0);
}

void Clip::setCurrentFrame(size_t f) {
  if (frames_.empty()) return;
  current_ = std::min(f, frames_.size() - 1);
  frameTime_ = 0;
  // Bypasses setTexture(), so w_ and h_ stay as they are whatever the frame's size.
  tex_ = frames_[current_];
}

void Clip::advanceTime(double dt) {
  if (!playing_ || frames_.empty() || dt <= 0) return;
  double perFrame = 1.0 / fps_;
  frameTime_ += dt;
  // A "complete" handler may drop the last outside reference to the clip.
  auto guard = weak_from_this().lock();
  // A long step passes several frames: at 10 fps, dt 0.25 advances two and keeps 0.05. The
  // tolerance absorbs rounding in the summed time, and playing_ is tested again because a handler
  // may pause the clip.
  while (frameTime_ >= perFrame - 1e-9 && playing_ && !isDisposed()) {
    frameTime_ -= perFrame;
    if (current_ + 1 < frames_.size()) {
      current_++;
      tex_ = frames_[current_];
      if (current_ + 1 == frames_.size() && !loop_) {
        // Last frame reached on a one-shot clip: it stays there.
      }
    } else {
      // The last frame has shown its time.
      if (loop_) {
        // Rewound before the dispatch, so a handler sees frame 0 and its own frame choice is not
        // overwritten.
        current_ = 0;
        tex_ = frames_[0];
        dispatch("complete");
      } else {
        // Reached only after the last frame's full time: three frames at 10 fps complete at 0.3 s,
        // not 0.2. Stopping before the dispatch lets a handler call play() again.
        playing_ = false;
        frameTime_ = 0;
        dispatch("complete");
        return;
      }
    }
  }
}

}  // namespace eng
