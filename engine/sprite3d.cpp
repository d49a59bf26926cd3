#include "engine/sprite3d.h"

#include <cmath>

#include "engine/renderer.h"
#include "engine/stage.h"

namespace eng {

namespace {
constexpr int kMaxTarget = 4096;

float scaleOf(const Matrix& m) { return std::sqrt(std::fabs(m.a * m.d - m.b * m.c)); }

// Whether a turned Sprite3D encloses n: such an ancestor draws n into its own texture.
bool insideTurnedSprite(const Node& n) {
  for (const Node* p = n.parent(); p; p = p->parent())
    if (auto* s = dynamic_cast<const Sprite3D*>(p); s && !s->isFlat()) return true;
  return false;
}
}  // namespace

Sprite3D::Sprite3D() = default;
Sprite3D::~Sprite3D() = default;

bool Sprite3D::isFrontFacing() const { return std::cos(rotX_) * std::cos(rotY_) >= 0; }

void Sprite3D::render(Renderer& r, const RenderState& state) {
  if (isFlat()) {
    Container::render(r, state);
    return;
  }
  Rect local = boundsIn(Matrix{});
  if (local.isEmpty()) return;
  // Node space to the 2D space of the turned plane's origin (the pivot).
  Matrix toPlane = state.matrix * Matrix::translation(pivotX(), pivotY());
  float k = std::clamp(scaleOf(toPlane), 0.05f, 4.f);
  int tw = std::min(int(std::ceil(local.w * k)), kMaxTarget);
  int th = std::min(int(std::ceil(local.h * k)), kMaxTarget);
  if (tw <= 0 || th <= 0) return;
  k = std::min(float(tw) / local.w, float(th) / local.h);

  // While recording, the children only count for the change check (their picture is made
  // when drawing).
  const bool recording = r.recording();
  std::unique_ptr<RenderTarget> rt;
  if (recording) {
    r.pushOffscreen();
  } else {
    rt = r.takeTarget(tw, th);
    if (!rt->texture()) return;
    r.pushTarget(*rt, {0, 0}, true);
  }
  r.pushBlend(BlendMode::Normal);
  Container::render(r, RenderState{Matrix{k, 0, 0, k, -local.x * k, -local.y * k}, 1});
  r.popBlend();
  if (recording) r.popOffscreen();
  else r.popTarget();

  // Camera: on the axis through the stage centre, at the distance where the field of view
  // spans the stage width. Nested turned sprites project about their own centre.
  float stageW = 0, stageH = 0;
  if (Stage* st = stage()) {
    stageW = float(st->stageWidth());
    stageH = float(st->stageHeight());
  } else {
    Rect vp = r.viewportRect();
    stageW = vp.w;
    stageH = vp.h;
  }
  Vec2 center{stageW / 2, stageH / 2};
  if (insideTurnedSprite(*this)) center = toPlane.apply({local.x + local.w / 2 - pivotX(), local.y + local.h / 2 - pivotY()});
  float focal = std::max(1.f, stageW) / 2 / std::tan(std::clamp(fov_, 0.01f, 3.1f) / 2);
  // Depth in stage units: the plane's own scale for the turned offsets, the parent's for z.
  float planeScale = scaleOf(toPlane);
  Matrix parentM = state.matrix * transformationMatrix().inverted();
  float depth0 = z_ * scaleOf(parentM);

  float cx = std::cos(rotX_), sx = std::sin(rotX_), cy = std::cos(rotY_), sy = std::sin(rotY_);
  const int rtw = rt ? rt->width() : tw, rth = rt ? rt->height() : th;
  float u1 = float(tw) / float(rtw), v1 = float(th) / float(rth);
  uint32_t c = premultipliedColor(0xFFFFFF, state.alpha);
  const Vec2 corners[4] = {{local.x, local.y}, {local.right(), local.y}, {local.x, local.bottom()},
                           {local.right(), local.bottom()}};
  const float uv[4][2] = {{0, 0}, {u1, 0}, {0, v1}, {u1, v1}};
  Vertex v[4];
  for (int i = 0; i < 4; ++i) {
    float px = corners[i].x - pivotX(), py = corners[i].y - pivotY();
    // About the x axis, then the y axis.
    float y1 = py * cx, z1 = py * sx;
    float x2 = px * cy + z1 * sy, z2 = -px * sy + z1 * cy;
    Vec2 s = toPlane.apply({x2, y1});
    float depth = depth0 + z2 * planeScale;
    float w = focal / std::max(focal + depth, 1e-3f * focal);
    v[i] = {center.x + (s.x - center.x) * w, center.y + (s.y - center.y) * w, uv[i][0] * w, uv[i][1] * w, w, c};
  }
  if (recording) {
    r.drawQuad(0, v);
    return;
  }
  r.drawQuad(rt->texture()->glId(), v);
  r.flush();
  r.giveTarget(std::move(rt));
}

}  // namespace eng
