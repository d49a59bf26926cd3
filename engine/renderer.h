#pragma once
// Batched 2D renderer on OpenGL ES 2-level shaders (GL context through SDL or EGL).
// Quads are collected into one vertex buffer and drawn with as few draw calls as the
// texture, blend mode, program and scissor changes allow.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/geom.h"
#include "engine/node.h"
#include "engine/texture.h"

namespace eng {

// One corner of a quad. (x, y) in stage pixels; (u, v) texture coordinates; q for perspective-
// correct texturing (the shader samples at (u/q, v/q)); colour premultiplied RGBA8.
struct Vertex {
  float x, y, u, v, q;
  uint32_t rgba;  // bytes r, g, b, a in memory order
};

// Packs 0xRRGGBB and alpha into a premultiplied vertex colour.
uint32_t premultipliedColor(uint32_t rgb, float alpha);

class RenderTarget;
class ShaderProgram;

class Renderer {
 public:
  Renderer();
  ~Renderer();
  bool init();  // with the GL context current; false if shaders fail
  void beginFrame(int width, int height, uint32_t clearRgb);
  void endFrame();

  // A texture's logical rectangle (trim offsets applied) at local (0,0)-(w,h) under m.
  void drawTexture(const Texture& tex, const Matrix& m, float w, float h, uint32_t rgb, float alpha);
  // A solid rectangle at local (0,0)-(w,h) under m.
  void drawRect(const Matrix& m, float w, float h, uint32_t rgb, float alpha);
  // A raw quad (corners in order top-left, top-right, bottom-left, bottom-right); tex 0 = solid.
  void drawQuad(unsigned glTexture, const Vertex v[4]);

  void pushBlend(BlendMode b);
  void popBlend();
  // Scissor in stage pixels, intersected with the current one.
  void pushClip(const Rect& stageRect);
  void popClip();
  // Subsequent drawing goes into the target (stage coordinates map to its pixels with the
  // given origin offset), until popTarget().
  void pushTarget(RenderTarget& target, Vec2 origin = {0, 0}, bool clear = true);
  void popTarget();
  // A custom program for the next quads (filters); null restores the default one.
  void setProgram(ShaderProgram* p);

  void flush();
  // Spare render targets for passes that need one for a moment (filters, 3D sprites): at
  // least w x h pixels (sizes are rounded up so that targets can be reused); hand it back
  // with giveTarget. Targets not taken for a while are freed at the end of a frame.
  std::unique_ptr<RenderTarget> takeTarget(int w, int h);
  void giveTarget(std::unique_ptr<RenderTarget> t);
  // The stage rectangle that the current target (or the frame buffer) shows.
  Rect viewportRect() const;
  // Pixels of the current target (or the frame buffer), RGBA8, top row first.
  std::vector<uint8_t> readPixels(int x, int y, int w, int h);
  int drawCalls() const { return drawCalls_; }
  int viewportWidth() const;
  int viewportHeight() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  int drawCalls_ = 0;
};

// An offscreen texture to draw into.
class RenderTarget {
 public:
  RenderTarget(int w, int h);
  ~RenderTarget();
  int width() const { return w_; }
  int height() const { return h_; }
  const TexturePtr& texture() const { return tex_; }
  unsigned framebuffer() const { return fbo_; }

 private:
  int w_, h_;
  unsigned fbo_ = 0;
  uint64_t gen_ = 0;
  TexturePtr tex_;
};

}  // namespace eng
