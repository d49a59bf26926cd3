#pragma once
// The display tree: nodes, containers, quads, images, frame clips.
//
// Nodes are held by shared_ptr. Whatever a node schedules (tweens, delayed calls, frame
// listeners, timers) is owned by it: dispose() cancels all of it, and the clocks also skip
// entries whose owner is gone or disposed, so nothing acts for a disposed node.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/event.h"
#include "engine/geom.h"
#include "engine/texture.h"

namespace eng {

class Container;
class Stage;
class Renderer;
class Filter;
class Tween;
class DelayedCall;
class FrameListener;
enum class Ease;

using NodePtr = std::shared_ptr<class Node>;
using ContainerPtr = std::shared_ptr<Container>;
using TweenPtr = std::shared_ptr<Tween>;
using CallPtr = std::shared_ptr<DelayedCall>;

struct RenderState {
  Matrix matrix;  // node space to stage space
  float alpha = 1;
};

enum class BlendMode { Normal, Add, Multiply, Screen, Erase, None };

class Node : public EventTarget, public std::enable_shared_from_this<Node> {
 public:
  Node();
  ~Node() override;
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  // Class name shown by the driver's tree dump.
  virtual const char* className() const { return "Node"; }
  // Extra fields of the driver's tree line (e.g. ` texture="x"`, ` text="y"`, ` frame=1/4`).
  virtual void describeExtra(std::string& out) const {}
  // The text shown by a text node (null for other nodes); the driver selects by it.
  virtual const std::string* textContent() const { return nullptr; }

  float x() const { return x_; }
  float y() const { return y_; }
  float pivotX() const { return pivotX_; }
  float pivotY() const { return pivotY_; }
  float scaleX() const { return scaleX_; }
  float scaleY() const { return scaleY_; }
  float rotation() const { return rotation_; }  // radians
  float alpha() const { return alpha_; }
  bool visible() const { return visible_; }
  bool touchable() const { return touchable_; }
  const std::string& name() const { return name_; }

  void setX(float v) { x_ = v; }
  void setY(float v) { y_ = v; }
  void setPosition(float x, float y) { x_ = x; y_ = y; }
  void setPivotX(float v) { pivotX_ = v; }
  void setPivotY(float v) { pivotY_ = v; }
  void setPivot(float x, float y) { pivotX_ = x; pivotY_ = y; }
  // Pivot at the centre of the node's own bounds.
  void alignPivotCenter();
  void setScaleX(float v) { scaleX_ = v; }
  void setScaleY(float v) { scaleY_ = v; }
  void setScale(float v) { scaleX_ = scaleY_ = v; }
  void setRotation(float v) { rotation_ = v; }
  void setAlpha(float v) { alpha_ = v < 0 ? 0 : (v > 1 ? 1 : v); }
  void setVisible(bool v) { visible_ = v; }
  void setTouchable(bool v) { touchable_ = v; }
  void setName(std::string n) { name_ = std::move(n); }

  // Size of the bounds in the parent's space; the setters change the scale.
  float width() const;
  float height() const;
  void setWidth(float w);
  void setHeight(float h);

  // Blend mode used for this node and its children.
  BlendMode blendMode() const { return blend_; }
  void setBlendMode(BlendMode b) { blend_ = b; }

  // A filter applies to the node with its children (null: none).
  const std::shared_ptr<Filter>& filter() const { return filter_; }
  void setFilter(std::shared_ptr<Filter> f) { filter_ = std::move(f); }

  // A rectangle in local coordinates outside of which nothing of the node is drawn or hit.
  const std::optional<Rect>& clipRect() const { return clipRect_; }
  void setClipRect(std::optional<Rect> r) { clipRect_ = r; }

  Container* parent() const { return parent_; }
  Stage* stage() const;
  Node* root();
  // Visible together with all its ancestors.
  bool effectivelyVisible() const;

  // Local transform: translate(x, y) * rotate * scale * translate(-pivot).
  Matrix transformationMatrix() const;
  // Transform from this node's space to the target space (null: the root's space).
  Matrix transformTo(const Node* target) const;
  // Bounds in the given space (null: the root's space). Hidden children count; the clip
  // rectangle, when set, cuts the bounds.
  Rect bounds(const Node* space) const;
  Rect boundsIn(const Matrix& toSpace) const;  // bounds under a transform from local space
  Vec2 localToGlobal(Vec2 p) const;
  Vec2 globalToLocal(Vec2 p) const;

  // The topmost touchable, visible node at a local point, or null.
  virtual Node* hitTest(Vec2 local);

  void removeFromParent(bool dispose = false);
  // Frees the node with its children and cancels everything it scheduled. Idempotent.
  virtual void dispose();
  bool isDisposed() const { return disposed_; }

  // Drawing: draw() applies visibility, alpha, transform, clip and filter, then calls render().
  void draw(Renderer& r, const RenderState& parentState);
  virtual void render(Renderer& r, const RenderState& state) {}
  // Own content rectangle in local space (leaves); containers use their children.
  virtual Rect localRect() const { return {0, 0, 0, 0}; }
  // True for nodes that draw their children through a picture of their own (a turned 3D
  // sprite): the subtree then changes and is drawn as one.
  virtual bool drawsAsOne() const { return false; }
  bool isContainer() const { return isContainer_; }

  // The renderer's notes on this node from the last frame it recorded (damage-limited
  // drawing, see Renderer).
  struct DrawNote {
    uint64_t frame = 0;  // the recorded frame they are from
    int record = -1;     // the record of its own drawing (-1: none; -2: drawn more than once)
    Rect bounds;         // stage pixels it reached, with its children
  };
  DrawNote& drawNote() { return drawNote_; }

