#pragma once
// Filters: effects drawn over a node together with its children. The subtree is drawn into an
// offscreen target the size of its bounds (plus the room the effect needs), then the filter
// draws the result with its own passes (blur, colour matrix) where the node would have been.
#include <array>
#include <cstdint>
#include <memory>

#include "engine/geom.h"
#include "engine/node.h"
#include "engine/texture.h"

namespace eng {

class Renderer;
class ShaderProgram;

class Filter {
 public:
  virtual ~Filter();
  // Draws node (its render(), i.e. itself and its children) through the filter. state is the
  // node's own: node space to the current drawing space, alpha including the node's.
  void draw(Renderer& r, Node& node, const RenderState& state);

 protected:
  // Room around the node's bounds that the effect reaches into (blur spread, shadow offset).
  virtual float margin() const { return 0; }
  // Filters that act on every pixel by itself return their program: a leaf node (an image, a
  // quad) is then drawn straight through it, without the offscreen pass.
  virtual ShaderProgram* pixelProgram(Renderer& r) { return nullptr; }
  // Draws the effect. content holds the node drawn at full opacity; it belongs at stageRect of
  // the current drawing space.
  virtual void compose(Renderer& r, const TexturePtr& content, const Rect& stageRect, float alpha);
  // Every setting that changes the effect's picture, for the renderer's change check.
  virtual void recordSettings(Renderer& r) const = 0;
};

using FilterPtr = std::shared_ptr<Filter>;

// Colour, blur and strength of a soft halo around the node's shape, drawn under it.
class GlowFilter : public Filter {
 public:
  explicit GlowFilter(uint32_t color = 0xFFFF00, float blur = 10, float strength = 1)
      : color_(color), blur_(blur), strength_(strength) {}
  static std::shared_ptr<GlowFilter> make(uint32_t color = 0xFFFF00, float blur = 10, float strength = 1) {
    return std::make_shared<GlowFilter>(color, blur, strength);
  }
  uint32_t color() const { return color_; }
  float blur() const { return blur_; }
  float strength() const { return strength_; }
  void setColor(uint32_t c) { color_ = c; }
  void setBlur(float b) { blur_ = b; }
  void setStrength(float s) { strength_ = s; }

 protected:
  float margin() const override;
  void compose(Renderer& r, const TexturePtr& content, const Rect& stageRect, float alpha) override;
  void recordSettings(Renderer& r) const override;

 private:
  uint32_t color_;
  float blur_, strength_;
};

// The node's shape, blurred, offset by distance along angle (radians, 0 = right, y down) and
// drawn under it in a colour and alpha.
class DropShadowFilter : public Filter {
 public:
  DropShadowFilter(float distance = 4, float angle = 0.785f, uint32_t color = 0x000000, float alpha = 0.5f,
                   float blur = 1)
      : distance_(distance), angle_(angle), color_(color), alpha_(alpha), blur_(blur) {}
  static std::shared_ptr<DropShadowFilter> make() { return std::make_shared<DropShadowFilter>(); }
  float distance() const { return distance_; }
  float angle() const { return angle_; }
  uint32_t color() const { return color_; }
  float alpha() const { return alpha_; }
  float blur() const { return blur_; }
  void setDistance(float v) { distance_ = v; }
  void setAngle(float v) { angle_ = v; }
  void setColor(uint32_t v) { color_ = v; }
  void setAlpha(float v) { alpha_ = v; }
  void setBlur(float v) { blur_ = v; }

 protected:
  float margin() const override;
  void compose(Renderer& r, const TexturePtr& content, const Rect& stageRect, float alpha) override;
  void recordSettings(Renderer& r) const override;

 private:
  float distance_, angle_;
  uint32_t color_;
  float alpha_, blur_;
};

// A 4 x 5 colour matrix on straight (not premultiplied) colour, components 0..1:
// r' = m[0] r + m[1] g + m[2] b + m[3] a + m[4], and so on for g', b', a'.
class ColorMatrixFilter : public Filter {
 public:
  using Matrix20 = std::array<float, 20>;
  ColorMatrixFilter();
  ~ColorMatrixFilter() override;
  static std::shared_ptr<ColorMatrixFilter> make() { return std::make_shared<ColorMatrixFilter>(); }
  static Matrix20 identity();

  const Matrix20& matrix() const { return m_; }
  void setMatrix(const Matrix20& m) { m_ = m; }
  void reset() { m_ = identity(); }
  // Applies m after the current matrix.
  void concat(const Matrix20& m);
  // -1: grey, 0: unchanged, 1: twice as saturated.
  void adjustSaturation(float s);
  // Moves colours towards rgb scaled by their luminance; amount 0: unchanged, 1: full tint.
  void tint(uint32_t rgb, float amount = 1);
  // Applies the matrix to one straight RGBA colour (components 0..1).
  std::array<float, 4> apply(const std::array<float, 4>& rgba) const;

 protected:
  ShaderProgram* pixelProgram(Renderer& r) override;
  void recordSettings(Renderer& r) const override;

 private:
  Matrix20 m_;
};

// The colour tint of an image: colour and amount (see ColorMatrixFilter::tint).
class TintFilter : public ColorMatrixFilter {
 public:
  explicit TintFilter(uint32_t rgb, float amount = 1) : color_(rgb), amount_(amount) { tint(rgb, amount); }
  static std::shared_ptr<TintFilter> make(uint32_t rgb, float amount = 1) {
    return std::make_shared<TintFilter>(rgb, amount);
  }
  uint32_t color() const { return color_; }
  float amount() const { return amount_; }

 private:
  uint32_t color_;
  float amount_;
};

}  // namespace eng
