#include "engine/renderer.h"

#include <epoxy/gl.h>

#include <cmath>
#include <cstring>

#include "engine/damage.h"
#include "engine/gl_context.h"
#include "engine/shader.h"

namespace eng {

namespace {

// Indices are 16-bit (ES 2), so one draw call holds at most 16384 quads.
constexpr size_t kMaxQuads = 16384;
// Opaque quads at least this large are drawn without blending (same pixels, no reading of
// what lies below); smaller ones stay in their batch.
constexpr float kNoBlendArea = 64 * 64;

uint32_t packColor(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  uint8_t bytes[4] = {r, g, b, a};
  uint32_t v;
  std::memcpy(&v, bytes, 4);
  return v;
}

void applyBlend(BlendMode b) {
  if (b == BlendMode::None) {
    glDisable(GL_BLEND);
    return;
  }
  glEnable(GL_BLEND);
  switch (b) {
    case BlendMode::Add: glBlendFunc(GL_ONE, GL_ONE); break;
    case BlendMode::Multiply: glBlendFunc(GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA); break;
    case BlendMode::Screen: glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_COLOR); break;
    case BlendMode::Erase: glBlendFunc(GL_ZERO, GL_ONE_MINUS_SRC_ALPHA); break;
    default: glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA); break;
  }
}

int roundUp(int v, int step) { return (v + step - 1) / step * step; }

}  // namespace

uint32_t premultipliedColor(uint32_t rgb, float alpha) {
  float a = alpha < 0 ? 0 : (alpha > 1 ? 1 : alpha);
  auto ch = [&](int shift) { return uint8_t(std::lround(float((rgb >> shift) & 0xFF) * a)); };
  return packColor(ch(16), ch(8), ch(0), uint8_t(std::lround(a * 255.f)));
}

struct Renderer::Impl {
  struct Level {
    unsigned fbo = 0;
    int w = 0, h = 0;
    Vec2 origin;
    bool flipY = false;        // the window's own frame buffer has its origin at the bottom
    std::vector<Rect> clips;   // stage rectangles, each already intersected with the previous
  };
  struct Spare {
    std::unique_ptr<RenderTarget> target;
    uint64_t lastFrame = 0;
  };

  enum class Pass { Full, Record, Damage };
  // A node being drawn (record and draw passes).
  struct Open {
    Node* node = nullptr;
    bool asOne = false;
    int record = -1;  // record pass: its own record (or, drawn as one, its subtree's)
    int prev = -1;    // record pass: its record in the frame recorded before
    Rect bounds;      // record pass: stage pixels reached so far, with its children
  };

  std::unique_ptr<ShaderProgram> standard, textured;
  ShaderProgram* program = nullptr;  // null: standard
  GLuint vbo = 0, ibo = 0, white = 0;
  uint64_t gen = 0;
  std::vector<Vertex> verts;
  unsigned batchTexture = 0;
  bool batchNoBlend = false;  // the batch is opaque quads drawn without blending
  bool batchFlat = true;      // every quad of the batch is textured without perspective
  std::vector<BlendMode> blends;
  BlendMode appliedBlend = BlendMode::Normal;
  std::vector<Level> levels;
  std::vector<Spare> spares;
  uint64_t frame = 0;
  bool scissorOn = false;

  // Damage-limited drawing.
  Pass pass = Pass::Full;
  DamageTracker damage;
  std::vector<Open> open;
  int asOneDepth = 0;      // nodes drawn as one that enclose the current one
  int groupRoot = -1;      // record pass: the outermost of them (index in open)
  int offscreenDepth = 0;  // record pass: drawing into offscreen targets
  uint64_t stateHash = 0;  // record pass: blend, program and clip of the quads to come
  Rect stageRect;          // the stage of the current frame
  Rect damageArea;         // draw pass: the damaged rectangle drawn
  std::vector<char> hidden;
  std::vector<Rect> noDamage;
  unsigned screenFbo = 0;  // the window's frame buffer (or the offscreen surface's)
  bool canBlit = false;    // glBlitFramebuffer is there (ES 3, GL 3 or an extension)
  bool intoTarget = false; // the full frame being drawn goes into a target of the caller's
  bool wantPictureTarget = false;
  bool pictureValid = false;  // the kept picture shows the last recorded frame
  uint32_t pictureColor = 0;
  std::unique_ptr<RenderTarget> picture;