  // Scheduling owned by this node (cancelled when it is disposed).
  CallPtr delayedCall(double seconds, std::function<void()> fn);
  TweenPtr tween(double seconds, Ease ease);
  std::shared_ptr<FrameListener> onEnterFrame(std::function<void(double)> fn);
  void removeTweens();  // every tween of this node as target

  // Called (and "addedToStage" / "removedFromStage" dispatched) when the node joins or
  // leaves the stage, parents before children.
  virtual void onAddedToStage() {}
  virtual void onRemovedFromStage() {}

  template <class T>
  std::shared_ptr<T> self() {
    return std::static_pointer_cast<T>(shared_from_this());
  }

 protected:
  EventTarget* bubbleParent() const override;
  std::shared_ptr<void> keepAlive() override;
  // Frees own resources; called once by dispose().
  virtual void onDispose() {}

 protected:
  void notifyStage(bool added);

 private:
  friend class Container;

  float x_ = 0, y_ = 0, pivotX_ = 0, pivotY_ = 0, scaleX_ = 1, scaleY_ = 1, rotation_ = 0, alpha_ = 1;
  bool visible_ = true, touchable_ = true, disposed_ = false, onStage_ = false, isContainer_ = false;
  DrawNote drawNote_;
  BlendMode blend_ = BlendMode::Normal;
  std::string name_;
  Container* parent_ = nullptr;
  std::shared_ptr<Filter> filter_;
  std::optional<Rect> clipRect_;
};

class Container : public Node {
 public:
  Container() { isContainer_ = true; }
  const char* className() const override { return "Container"; }
  void addChild(const NodePtr& child);
  void addChildAt(const NodePtr& child, size_t index);
  void removeChild(const NodePtr& child, bool dispose = false);
  void removeChild(Node* child, bool dispose = false);
  void removeChildAt(size_t index, bool dispose = false);
  void removeChildren(bool dispose = false);
  size_t numChildren() const { return children_.size(); }
  const NodePtr& childAt(size_t i) const { return children_[i]; }
  const std::vector<NodePtr>& children() const { return children_; }
  NodePtr childByName(const std::string& name) const;
  int childIndex(const Node* child) const;  // -1 when not a child
  void setChildIndex(const NodePtr& child, size_t index);
  bool contains(const Node* n) const;  // itself or a descendant

  Node* hitTest(Vec2 local) override;
  void render(Renderer& r, const RenderState& state) override;
  void dispose() override;

 private:
  std::vector<NodePtr> children_;
};

// A solid coloured rectangle.
class Quad : public Node {
 public:
  Quad(float w, float h, uint32_t rgb = 0xFFFFFF) : w_(w), h_(h), color_(rgb) {}
  static std::shared_ptr<Quad> make(float w, float h, uint32_t rgb = 0xFFFFFF) {
    return std::make_shared<Quad>(w, h, rgb);
  }
  const char* className() const override { return "Quad"; }
  uint32_t color() const { return color_; }
  void setColor(uint32_t rgb) { color_ = rgb; }
  void setSize(float w, float h) { w_ = w; h_ = h; }
  Rect localRect() const override { return {0, 0, w_, h_}; }
  void render(Renderer& r, const RenderState& state) override;

 private:
  float w_, h_;
  uint32_t color_;
};

// A textured rectangle, with a colour tint multiplied in.
class Image : public Node {
 public:
  explicit Image(TexturePtr tex);
  static std::shared_ptr<Image> make(TexturePtr tex) { return std::make_shared<Image>(std::move(tex)); }
  const char* className() const override { return "Image"; }
  const TexturePtr& texture() const { return tex_; }
  // Changing the texture keeps the current scale; readjustSize() resets the size to the texture.
  void setTexture(TexturePtr tex);
  void readjustSize();
  uint32_t color() const { return color_; }
  void setColor(uint32_t rgb) { color_ = rgb; }
  // Name printed by the driver (texture name, or "file:" + path for pictures loaded from files).
  std::string textureLabel() const;
  void describeExtra(std::string& out) const override;
  void setSourceLabel(std::string s) { source_ = std::move(s); }
  Rect localRect() const override { return {0, 0, w_, h_}; }
  void render(Renderer& r, const RenderState& state) override;

 protected:
  TexturePtr tex_;
  float w_ = 0, h_ = 0;
  uint32_t color_ = 0xFFFFFF;
  std::string source_;
};

// A frame-animated image: frames from a texture list at a frame rate. Advances on the frame
// clock while it is on the stage and playing. Dispatches "complete" when the last frame has
// shown its time (every loop end when looping).
class Clip : public Image {
 public:
  Clip(std::vector<TexturePtr> frames, double fps);
  static std::shared_ptr<Clip> make(std::vector<TexturePtr> frames, double fps) {
    return std::make_shared<Clip>(std::move(frames), fps);
  }
  const char* className() const override { return "Clip"; }
  void play();
  void pause();
  void stop();  // pause and rewind to frame 0
  bool isPlaying() const { return playing_; }
  bool loop() const { return loop_; }
  void setLoop(bool l) { loop_ = l; }
  size_t numFrames() const { return frames_.size(); }
  size_t currentFrame() const { return current_; }
  void setCurrentFrame(size_t f);
  double fps() const { return fps_; }
  void advanceTime(double dt);
  void onAddedToStage() override;
  void describeExtra(std::string& out) const override;

 private:
  std::vector<TexturePtr> frames_;
  double fps_;
  size_t current_ = 0;
  double frameTime_ = 0;
  bool playing_ = true, loop_ = true;
  std::shared_ptr<FrameListener> ticker_;
};

}  // namespace eng
