#pragma once
// A drawing canvas: a node showing a texture that the program paints on (filled circles),
// erases and clears. Touches land on it only where something is painted.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/node.h"
#include "engine/texture.h"

namespace eng {

class RenderTarget;
class Renderer;

class Canvas : public Node {
 public:
  // area: the local rectangle the canvas's pixels cover (one pixel per local unit); it may
  // start left of or above the origin.
  explicit Canvas(Rect area);
  Canvas(int w, int h) : Canvas(Rect{0, 0, float(w), float(h)}) {}
  ~Canvas() override;
  static std::shared_ptr<Canvas> make(int w, int h) { return std::make_shared<Canvas>(w, h); }
  static std::shared_ptr<Canvas> make(Rect area) { return std::make_shared<Canvas>(area); }
  const char* className() const override { return "Canvas"; }

  const Rect& area() const { return area_; }
  // Painting, in local coordinates; shown from the next frame on.
  void drawCircle(float x, float y, float radius, uint32_t rgb, float alpha = 1);
  void eraseCircle(float x, float y, float radius);
  void clear();
  // Whether anything painted covers the local point.
  bool isPainted(Vec2 local) const;

  // A new texture with the canvas's pixels in a local rectangle (empty: null). Needs the GL
  // context.
  TexturePtr copyPixels(const Rect& local);
  // A new texture with the pixels of a rectangle of a texture, in its logical (untrimmed)
  // pixel coordinates; parts outside the texture are transparent.
  static TexturePtr copyPixels(const Texture& src, const Rect& rect);

  Rect localRect() const override { return area_; }
  Node* hitTest(Vec2 local) override;
  void render(Renderer& r, const RenderState& state) override;

 protected:
  void onDispose() override;

 private:
  struct Op {
    enum Kind { Circle, Erase, Clear } kind;
    float x, y, radius;
    uint32_t rgb;
    float alpha;
  };
  void paintMask(float x, float y, float radius, bool on);
  void applyPending(Renderer& r);
  bool ensureTarget();

  Rect area_;
  int pw_, ph_;
  std::vector<Op> pending_;
  uint64_t paintings_ = 0;  // every paint, erase and clear so far
  std::vector<uint8_t> mask_;  // 1 where painted, pw_ x ph_
  std::unique_ptr<RenderTarget> target_;
};

}  // namespace eng