  Level& top() { return levels.back(); }
  const Level& top() const { return levels.back(); }
  BlendMode blend() const { return blends.empty() ? BlendMode::Normal : blends.back(); }

  // A pass over the tree begins: nothing pending from the one before.
  void startPass(Pass p) {
    verts.clear();
    levels.clear();
    blends.clear();
    open.clear();
    asOneDepth = 0;
    program = nullptr;
    pass = p;
  }

  void updateStateHash() {
    DrawRecord h;
    h.mix(uint64_t(blend()) + 1);
    h.mix(reinterpret_cast<uintptr_t>(program));
    h.mix(uint64_t(offscreenDepth));
    if (!levels.empty() && !top().clips.empty()) {
      const Rect& c = top().clips.back();
      uint32_t w[4];
      std::memcpy(w, &c, sizeof w);
      for (uint32_t v : w) h.mix(v);
    }
    stateHash = h.hash;
  }

  // The record that the current drawing goes to (created on first use), or null outside any node.
  DrawRecord* owner() {
    if (open.empty()) return nullptr;
    Open& o = groupRoot >= 0 ? open[size_t(groupRoot)] : open.back();
    if (o.record < 0) o.record = damage.add(o.node, o.asOne || !o.node->isContainer(), o.prev);
    return &damage.at(o.record);
  }

  // Record pass: an area of the stage the current node's drawing reaches.
  void reach(DrawRecord& rec, const Rect& r) {
    growRect(rec.bounds, r);
    growRect(open.back().bounds, r);
  }

  // The visible part of a stage rectangle: within the current clip and the stage.
  Rect visible(const Rect& r) const {
    Rect v = r.intersection(stageRect);
    if (!levels.empty() && !top().clips.empty()) v = v.intersection(top().clips.back());
    return v;
  }

  void screenTransform(float out[4]) const {
    const Level& l = top();
    float w = float(l.w > 0 ? l.w : 1), h = float(l.h > 0 ? l.h : 1);
    out[0] = 2.f / w;
    out[2] = -2.f * l.origin.x / w - 1.f;
    if (l.flipY) {
      out[1] = -2.f / h;
      out[3] = 2.f * l.origin.y / h + 1.f;
    } else {
      out[1] = 2.f / h;
      out[3] = -2.f * l.origin.y / h - 1.f;
    }
  }

  // Applies the current level's top clip as the GL scissor.
  void applyScissor() {
    const Level& l = top();
    if (l.clips.empty()) {
      glDisable(GL_SCISSOR_TEST);
      scissorOn = false;
      return;
    }
    const Rect& r = l.clips.back();
    long x0 = std::lround(r.x - l.origin.x), x1 = std::lround(r.right() - l.origin.x);
    long y0 = std::lround(r.y - l.origin.y), y1 = std::lround(r.bottom() - l.origin.y);
    if (r.isEmpty()) x1 = x0, y1 = y0;
    long gy = l.flipY ? long(l.h) - y1 : y0;
    glEnable(GL_SCISSOR_TEST);
    glScissor(GLint(x0), GLint(gy), GLsizei(std::max(0L, x1 - x0)), GLsizei(std::max(0L, y1 - y0)));
    scissorOn = true;
  }

  void bindLevel() {
    const Level& l = top();
    glBindFramebuffer(GL_FRAMEBUFFER, l.fbo);
    glViewport(0, 0, l.w, l.h);
    applyScissor();
  }

  void ensureScreenLevel() {
    if (!levels.empty()) return;
    GLint fbo = 0, vp[4] = {0, 0, 1, 1};
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &fbo);
    glGetIntegerv(GL_VIEWPORT, vp);
    Level l;
    l.fbo = unsigned(fbo);
    l.w = vp[2];
    l.h = vp[3];
    l.flipY = fbo == 0;
    levels.push_back(l);
  }
};

Renderer::Renderer() : impl_(std::make_unique<Impl>()) {}

