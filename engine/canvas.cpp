/*
 * Paint calls update a CPU mask at once and queue an operation; the GL texture catches up later,
 * when the canvas is rendered or its pixels are copied while a renderer is active. Hit tests read
 * only the mask, so they need neither a GL context nor a read-back. The queue is replayed in call
 * order, because a circle drawn before an erase looks different from one drawn after it. Both
 * copyPixels() overloads clip their source rectangle and share one framebuffer copy.
 */
#include "engine/canvas.h"

#include <epoxy/gl.h>

#include <cmath>

#include "engine/gl_context.h"
#include "engine/renderer.h"
#include "engine/shader.h"

namespace eng {

namespace {

// A disc: (u, v) is the offset from the centre in pixels, |q| the radius; the edge is smoothed
// over one pixel.
ShaderProgram& discProgram() {
  // For radius 10 the alpha is 1 up to distance 9.5, 0.5 at 10 and 0 from 10.5 on. All four
  // channels are scaled by it, which keeps a premultiplied colour premultiplied.
  static ShaderProgram p(R"(
precision mediump float;
varying vec3 vTex;
varying vec4 vColor;
void main() {
  float r = abs(vTex.z);
  float a = clamp(r - length(vTex.xy) + 0.5, 0.0, 1.0);
  gl_FragColor = vColor * a;
}
)");
  return p;
}

// Copies a rectangle of a GL texture into a new texture of w x h (rows top first), with the
// texture's pixel (sx, sy) landing at (dx, dy).
TexturePtr copyFromTexture(unsigned srcId, int sx, int sy, int w, int h, int dx, int dy, int cw, int ch) {
  auto out = Texture::createEmpty(w, h);
  if (!out) return nullptr;
  // The caller may be in the middle of drawing to a target, so the framebuffer binding and the
  // scissor switch are put back at the end. The scissor must be off because it would limit
  // glClear() to its box.
  GLint prevFbo = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &prevFbo);
  GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
  glDisable(GL_SCISSOR_TEST);
  GLuint fbo[2];
  glGenFramebuffers(2, fbo);
  // Start transparent: parts outside the source stay empty.
  glBindFramebuffer(GL_FRAMEBUFFER, fbo[1]);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, out->glId(), 0);
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT);
  // A size of zero or less means that the clipped source has no overlap; the result then stays
  // fully transparent.
  if (cw > 0 && ch > 0) {
    // glCopyTexSubImage2D() reads from the bound framebuffer and writes to the bound texture, so
    // the source is attached here and the new texture is bound below.
    glBindFramebuffer(GL_FRAMEBUFFER, fbo[0]);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, srcId, 0);
    glBindTexture(GL_TEXTURE_2D, out->glId());
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, dx, dy, sx, sy, cw, ch);
  }
  glBindFramebuffer(GL_FRAMEBUFFER, GLuint(prevFbo));
  glDeleteFramebuffers(2, fbo);
  if (scissor) glEnable(GL_SCISSOR_TEST);
  return out;
}

}  // namespace

// Fractional sizes round up, so a width of 10.2 gives 11 pixels, and an empty area still gets one.
// No GL is touched here; ensureTarget() makes the texture when it is first needed.
Canvas::Canvas(Rect area) : area_(area) {
  pw_ = std::max(1, int(std::ceil(area.w)));
  ph_ = std::max(1, int(std::ceil(area.h)));
  mask_.assign(size_t(pw_) * size_t(ph_), 0);
}

// Defined here because the header only forward-declares RenderTarget, and unique_ptr needs the
// complete type to delete it.
Canvas::~Canvas() = default;

void Canvas::onDispose() {
  target_.reset();
  pending_.clear();
}

void Canvas::drawCircle(float x, float y, float radius, uint32_t rgb, float alpha) {
  if (radius <= 0) return;
  paintings_++;
  pending_.push_back({Op::Circle, x, y, radius, rgb, alpha});
  // A fully transparent circle is queued but must not make the canvas touchable; any alpha above 0
  // marks the mask.
  if (alpha > 0) paintMask(x, y, radius, true);
}

