#pragma once
#include <map>
#include <memory>

#include "engine/node.h"
#include "engine/touch.h"

namespace eng {

// The root of the tree. One stage unit is one window pixel. Also dispatches input.
class Stage : public Container {
 public:
  Stage(int w, int h);
  const char* className() const override { return "Stage"; }
  int stageWidth() const { return w_; }
  int stageHeight() const { return h_; }
  void setSize(int w, int h);  // nodes are not laid out again
  uint32_t color() const { return color_; }
  void setColor(uint32_t rgb) { color_ = rgb; }

  // Drawn above the whole tree (clips of the media slides); never touched.
  const ContainerPtr& overlay() const { return overlay_; }

  // Input, in stage coordinates.
  void mouseMove(float x, float y);
  void mouseDown(float x, float y);
  void mouseUp(float x, float y);
  void mouseLeave();  // the pointer left the window
  void fingerDown(int id, float x, float y);
  void fingerMove(int id, float x, float y);
  void fingerUp(int id, float x, float y);
  bool mouseInside() const { return mouseInside_; }
  Vec2 mousePosition() const { return mouse_; }
  // Counts the touch events sent: a listener tells whether something happened while the
  // event it hears was being dispatched (the count is unchanged) or before it.
  uint64_t touchSerial() const { return touchSerial_; }

  Node* hitTestStage(Vec2 p);
  // Marks the stage itself as being on the stage (the engine calls it once).
  void notifyStageRoot() { notifyStage(true); }
  void renderAll(Renderer& r);
  Rect localRect() const override { return {0, 0, float(w_), float(h_)}; }
  Node* hitTest(Vec2 local) override;

 private:
  void send(Node* target, const Touch& t);
  void sendLeave(Node* oldTarget, const Touch& current);
  int w_, h_;
  uint32_t color_ = 0;
  ContainerPtr overlay_;
  // Mouse state.
  Vec2 mouse_{};
  bool mouseInside_ = false, mouseDown_ = false;
  std::weak_ptr<Node> hover_, captured_;
  struct Finger {
    std::weak_ptr<Node> target;
    Vec2 last;
  };
  std::map<int, Finger> fingers_;
  uint64_t touchSerial_ = 0;
};

}  // namespace eng