Renderer::~Renderer() {
  if (glctx::activeRenderer() == this) glctx::setActiveRenderer(nullptr);
  if (glctx::live(impl_->gen)) {
    if (impl_->vbo) glDeleteBuffers(1, &impl_->vbo);
    if (impl_->ibo) glDeleteBuffers(1, &impl_->ibo);
    if (impl_->white) glDeleteTextures(1, &impl_->white);
  }
}

bool Renderer::init() {
  auto& I = *impl_;
  if (!glctx::generation()) return false;
  I.gen = glctx::generation();
  GLint fbo = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &fbo);
  I.screenFbo = unsigned(fbo);
  I.canBlit = epoxy_gl_version() >= 30 || epoxy_has_gl_extension("GL_ARB_framebuffer_object") ||
              epoxy_has_gl_extension("GL_EXT_framebuffer_blit") || epoxy_has_gl_extension("GL_NV_framebuffer_blit") ||
              epoxy_has_gl_extension("GL_ANGLE_framebuffer_blit");
  I.standard = std::make_unique<ShaderProgram>(ShaderProgram::standardFragment());
  if (!I.standard->build()) return false;
  I.textured = std::make_unique<ShaderProgram>(ShaderProgram::texturedFragment());
  if (!I.textured->build()) I.textured.reset();
  glGenBuffers(1, &I.vbo);
  glGenBuffers(1, &I.ibo);
  std::vector<uint16_t> idx(kMaxQuads * 6);
  for (size_t q = 0; q < kMaxQuads; ++q) {
    uint16_t b = uint16_t(q * 4);
    uint16_t* o = &idx[q * 6];
    o[0] = b, o[1] = uint16_t(b + 1), o[2] = uint16_t(b + 2);
    o[3] = uint16_t(b + 1), o[4] = uint16_t(b + 3), o[5] = uint16_t(b + 2);
  }
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, I.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * sizeof(uint16_t)), idx.data(), GL_STATIC_DRAW);
  glGenTextures(1, &I.white);
  glBindTexture(GL_TEXTURE_2D, I.white);
  const uint8_t px[4] = {255, 255, 255, 255};
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
  I.verts.reserve(4096);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  applyBlend(BlendMode::Normal);
  glctx::setActiveRenderer(this);
  return true;
}

namespace {

void clearTo(uint32_t rgb) {
  glClearColor(float((rgb >> 16) & 0xFF) / 255.f, float((rgb >> 8) & 0xFF) / 255.f, float(rgb & 0xFF) / 255.f, 1.f);
  glClear(GL_COLOR_BUFFER_BIT);
}

}  // namespace

void Renderer::beginFrame(int width, int height, uint32_t clearRgb, RenderTarget* into) {
  auto& I = *impl_;
  I.startPass(Impl::Pass::Full);
  I.frame++;
  drawCalls_ = 0;
  Impl::Level l;
  I.intoTarget = into != nullptr;
  if (into) {
    l.fbo = into->framebuffer();
  } else {
    l.fbo = I.screenFbo;
    // The frame buffer no longer shows the kept picture (when that is where it is kept).
    if (!I.picture) I.pictureValid = false;
  }
  l.w = width;
  l.h = height;
  l.flipY = l.fbo == 0;
  I.levels.push_back(l);
  I.bindLevel();
  I.appliedBlend = BlendMode::Normal;
  applyBlend(BlendMode::Normal);
  glDisable(GL_SCISSOR_TEST);
  clearTo(clearRgb);
}

void Renderer::endFrame() {
  auto& I = *impl_;
  flush();
  while (I.levels.size() > 1) popTarget();
  if (I.intoTarget) {
    // Back to the screen: the target may go away.
    I.intoTarget = false;
    I.levels.clear();
    glBindFramebuffer(GL_FRAMEBUFFER, I.screenFbo);
  }
  I.blends.clear();
  I.program = nullptr;
  I.pass = Impl::Pass::Full;
  // Spares unused for a few seconds go.
  std::erase_if(I.spares, [&](const Impl::Spare& s) { return I.frame - s.lastFrame > 120; });
}