void Canvas::eraseCircle(float x, float y, float radius) {
  if (radius <= 0) return;
  paintings_++;
  pending_.push_back({Op::Erase, x, y, radius, 0, 1});
  paintMask(x, y, radius, false);
}

void Canvas::clear() {
  // Whatever was still to be painted is gone too.
  paintings_++;
  // Queued operations can be dropped because the Clear would wipe them anyway. The Clear itself is
  // still needed for pixels already in the texture.
  pending_.clear();
  pending_.push_back({Op::Clear, 0, 0, 0, 0, 0});
  std::fill(mask_.begin(), mask_.end(), 0);
}

// A pixel counts as covered when its centre lies within the radius: radius 1 at (2, 2) sets the
// four pixels from (1, 1) to (2, 2). The loop bounds are clamped to the mask, so a circle wholly
// outside runs no iteration.
void Canvas::paintMask(float x, float y, float radius, bool on) {
  float cx = x - area_.x, cy = y - area_.y;
  int y0 = std::max(0, int(std::floor(cy - radius))), y1 = std::min(ph_ - 1, int(std::ceil(cy + radius)));
  int x0 = std::max(0, int(std::floor(cx - radius))), x1 = std::min(pw_ - 1, int(std::ceil(cx + radius)));
  float r2 = radius * radius;
  for (int py = y0; py <= y1; ++py) {
    float dy = float(py) + 0.5f - cy;
    for (int px = x0; px <= x1; ++px) {
      float dx = float(px) + 0.5f - cx;
      if (dx * dx + dy * dy <= r2) mask_[size_t(py) * size_t(pw_) + size_t(px)] = on ? 1 : 0;
    }
  }
}

bool Canvas::isPainted(Vec2 local) const {
  float fx = local.x - area_.x, fy = local.y - area_.y;
  // Tested before the conversion to int, which rounds towards zero: -0.5 would otherwise land in
  // column 0.
  if (fx < 0 || fy < 0) return false;
  int px = int(fx), py = int(fy);
  if (px >= pw_ || py >= ph_) return false;
  return mask_[size_t(py) * size_t(pw_) + size_t(px)] != 0;
}

Node* Canvas::hitTest(Vec2 local) {
  if (!visible() || !touchable()) return nullptr;
  if (clipRect() && !clipRect()->contains(local)) return nullptr;
  return isPainted(local) ? this : nullptr;
}

// Returns false while there is no GL context; applyPending() then keeps its queue for a later
// attempt.
bool Canvas::ensureTarget() {
  if (target_ && target_->texture()) return true;
  if (!glctx::generation()) return false;
  target_ = std::make_unique<RenderTarget>(pw_, ph_);
  return target_->texture() != nullptr;
}

void Canvas::applyPending(Renderer& r) {
  if (pending_.empty()) return;
  if (!ensureTarget()) return;
  r.pushTarget(*target_, {area_.x, area_.y}, false);
  ShaderProgram& disc = discProgram();
  BlendMode current = BlendMode::Normal;
  r.pushBlend(current);
  r.setProgram(&disc);
  for (const Op& op : pending_) {
    if (op.kind == Op::Clear) {
      // Quads still batched must reach the target before the immediate glClear(), or they would
      // appear on top of it.
      r.flush();
      glClearColor(0, 0, 0, 0);
      glClear(GL_COLOR_BUFFER_BIT);
      continue;
    }
    BlendMode want = op.kind == Op::Erase ? BlendMode::Erase : BlendMode::Normal;
    // Popping before pushing keeps exactly one blend mode of ours on the stack, matching the
    // single popBlend() at the end.
    if (want != current) {
      r.popBlend();
      r.pushBlend(want);
      current = want;
    }
    // One pixel of margin keeps the quad from cutting the soft edge, which reaches half a pixel
    // past the radius.
    float e = op.radius + 1;
    uint32_t c = op.kind == Op::Erase ? premultipliedColor(0xFFFFFF, 1) : premultipliedColor(op.rgb, op.alpha);
    float q = -op.radius;
    Vertex v[4] = {{op.x - e, op.y - e, -e, -e, q, c},
                   {op.x + e, op.y - e, e, -e, q, c},
                   {op.x - e, op.y + e, -e, e, q, c},
                   {op.x + e, op.y + e, e, e, q, c}};
    r.drawQuad(0, v);
  }
  r.setProgram(nullptr);
  r.popBlend();
  r.popTarget();
  pending_.clear();
}

