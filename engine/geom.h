/*
 * Plain value types for 2D layout: a point, an axis-aligned rectangle and an affine matrix. Node
 * code multiplies matrices up the tree, inverts them for hit tests, and builds bounds with
 * transformRect and unite.
 */
#pragma once
#include <algorithm>
#include <cmath>

namespace eng {

struct Vec2 {
  float x = 0, y = 0;
};

struct Rect {
  float x = 0, y = 0, w = 0, h = 0;
  float right() const { return x + w; }
  float bottom() const { return y + h; }
  // Half-open: left and top edges count, right and bottom do not, so adjoining rectangles never
  // share a point.
  bool contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
  bool isEmpty() const { return w <= 0 || h <= 0; }
  Rect intersection(const Rect& o) const {
    float l = std::max(x, o.x), t = std::max(y, o.y);
    float r = std::min(right(), o.right()), b = std::min(bottom(), o.bottom());
    // Spans 0..10 and 20..30 give l = 20, r = 10; the width becomes 0, never -10.
    if (r <= l || b <= t) return {l, t, 0, 0};
    return {l, t, r - l, b - t};
  }
};

// 2D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Matrix {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // (*this) * o: apply o first, then this.
  Matrix operator*(const Matrix& o) const {
    return {a * o.a + c * o.b,         b * o.a + d * o.b,         a * o.c + c * o.d,
            b * o.c + d * o.d,         a * o.tx + c * o.ty + tx,  b * o.tx + d * o.ty + ty};
  }
  Matrix inverted() const {
    float det = a * d - b * c;
    // A singular matrix yields the identity, so callers must test the determinant themselves.
    if (det == 0) return {};
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    // The translation is undone through the inverted linear part: scale 2 with tx 10 gives scale
    // 0.5 with tx -5.
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }
  static Matrix translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
};

// Axis-aligned bounds of a rectangle after a transform.
inline Rect transformRect(const Matrix& m, const Rect& r) {
  Vec2 p[4] = {m.apply({r.x, r.y}), m.apply({r.right(), r.y}), m.apply({r.x, r.bottom()}),
               m.apply({r.right(), r.bottom()})};
  float l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
  for (auto& q : p) {
    l = std::min(l, q.x);
    t = std::min(t, q.y);
    rr = std::max(rr, q.x);
    bb = std::max(bb, q.y);
  }
  return {l, t, rr - l, bb - t};
}

// Empty rectangles still count: {0,0,0,0} with {10,10,5,5} gives {0,0,15,15}.
inline Rect unite(const Rect& a, const Rect& b) {
  float l = std::min(a.x, b.x), t = std::min(a.y, b.y);
  float r = std::max(a.right(), b.right()), bt = std::max(a.bottom(), b.bottom());
  return {l, t, r - l, bt - t};
}

}  // namespace eng