void Renderer::setPictureTarget(bool on) {
  impl_->wantPictureTarget = on;
  if (!on) impl_->picture.reset();
  impl_->pictureValid = false;
}

void Renderer::forgetPicture() { impl_->pictureValid = false; }

bool Renderer::recording() const { return impl_->pass == Impl::Pass::Record; }

void Renderer::beginRecord(int width, int height, uint32_t clearRgb) {
  auto& I = *impl_;
  I.startPass(Impl::Pass::Record);
  I.groupRoot = -1;
  I.offscreenDepth = 0;
  I.stageRect = {0, 0, float(width), float(height)};
  if (clearRgb != I.pictureColor) I.pictureValid = false;
  I.pictureColor = clearRgb;
  if (I.wantPictureTarget && (!I.picture || I.picture->width() != width || I.picture->height() != height)) {
    I.picture = std::make_unique<RenderTarget>(width, height);
    I.pictureValid = false;
  }
  // Only the bookkeeping of a level: nothing is bound.
  Impl::Level l;
  l.w = width;
  l.h = height;
  I.levels.push_back(l);
  I.updateStateHash();
  I.damage.begin(width, height);
}

const std::vector<Rect>& Renderer::endRecord() {
  auto& I = *impl_;
  I.pass = Impl::Pass::Full;
  I.levels.clear();
  I.blends.clear();
  I.open.clear();
  I.program = nullptr;
  const auto& d = I.damage.finish(!I.pictureValid);
  I.pictureValid = true;
  return d;
}

void Renderer::beginDamage(const Rect& area) {
  auto& I = *impl_;
  I.startPass(Impl::Pass::Damage);
  I.frame++;
  drawCalls_ = 0;
  I.damageArea = area;
  I.damage.hidden(area, I.hidden);
  Impl::Level l;
  l.fbo = I.picture ? I.picture->framebuffer() : I.screenFbo;
  l.w = int(I.stageRect.w);
  l.h = int(I.stageRect.h);
  // The kept picture lies as the window's frame buffer does: it is copied over row for row.
  l.flipY = I.screenFbo == 0;
  l.clips.push_back(area);
  I.levels.push_back(l);
  I.bindLevel();
  I.appliedBlend = BlendMode::Normal;
  applyBlend(BlendMode::Normal);
  clearTo(I.pictureColor);  // within the scissor of the area
}

void Renderer::present() {
  auto& I = *impl_;
  if (!I.picture || !I.picture->texture() || !I.pictureValid) return;
  flush();
  const int w = I.picture->width(), h = I.picture->height();
  Impl::Level l;
  l.fbo = I.screenFbo;
  l.w = w;
  l.h = h;
  l.flipY = l.fbo == 0;
  I.levels.assign(1, l);
  I.bindLevel();
  glDisable(GL_SCISSOR_TEST);
  I.scissorOn = false;
  if (I.canBlit) {
    // A copy of the pixels, row for row: on a software rasteriser half the CPU of drawing the
    // picture as a quad, though its shader is compiled anew by every process.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, I.picture->framebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, I.screenFbo);
    glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, I.screenFbo);
    return;
  }
  // Drawn as a quad: texel rows land on the same rows of the frame buffer.
  const float top = l.flipY ? 1.f : 0.f, bottom = 1.f - top;
  const uint32_t c = premultipliedColor(0xFFFFFF, 1);
  const float fw = float(w), fh = float(h);
  Vertex v[4] = {{0, 0, 0, top, 1, c}, {fw, 0, 1, top, 1, c}, {0, fh, 0, bottom, 1, c}, {fw, fh, 1, bottom, 1, c}};
  I.blends.assign(1, BlendMode::None);
  I.program = nullptr;
  addQuad(I.picture->texture()->glId(), v, false);
  flush();
  I.blends.clear();
}

