/*
 * Draws a node through an effect. Filter::draw records what the picture depends on, draws a leaf
 * straight through a pixel program, or renders the subtree into an offscreen target and passes it
 * to compose. Glow and shadow build their own compose from blurPasses and drawSilhouette, while
 * the colour matrix supplies a program that the base compose uses too. Programs are shared by all
 * filters, so their uniforms are set again for each use, and borrowed targets go back only after a
 * flush.
 */
#include "engine/filter.h"

#include <cmath>
#include <typeinfo>

#include "engine/renderer.h"
#include "engine/shader.h"

namespace eng {

namespace {

constexpr int kMaxTarget = 4096;

const char* const kPrecision = ShaderProgram::fragmentPrelude();

// Separable blur: 17 taps along uStep (texture units between taps), weights uW[0..8].
ShaderProgram& blurProgram() {
  static ShaderProgram p(std::string(kPrecision) + R"(
uniform vec2 uStep;
uniform float uW[9];
void main() {
  vec2 uv = vTex.xy;
  vec4 s = texture2D(uTex, uv) * uW[0];
  for (int i = 1; i < 9; i++) {
    vec2 o = uStep * float(i);
    s += (texture2D(uTex, uv + o) + texture2D(uTex, uv - o)) * uW[i];
  }
  gl_FragColor = s;
}
)");
  return p;
}

// A shape (the alpha of the texture) filled with one premultiplied colour.
ShaderProgram& silhouetteProgram() {
  // The colour is premultiplied, so all four channels scale by the same coverage. Because of the
  // clamp, a strength above 1 fattens the soft edge: strength 2 turns an alpha of 0.5 into 1.
  static ShaderProgram p(std::string(kPrecision) + R"(
uniform vec4 uColor;
uniform float uStrength;
void main() {
  float a = clamp(texture2D(uTex, vTex.xy).a * uStrength, 0.0, 1.0);
  gl_FragColor = uColor * (a * vColor.a);
}
)");
  return p;
}

ShaderProgram& colorMatrixProgram() {
  // The matrix works on straight colour, so the texel is divided by its alpha first and multiplied
  // again at the end; zero alpha takes black instead of dividing by zero. Where vTex.z is not
  // above 0, white stands in for the texel and the vertex colour alone counts.
  static ShaderProgram p(std::string(kPrecision) + R"(
uniform mat4 uM;
uniform vec4 uOff;
void main() {
  vec4 t = texture2D(uTex, vTex.xy / max(abs(vTex.z), 1e-6));
  vec4 c = (vTex.z > 0.0 ? t : vec4(1.0)) * vColor;
  vec3 rgb = c.a > 0.0 ? c.rgb / c.a : vec3(0.0);
  vec4 o = clamp(uM * vec4(rgb, c.a) + uOff, 0.0, 1.0);
  gl_FragColor = vec4(o.rgb * o.a, o.a);
}
)");
  return p;
}

// Treats the blur setting as the reach of three sigma, so blur 6 gives sigma 2; negative values
// count as 0.
float sigmaOf(float blur) { return std::max(0.f, blur) / 3.f; }

// The result of a blur: a texture covering the source rectangle at 1/scale of its resolution.
struct Blurred {
  TexturePtr tex;
  float scale = 1;  // stage pixels per texel
};

// Blurs src (w x h texels) by a Gaussian of sigma texels. Large blurs first halve the picture
// (each halving averages 2 x 2 texels through linear filtering) so that the blur passes stay
// at 17 taps; the result is stretched back when drawn. Targets used go to `held` and must stay
// alive until what draws the result has been flushed.
Blurred blurPasses(Renderer& r, const TexturePtr& src, int w, int h, float sigma,
             std::vector<std::unique_ptr<RenderTarget>>& held) {
  Blurred out{src, 1};
  // Too small to see: the source itself is the result and nothing is added to held.
  if (sigma < 0.2f) return out;
  TexturePtr cur = src;
  int cw = w, ch = h;
  float scale = 1;
  // Halves only while sigma stays at least 1.5 texels afterwards. Sigma 10 goes to 5, then 2.5,
  // and stops there because 1.25 is too small, leaving scale 4. A picture with a side of 8 texels
  // or fewer is not halved further.
  while (sigma / (scale * 2) >= 1.5f && cw > 8 && ch > 8) {
    // Rounding up keeps the last row or column of an odd size: 25 texels become 13.
    int nw = (cw + 1) / 2, nh = (ch + 1) / 2;
    auto t = r.takeTarget(nw, nh);
    r.pushTarget(*t, {0, 0}, true);
    r.pushBlend(BlendMode::None);
    r.drawTexture(*cur, Matrix{0.5f, 0, 0, 0.5f, 0, 0}, float(cw), float(ch), 0xFFFFFF, 1);
    r.popBlend();
    r.popTarget();
    cur = Texture::sub(t->texture(), {0, 0, float(nw), float(nh)}, {}, "");
    held.push_back(std::move(t));
    cw = nw;
    ch = nh;
    scale *= 2;
  }
  float s = sigma / scale;
  // Taps 8 apart at most cover +-3 sigma; never closer than one texel.
  float spacing = std::max(1.f, 3.f * s / 8.f);
  float weights[9], sum = 0;
  for (int i = 0; i < 9; ++i) {
    float d = float(i) * spacing;
    weights[i] = std::exp(-d * d / (2 * s * s));
    // The shader reads each outer weight on both sides of the centre, so it counts twice. Dividing
    // by this sum makes all 17 taps add up to 1, which keeps the overall opacity.
    sum += i == 0 ? weights[i] : 2 * weights[i];
  }
  for (float& wv : weights) wv /= sum;
  ShaderProgram& p = blurProgram();
  p.setFloatArray("uW", weights, 9);
  // One pass along x, then one along y over its result, gives the two-dimensional Gaussian with 2
  // x 17 reads per pixel instead of 17 x 17. Each pass has its own target, as a texture cannot be
  // read while it is drawn into.
  for (int pass = 0; pass < 2; ++pass) {
    auto t = r.takeTarget(cw, ch);
    // Texture coordinates are fractions of the whole base texture, which need not be just cw x ch,
    // so the step is divided by the base size.
    const auto& base = cur->base();
    float stepX = pass == 0 ? spacing / float(base->width()) : 0;
    float stepY = pass == 1 ? spacing / float(base->height()) : 0;
    p.setVec2("uStep", stepX, stepY);
    r.pushTarget(*t, {0, 0}, true);
    r.pushBlend(BlendMode::None);
    r.setProgram(&p);
    r.drawTexture(*cur, Matrix{}, float(cw), float(ch), 0xFFFFFF, 1);
    r.setProgram(nullptr);
    r.popBlend();
    r.popTarget();
    cur = Texture::sub(t->texture(), {0, 0, float(cw), float(ch)}, {}, "");
    held.push_back(std::move(t));
  }
  out.tex = cur;
  out.scale = scale;
  return out;
}

// Draws the blurred shape in a colour at the stage rectangle (shifted by dx, dy).
void drawSilhouette(Renderer& r, const Blurred& b, const Rect& stageRect, float dx, float dy, uint32_t rgb,
                    float colorAlpha, float strength, float alpha) {
  ShaderProgram& p = silhouetteProgram();
  float a = std::clamp(colorAlpha, 0.f, 1.f);
  // Splits 0xRRGGBB and premultiplies it: 0xFFFF00 at alpha 0.5 becomes (0.5, 0.5, 0, 0.5).
  p.setVec4("uColor", float((rgb >> 16) & 0xFF) / 255.f * a, float((rgb >> 8) & 0xFF) / 255.f * a,
            float(rgb & 0xFF) / 255.f * a, a);
  p.setFloat("uStrength", strength);
  r.setProgram(&p);
  // Sized from the texels rather than stageRect, so that each texel covers exactly scale pixels. A
  // width of 101 halved twice is 26 texels and is drawn 104 wide.
  r.drawTexture(*b.tex, Matrix::translation(stageRect.x + dx, stageRect.y + dy), b.tex->width() * b.scale,
                b.tex->height() * b.scale, 0xFFFFFF, alpha);
  r.setProgram(nullptr);
}

}  // namespace

Filter::~Filter() = default;

void Filter::compose(Renderer& r, const TexturePtr& content, const Rect& stageRect, float alpha) {
  // Asked for again here although draw already did: children rendered in between may have used the
  // same shared program with other uniforms.
  ShaderProgram* p = pixelProgram(r);
  if (p) r.setProgram(p);
  r.drawTexture(*content, Matrix::translation(stageRect.x, stageRect.y), stageRect.w, stageRect.h, 0xFFFFFF,
                alpha);
  if (p) r.setProgram(nullptr);
}

void Filter::draw(Renderer& r, Node& node, const RenderState& state) {
  if (r.recording()) {
    // The node's own drawing (in place, as if unfiltered), the settings and the room the
    // effect reaches into: what the picture depends on.
    r.recordValue(reinterpret_cast<uintptr_t>(&typeid(*this)));
    recordSettings(r);
    r.recordBytes(&state.alpha, sizeof state.alpha);
    node.render(r, RenderState{state.matrix, 1});
    r.growRecord(std::ceil(std::max(0.f, margin())));
    return;
  }
  // A container has to be flattened first; drawn one by one at half alpha, its overlapping
  // children would show through each other.
  if (ShaderProgram* p = pixelProgram(r); p && !node.isContainer()) {
    r.setProgram(p);
    node.render(r, state);
    r.setProgram(nullptr);
    return;
  }
  float m = std::ceil(std::max(0.f, margin()));
  Rect b = node.boundsIn(state.matrix);
  b = {b.x - m, b.y - m, b.w + 2 * m, b.h + 2 * m};
  // The viewport grows by the margin too, since something just outside it can still throw its glow
  // or shadow into view.
  Rect vp = r.viewportRect();
  vp = {vp.x - m, vp.y - m, vp.w + 2 * m, vp.h + 2 * m};
  b = b.intersection(vp);
  if (b.isEmpty()) return;
  // Snaps outwards to whole pixels so that texels and pixels line up: an x range of 10.3 to 15.5
  // becomes x0 = 10 and w = 6.
  float x0 = std::floor(b.x), y0 = std::floor(b.y);
  int w = int(std::ceil(b.right()) - x0), h = int(std::ceil(b.bottom()) - y0);
  w = std::min(w, kMaxTarget);
  h = std::min(h, kMaxTarget);
  if (w <= 0 || h <= 0) return;
  auto rt = r.takeTarget(w, h);
  if (!rt->texture()) return;
  r.pushTarget(*rt, {x0, y0}, true);
  r.pushBlend(BlendMode::Normal);
  // Rendered at full opacity because compose applies state.alpha once to the finished effect.
  node.render(r, RenderState{state.matrix, 1});
  r.popBlend();
  r.popTarget();
  auto content = Texture::sub(rt->texture(), {0, 0, float(w), float(h)}, {}, "");
  compose(r, content, {x0, y0, float(w), float(h)}, state.alpha);
  // Quads that read the target are drawn before it can be handed out again.
  r.flush();
  r.giveTarget(std::move(rt));
}

// The blur's reach plus two spare pixels: blur 6 gives 8.
float GlowFilter::margin() const { return std::ceil(3 * sigmaOf(blur_)) + 2; }

void GlowFilter::recordSettings(Renderer& r) const {
  // A 24-bit colour fits a float exactly, so no two colours record alike.
  const float v[] = {float(color_ & 0xFFFFFF), blur_, strength_};
  r.recordBytes(v, sizeof v);
}

void GlowFilter::compose(Renderer& r, const TexturePtr& content, const Rect& stageRect, float alpha) {
  std::vector<std::unique_ptr<RenderTarget>> held;
  Blurred b = blurPasses(r, content, int(stageRect.w), int(stageRect.h), sigmaOf(blur_), held);
  // The halo goes first so that the content covers its middle.
  drawSilhouette(r, b, stageRect, 0, 0, color_, 1, strength_, alpha);
  r.drawTexture(*content, Matrix::translation(stageRect.x, stageRect.y), stageRect.w, stageRect.h, 0xFFFFFF,
                alpha);
  // Queued quads may still read the held targets, so they must be drawn before the targets are
  // given back.
  r.flush();
  for (auto& t : held) r.giveTarget(std::move(t));
}

// The distance is added on every side whatever the angle, since neither dx nor dy can exceed it.
float DropShadowFilter::margin() const { return std::ceil(3 * sigmaOf(blur_) + std::fabs(distance_)) + 2; }

void DropShadowFilter::recordSettings(Renderer& r) const {
  const float v[] = {distance_, angle_, float(color_ & 0xFFFFFF), alpha_, blur_};
  r.recordBytes(v, sizeof v);
}

void DropShadowFilter::compose(Renderer& r, const TexturePtr& content, const Rect& stageRect, float alpha) {
  std::vector<std::unique_ptr<RenderTarget>> held;
  Blurred b = blurPasses(r, content, int(stageRect.w), int(stageRect.h), sigmaOf(blur_), held);
  // With y pointing down, a positive angle turns clockwise: distance 4 at 0.785 moves the shadow
  // about 2.83 right and 2.83 down.
  float dx = std::cos(angle_) * distance_, dy = std::sin(angle_) * distance_;
  drawSilhouette(r, b, stageRect, dx, dy, color_, alpha_, 1, alpha);
  r.drawTexture(*content, Matrix::translation(stageRect.x, stageRect.y), stageRect.w, stageRect.h, 0xFFFFFF,
                alpha);
  r.flush();
  for (auto& t : held) r.giveTarget(std::move(t));
}

ColorMatrixFilter::ColorMatrixFilter() : m_(identity()) {}
ColorMatrixFilter::~ColorMatrixFilter() = default;

ColorMatrixFilter::Matrix20 ColorMatrixFilter::identity() {
  return {1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};
}

// Computes n times m_ as if both had a fifth row 0 0 0 0 1. The old offset therefore passes
// through n before n's own is added: red offset 0.1 under a red scale of 2 and offset 0.3 gives
// 0.5. The result is built apart because m_ is read until the end.
void ColorMatrixFilter::concat(const Matrix20& n) {
  Matrix20 out{};
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 5; ++col) {
      float v = 0;
      for (int k = 0; k < 4; ++k) v += n[row * 5 + k] * m_[k * 5 + col];
      if (col == 4) v += n[row * 5 + 4];
      out[row * 5 + col] = v;
    }
  }
  m_ = out;
}

