#pragma once
// A container turned in 3D: its children are drawn flat into a texture, which is then drawn
// as a perspective quad (perspective-correct texturing through the q coordinate).
#include <memory>

#include "engine/node.h"

namespace eng {

class RenderTarget;

class Sprite3D : public Container {
 public:
  Sprite3D();
  ~Sprite3D() override;
  static std::shared_ptr<Sprite3D> make() { return std::make_shared<Sprite3D>(); }
  const char* className() const override { return "Sprite3D"; }

  // Turns about the horizontal and the vertical axis through the pivot (radians), and the
  // distance from the stage plane (positive: away from the viewer).
  float rotationX() const { return rotX_; }
  float rotationY() const { return rotY_; }
  float z() const { return z_; }
  void setRotationX(float v) { rotX_ = v; }
  void setRotationY(float v) { rotY_ = v; }
  void setZ(float v) { z_ = v; }
  // Opening angle of the camera across the stage width (radians); the camera looks at the
  // stage centre.
  float fieldOfView() const { return fov_; }
  void setFieldOfView(float v) { fov_ = v; }

  // True while the viewer sees the side that faces it at rotation 0.
  bool isFrontFacing() const;
  // Drawn as plain 2D (no texture pass) when not turned and not moved in depth.
  bool isFlat() const { return rotX_ == 0 && rotY_ == 0 && z_ == 0; }

  void render(Renderer& r, const RenderState& state) override;
  bool drawsAsOne() const override { return !isFlat(); }

 private:
  float rotX_ = 0, rotY_ = 0, z_ = 0, fov_ = 1.0f;
};

}  // namespace eng