bool Renderer::beginNode(Node& n, bool asOne) {
  auto& I = *impl_;
  switch (I.pass) {
    case Impl::Pass::Full: return true;
    case Impl::Pass::Damage: {
      if (I.asOneDepth == 0) {
        // Inside a subtree drawn as one everything is drawn: its picture needs all of it.
        const Node::DrawNote& note = n.drawNote();
        if (note.frame == I.damage.frame()) {
          if (note.bounds.intersection(I.damageArea).isEmpty()) return false;
          bool contiguous = asOne || !n.isContainer();
          if (contiguous && note.record >= 0 && size_t(note.record) < I.hidden.size() && I.hidden[size_t(note.record)])
            return false;
        }
      }
      if (asOne) I.asOneDepth++;
      return true;
    }
    case Impl::Pass::Record: {
      Node::DrawNote& note = n.drawNote();
      Impl::Open o;
      o.node = &n;
      o.asOne = asOne;
      if (note.frame + 1 == I.damage.frame()) o.prev = note.record;
      if (asOne && I.groupRoot < 0) I.groupRoot = int(I.open.size());
      if (asOne) I.asOneDepth++;
      I.open.push_back(o);
      return true;
    }
  }
  return true;
}

void Renderer::endNode(Node& n, bool asOne) {
  auto& I = *impl_;
  if (I.pass == Impl::Pass::Full) return;
  if (asOne) I.asOneDepth--;
  if (I.pass == Impl::Pass::Damage) return;
  if (I.open.empty()) return;
  Impl::Open o = I.open.back();
  I.open.pop_back();
  if (I.groupRoot == int(I.open.size())) I.groupRoot = -1;
  Node::DrawNote& note = n.drawNote();
  if (note.frame == I.damage.frame()) {
    // Drawn more than once in a frame: it is compared with nothing and never skipped.
    note.record = -2;
    growRect(note.bounds, o.bounds);
    if (o.record >= 0) I.damage.at(o.record).prev = -1;
  } else {
    note.frame = I.damage.frame();
    note.record = I.groupRoot >= 0 ? -1 : o.record;
    note.bounds = o.bounds;
  }
  if (!I.open.empty()) growRect(I.open.back().bounds, o.bounds);
}

void Renderer::recordValue(uint64_t v) {
  auto& I = *impl_;
  if (I.pass != Impl::Pass::Record) return;
  if (DrawRecord* rec = I.owner()) rec->mix(v);
}

void Renderer::recordBytes(const void* data, size_t n) {
  auto& I = *impl_;
  if (I.pass != Impl::Pass::Record) return;
  DrawRecord* rec = I.owner();
  if (!rec) return;
  const auto* b = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < n; i += 4) {
    uint32_t w = 0;
    std::memcpy(&w, b + i, std::min<size_t>(4, n - i));
    rec->mix(w);
  }
}

void Renderer::recordArea(const Rect& stageRect) {
  auto& I = *impl_;
  if (I.pass != Impl::Pass::Record) return;
  DrawRecord* rec = I.owner();
  if (!rec) return;
  recordBytes(&stageRect, sizeof stageRect);
  if (I.offscreenDepth == 0) I.reach(*rec, I.visible(stageRect));
}

void Renderer::growRecord(float margin) {
  auto& I = *impl_;
  if (I.pass != Impl::Pass::Record || I.open.empty() || margin <= 0) return;
  Rect& b = I.open.back().bounds;
  if (b.isEmpty()) return;
  Rect grown = I.visible({b.x - margin, b.y - margin, b.w + 2 * margin, b.h + 2 * margin});
  if (DrawRecord* rec = I.owner()) I.reach(*rec, grown);
}

void Renderer::pushOffscreen() {
  auto& I = *impl_;
  if (I.pass != Impl::Pass::Record) return;
  I.offscreenDepth++;
  I.updateStateHash();
}

void Renderer::popOffscreen() {
  auto& I = *impl_;
  if (I.pass != Impl::Pass::Record || I.offscreenDepth == 0) return;
  I.offscreenDepth--;
  I.updateStateHash();
}