namespace {
constexpr float kLumR = 0.299f, kLumG = 0.587f, kLumB = 0.114f;
}

// Each row mixes the luminance with the channel itself and sums to 1, so greys stay as they are.
// At s = 1 the red row is 1.701, -0.587, -0.114; at s = -1 all three rows are the bare luminance
// weights.
void ColorMatrixFilter::adjustSaturation(float s) {
  float sat = s + 1, inv = 1 - sat;
  float r = kLumR * inv, g = kLumG * inv, b = kLumB * inv;
  concat({r + sat, g, b, 0, 0, r, g + sat, b, 0, 0, r, g, b + sat, 0, 0, 0, 0, 0, 1, 0});
}

void ColorMatrixFilter::tint(uint32_t rgb, float amount) {
  float cr = float((rgb >> 16) & 0xFF) / 255.f, cg = float((rgb >> 8) & 0xFF) / 255.f,
        cb = float(rgb & 0xFF) / 255.f;
  float a = amount, q = 1 - amount;
  concat({q + a * cr * kLumR, a * cr * kLumG, a * cr * kLumB, 0, 0,  //
          a * cg * kLumR, q + a * cg * kLumG, a * cg * kLumB, 0, 0,  //
          a * cb * kLumR, a * cb * kLumG, q + a * cb * kLumB, 0, 0,  //
          0, 0, 0, 1, 0});
}

// Does on the CPU what the shader does to a straight colour, including the final clamp.
std::array<float, 4> ColorMatrixFilter::apply(const std::array<float, 4>& c) const {
  std::array<float, 4> o{};
  for (int row = 0; row < 4; ++row) {
    float v = m_[row * 5 + 4];
    for (int k = 0; k < 4; ++k) v += m_[row * 5 + k] * c[size_t(k)];
    o[size_t(row)] = std::clamp(v, 0.f, 1.f);
  }
  return o;
}

void ColorMatrixFilter::recordSettings(Renderer& r) const { r.recordBytes(m_.data(), sizeof(float) * m_.size()); }

ShaderProgram* ColorMatrixFilter::pixelProgram(Renderer&) {
  ShaderProgram& p = colorMatrixProgram();
  float cm[16];
  // Turns rows of five into the column order GL expects, so m_[1], green's share in red, lands in
  // cm[4]. The fifth column travels separately as uOff.
  for (int col = 0; col < 4; ++col)
    for (int row = 0; row < 4; ++row) cm[col * 4 + row] = m_[size_t(row * 5 + col)];
  p.setMat4("uM", cm);
  p.setVec4("uOff", m_[4], m_[9], m_[14], m_[19]);
  return &p;
}

}  // namespace eng