void Canvas::render(Renderer& r, const RenderState& state) {
  // While recording, only the values that decide the picture are noted: a new paint changes the
  // count, a move the matrix. Nothing is painted and the queue stays.
  if (r.recording()) {
    // The painting happens when drawing; what it will show is known by its count.
    Matrix m = state.matrix * Matrix::translation(area_.x, area_.y);
    r.recordValue(paintings_);
    r.recordBytes(&m, sizeof m);
    r.recordBytes(&state.alpha, sizeof state.alpha);
    r.recordArea(transformRect(m, {0, 0, float(pw_), float(ph_)}));
    return;
  }
  applyPending(r);
  if (!target_ || !target_->texture()) return;
  r.drawTexture(*target_->texture(), state.matrix * Matrix::translation(area_.x, area_.y), float(pw_), float(ph_),
                0xFFFFFF, state.alpha);
}

TexturePtr Canvas::copyPixels(const Rect& local) {
  if (!glctx::generation()) return nullptr;
  // With a renderer active, queued paints are applied first so that the copy includes them.
  if (Renderer* r = glctx::activeRenderer()) {
    r->flush();
    applyPending(*r);
  }
  int w = int(std::round(local.w)), h = int(std::round(local.h));
  if (w <= 0 || h <= 0) return nullptr;
  int sx = int(std::round(local.x - area_.x)), sy = int(std::round(local.y - area_.y));
  if (!ensureTarget()) return nullptr;
  // The overlap with the canvas is copied and shifted by what was cut off. On a canvas 100 wide,
  // sx = -10 and w = 30 give columns 0 to 19, landing at column 10 of the result.
  int cx0 = std::max(sx, 0), cy0 = std::max(sy, 0);
  int cx1 = std::min(sx + w, pw_), cy1 = std::min(sy + h, ph_);
  return copyFromTexture(target_->texture()->glId(), cx0, cy0, w, h, cx0 - sx, cy0 - sy, cx1 - cx0, cy1 - cy0);
}

TexturePtr Canvas::copyPixels(const Texture& src, const Rect& rect) {
  if (!glctx::generation() || !src.glId()) return nullptr;
  if (Renderer* r = glctx::activeRenderer()) r->flush();
  int w = int(std::round(rect.w)), h = int(std::round(rect.h));
  if (w <= 0 || h <= 0) return nullptr;
  // Logical pixel (x, y) of a trimmed texture lies at region + (x, y) + frame offset.
  float offX = src.trimmed() ? src.frame().x : 0, offY = src.trimmed() ? src.frame().y : 0;
  int sx = int(std::round(src.region().x + rect.x + offX)), sy = int(std::round(src.region().y + rect.y + offY));
  // Clipping to the region, not the whole GL texture, keeps neighbours in an atlas out. With
  // region x 64, width 32 and frame x -4, a copy from 0 with width 40 starts at sx = 60 and puts
  // 32 columns at column 4.
  int rx0 = int(src.region().x), ry0 = int(src.region().y);
  int rx1 = int(src.region().right()), ry1 = int(src.region().bottom());
  int cx0 = std::max(sx, rx0), cy0 = std::max(sy, ry0);
  int cx1 = std::min(sx + w, rx1), cy1 = std::min(sy + h, ry1);
  return copyFromTexture(src.glId(), cx0, cy0, w, h, cx0 - sx, cy0 - sy, cx1 - cx0, cy1 - cy0);
}

}  // namespace eng
