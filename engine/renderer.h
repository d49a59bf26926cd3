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

// Damage-limited drawing: a frame is drawn in two passes over the same tree. The record pass
// (beginRecord, the tree's draw(), endRecord) reaches no GL: it sums up what every node draws
// (see damage.h) and compares it with the frame recorded before, which gives the damaged area.
// The draw pass then draws each damaged rectangle (beginDamage, the tree's draw(), endFrame)
// into the picture kept from the frames before, scissored to it, skipping the nodes that reach
// nothing in it and the ones hidden there under an opaque node drawn later. Where the window's
// picture is undefined after a swap (double buffering), the picture is kept in a target of the
// renderer's own and copied to the window by present(). Nodes whose picture changes in ways
// their quads do not show report it while recording (recordValue, recordArea, growRecord).
class Renderer {
 public:
  Renderer();
  ~Renderer();
  bool init();  // with the GL context current; false if shaders fail

  // A full redraw: everything, into the frame buffer (or into `into`, which leaves the kept
  // picture as it is).
  void beginFrame(int width, int height, uint32_t clearRgb, RenderTarget* into = nullptr);
  void endFrame();

  // The record pass of a damage-limited frame, and the damaged rectangles it gives (whole
  // stage pixels; empty: nothing changed, the picture stays as it is).
  void beginRecord(int width, int height, uint32_t clearRgb);
  const std::vector<Rect>& endRecord();
  bool recording() const;
  // The draw pass of one damaged rectangle (end it with endFrame()).
  void beginDamage(const Rect& area);
  // Shows the kept picture in the window's frame buffer (when it is kept in a target).
  void present();
  // Whether the picture is kept in a target of the renderer's own (windows that lose their
  // back buffer at a swap) or in the frame buffer itself (an offscreen surface keeps it).
  void setPictureTarget(bool on);
  // The next recorded frame damages the whole stage.
  void forgetPicture();

  // Called by Node::draw around a node's drawing; false: skip the node (outside the damage,
  // or hidden). asOne: the subtree is drawn (and changes) as one.
  bool beginNode(Node& n, bool asOne);
  void endNode(Node& n, bool asOne);
  // While recording, for what a node's quads do not show: a value (or bytes) that changes
  // whenever its picture changes, an area of stage pixels its drawing reaches, and room around
  // what it has drawn so far that its effect reaches into (a blur).
  void recordValue(uint64_t v);
  void recordBytes(const void* data, size_t n);
  void recordArea(const Rect& stageRect);
  void growRecord(float margin);
  // While recording, drawing that goes into an offscreen target: it counts for the change
  // check, not for the area.
  void pushOffscreen();
  void popOffscreen();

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
  // Pixels of the picture on show (w x h from its top left), wherever it is kept.
  std::vector<uint8_t> readPicture(int w, int h);
  int drawCalls() const { return drawCalls_; }
  int viewportWidth() const;
  int viewportHeight() const;

 private:
  void addQuad(unsigned glTexture, const Vertex v[4], bool opaqueContent);
  void recordQuad(unsigned glTexture, const Vertex v[4], const Rect& extent, bool opaque);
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