void Renderer::drawTexture(const Texture& tex, const Matrix& m, float w, float h, uint32_t rgb, float alpha) {
  if (!tex.glId()) return;
  float x0 = 0, y0 = 0, x1 = w, y1 = h;
  if (tex.trimmed()) {
    float sx = tex.width() > 0 ? w / tex.width() : 0, sy = tex.height() > 0 ? h / tex.height() : 0;
    x0 = -tex.frame().x * sx;
    y0 = -tex.frame().y * sy;
    x1 = x0 + tex.region().w * sx;
    y1 = y0 + tex.region().h * sy;
  }
  uint32_t c = premultipliedColor(rgb, alpha);
  float u0 = tex.u0(), v0 = tex.v0(), u1 = tex.u1(), v1 = tex.v1();
  Vec2 p0 = m.apply({x0, y0}), p1 = m.apply({x1, y0}), p2 = m.apply({x0, y1}), p3 = m.apply({x1, y1});
  Vertex v[4] = {{p0.x, p0.y, u0, v0, 1, c}, {p1.x, p1.y, u1, v0, 1, c}, {p2.x, p2.y, u0, v1, 1, c},
                 {p3.x, p3.y, u1, v1, 1, c}};
  addQuad(tex.glId(), v, tex.base()->opaque() && alpha >= 1 && m.b == 0 && m.c == 0);
}

void Renderer::drawRect(const Matrix& m, float w, float h, uint32_t rgb, float alpha) {
  uint32_t c = premultipliedColor(rgb, alpha);
  Vec2 p0 = m.apply({0, 0}), p1 = m.apply({w, 0}), p2 = m.apply({0, h}), p3 = m.apply({w, h});
  Vertex v[4] = {{p0.x, p0.y, 0, 0, -1, c}, {p1.x, p1.y, 0, 0, -1, c}, {p2.x, p2.y, 0, 0, -1, c},
                 {p3.x, p3.y, 0, 0, -1, c}};
  addQuad(0, v, alpha >= 1 && m.b == 0 && m.c == 0);
}

void Renderer::drawQuad(unsigned glTexture, const Vertex v[4]) { addQuad(glTexture, v, false); }

void Renderer::addQuad(unsigned glTexture, const Vertex v[4], bool opaqueContent) {
  auto& I = *impl_;
  if (I.levels.empty()) I.ensureScreenLevel();
  // Quads wholly outside the target cost nothing.
  const auto& l = I.top();
  float minX = std::min(std::min(v[0].x, v[1].x), std::min(v[2].x, v[3].x));
  float maxX = std::max(std::max(v[0].x, v[1].x), std::max(v[2].x, v[3].x));
  float minY = std::min(std::min(v[0].y, v[1].y), std::min(v[2].y, v[3].y));
  float maxY = std::max(std::max(v[0].y, v[1].y), std::max(v[2].y, v[3].y));
  if (maxX <= l.origin.x || maxY <= l.origin.y || minX >= l.origin.x + float(l.w) ||
      minY >= l.origin.y + float(l.h))
    return;
  if (!l.clips.empty()) {
    const Rect& c = l.clips.back();
    if (c.isEmpty() || maxX <= c.x || maxY <= c.y || minX >= c.right() || minY >= c.bottom()) return;
  }
  // Drawn in the normal way by the standard program, such a quad hides what lies below it.
  const bool opaque = opaqueContent && !I.program && I.blend() == BlendMode::Normal;
  if (I.pass == Impl::Pass::Record) {
    recordQuad(glTexture, v, {minX, minY, maxX - minX, maxY - minY}, opaque);
    return;
  }
  const bool noBlend = opaque && (maxX - minX) * (maxY - minY) >= kNoBlendArea;
  if (noBlend != I.batchNoBlend) flush();
  I.batchNoBlend = noBlend;
  if (glTexture && I.batchTexture && glTexture != I.batchTexture) flush();
  if (I.verts.size() >= kMaxQuads * 4) flush();
  if (glTexture) I.batchTexture = glTexture;
  I.batchFlat = I.batchFlat && glTexture && v[0].q == 1 && v[1].q == 1 && v[2].q == 1 && v[3].q == 1;
  size_t n = I.verts.size();
  I.verts.insert(I.verts.end(), v, v + 4);
  // A negative q marks a solid quad for the standard program; programs that draw shapes of
  // their own may carry a value in its magnitude.
  if (!glTexture)
    for (size_t i = n; i < n + 4; ++i) I.verts[i].q = I.verts[i].q < 0 ? I.verts[i].q : -1.f;
}

void Renderer::recordQuad(unsigned glTexture, const Vertex v[4], const Rect& extent, bool opaque) {
  auto& I = *impl_;
  DrawRecord* rec = I.owner();
  if (!rec) return;
  rec->mix(I.stateHash);
  rec->mix(textureStamp(glTexture));
  uint32_t words[sizeof(Vertex) * 4 / 4];
  std::memcpy(words, v, sizeof words);
  for (uint32_t w : words) rec->mix(w);
  if (I.offscreenDepth > 0) return;
  Rect seen = I.visible(extent);
  I.reach(*rec, seen);
  if (opaque && I.asOneDepth == 0) {
    // Whole pixels only: those the quad surely draws.
    Rect o = pixelsCovered(seen);
    if (!o.isEmpty() && (rec->opaque.isEmpty() || o.w * o.h > rec->opaque.w * rec->opaque.h)) rec->opaque = o;
  }
}

void Renderer::flush() {
  auto& I = *impl_;
  if (I.verts.empty() || I.pass == Impl::Pass::Record) return;
  if (I.levels.empty()) I.ensureScreenLevel();
  BlendMode want = I.batchNoBlend ? BlendMode::None : I.blend();
  if (I.appliedBlend != want) {
    I.appliedBlend = want;
    applyBlend(want);
  }
  ShaderProgram* p = I.program ? I.program : (I.batchFlat && I.textured ? I.textured.get() : I.standard.get());
  float screen[4];
  I.screenTransform(screen);
  p->use(screen);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, I.batchTexture ? I.batchTexture : I.white);
  glBindBuffer(GL_ARRAY_BUFFER, I.vbo);
  GLsizeiptr bytes = GLsizeiptr(I.verts.size() * sizeof(Vertex));
  // Orphaning the buffer lets the driver hand out fresh storage instead of waiting.
  glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, I.verts.data());
  glEnableVertexAttribArray(0);
  glEnableVertexAttribArray(1);
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, x)));
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, u)));
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                        reinterpret_cast<void*>(offsetof(Vertex, rgba)));
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, I.ibo);
  glDrawElements(GL_TRIANGLES, GLsizei(I.verts.size() / 4 * 6), GL_UNSIGNED_SHORT, nullptr);
  drawCalls_++;
  I.verts.clear();
  I.batchTexture = 0;
  I.batchNoBlend = false;
  I.batchFlat = true;
}

void Renderer::pushBlend(BlendMode b) {
  auto& I = *impl_;
  if (b != I.blend()) flush();
  I.blends.push_back(b);
  if (I.pass == Impl::Pass::Record) I.updateStateHash();
}

void Renderer::popBlend() {
  auto& I = *impl_;
  if (I.blends.empty()) return;
  BlendMode next = I.blends.size() > 1 ? I.blends[I.blends.size() - 2] : BlendMode::Normal;
  if (next != I.blend()) flush();
  I.blends.pop_back();
  if (I.pass == Impl::Pass::Record) I.updateStateHash();
}

void Renderer::pushClip(const Rect& stageRect) {
  auto& I = *impl_;
  if (I.levels.empty()) I.ensureScreenLevel();
  flush();
  auto& clips = I.top().clips;
  Rect r = clips.empty() ? stageRect : clips.back().intersection(stageRect);
  clips.push_back(r);
  if (I.pass == Impl::Pass::Record) I.updateStateHash();
  else I.applyScissor();
}

void Renderer::popClip() {
  auto& I = *impl_;
  if (I.levels.empty() || I.top().clips.empty()) return;
  flush();
  I.top().clips.pop_back();
  if (I.pass == Impl::Pass::Record) I.updateStateHash();
  else I.applyScissor();
}

void Renderer::pushTarget(RenderTarget& target, Vec2 origin, bool clear) {
  auto& I = *impl_;
  if (I.levels.empty()) I.ensureScreenLevel();
  flush();
  Impl::Level l;
  l.fbo = target.framebuffer();
  l.w = target.width();
  l.h = target.height();
  l.origin = origin;
  I.levels.push_back(l);
  if (I.pass == Impl::Pass::Record) {
    // Nothing reaches GL while recording; what is drawn there only counts for the change check.
    pushOffscreen();
    return;
  }
  I.bindLevel();
  if (clear) {
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
  }
}

void Renderer::popTarget() {
  auto& I = *impl_;
  if (I.levels.size() < 2) return;
  flush();
  I.levels.pop_back();
  if (I.pass == Impl::Pass::Record) {
    popOffscreen();
    return;
  }
  I.bindLevel();
}

void Renderer::setProgram(ShaderProgram* p) {
  auto& I = *impl_;
  flush();
  I.program = p;
  if (I.pass == Impl::Pass::Record) I.updateStateHash();
}

std::vector<uint8_t> Renderer::readPixels(int x, int y, int w, int h) {
  auto& I = *impl_;
  if (I.levels.empty()) I.ensureScreenLevel();
  flush();
  std::vector<uint8_t> out;
  if (w <= 0 || h <= 0) return out;
  out.resize(size_t(w) * size_t(h) * 4);
  const auto& l = I.top();
  glBindFramebuffer(GL_FRAMEBUFFER, l.fbo);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  int gy = l.flipY ? l.h - y - h : y;
  glReadPixels(x, gy, w, h, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
  if (l.flipY) {
    size_t row = size_t(w) * 4;
    std::vector<uint8_t> tmp(row);
    for (int r = 0; r < h / 2; ++r) {
      uint8_t* a = out.data() + size_t(r) * row;
      uint8_t* b = out.data() + size_t(h - 1 - r) * row;
      std::memcpy(tmp.data(), a, row);
      std::memcpy(a, b, row);
      std::memcpy(b, tmp.data(), row);
    }
  }
  return out;
}

std::vector<uint8_t> Renderer::readPicture(int w, int h) {
  auto& I = *impl_;
  flush();
  // After a full redraw (straight into the frame buffer) the frame buffer shows the picture.
  const bool kept = I.picture && I.pictureValid;
  Impl::Level l;
  l.fbo = kept ? I.picture->framebuffer() : I.screenFbo;
  l.w = kept ? I.picture->width() : w;
  l.h = kept ? I.picture->height() : h;
  l.flipY = I.screenFbo == 0;
  I.levels.assign(1, l);
  return readPixels(0, 0, std::min(w, l.w), std::min(h, l.h));
}

int Renderer::viewportWidth() const { return impl_->levels.empty() ? 0 : impl_->top().w; }
int Renderer::viewportHeight() const { return impl_->levels.empty() ? 0 : impl_->top().h; }

Rect Renderer::viewportRect() const {
  if (impl_->levels.empty()) return {};
  const auto& l = impl_->top();
  return {l.origin.x, l.origin.y, float(l.w), float(l.h)};
}

std::unique_ptr<RenderTarget> Renderer::takeTarget(int w, int h) {
  auto& I = *impl_;
  w = roundUp(std::max(w, 1), 32);
  h = roundUp(std::max(h, 1), 32);
  for (auto it = I.spares.begin(); it != I.spares.end(); ++it) {
    if (it->target->width() == w && it->target->height() == h) {
      auto t = std::move(it->target);
      I.spares.erase(it);
      return t;
    }
  }
  return std::make_unique<RenderTarget>(w, h);
}

void Renderer::giveTarget(std::unique_ptr<RenderTarget> t) {
  if (!t || !t->texture()) return;
  impl_->spares.push_back({std::move(t), impl_->frame});
}

RenderTarget::RenderTarget(int w, int h) : w_(std::max(w, 1)), h_(std::max(h, 1)) {
  tex_ = Texture::createEmpty(w_, h_);
  if (!tex_) return;
  gen_ = glctx::generation();
  GLint prev = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &prev);
  glGenFramebuffers(1, &fbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex_->glId(), 0);
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT);
  glBindFramebuffer(GL_FRAMEBUFFER, GLuint(prev));
}

RenderTarget::~RenderTarget() {
  if (fbo_ && glctx::live(gen_)) glDeleteFramebuffers(1, &fbo_);
}

}  // namespace eng
