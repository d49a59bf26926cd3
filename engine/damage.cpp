#include "engine/damage.h"

#include <cmath>

namespace eng {

namespace {

// At most this many damaged rectangles a frame: each costs a pass over the tree.
constexpr size_t kMaxRects = 6;
// Above this share of the stage, one rectangle for all of it is cheaper than several.
constexpr float kWholeShare = 0.7f;
// A damaged rectangle that an opaque quad covers this much of, but not all, is drawn in
// pieces: under the quad, and beside it (what lies below the quad is then skipped there).
constexpr float kSplitShare = 0.3f;

float area(const Rect& r) { return r.isEmpty() ? 0 : r.w * r.h; }

bool covers(const Rect& o, const Rect& b) {
  return o.x <= b.x && o.y <= b.y && o.right() >= b.right() && o.bottom() >= b.bottom();
}

bool touch(const Rect& a, const Rect& b) {
  return a.x <= b.right() && b.x <= a.right() && a.y <= b.bottom() && b.y <= a.bottom();
}

}  // namespace

void DamageTracker::begin(int w, int h) {
  if (w != w_ || h != h_) havePrev_ = false;
  w_ = w;
  h_ = h;
  prev_.swap(cur_);
  cur_.clear();
  frame_++;
}

int DamageTracker::add(const void* key, bool contiguous, int prev) {
  DrawRecord r;
  r.key = key;
  r.contiguous = contiguous;
  r.prev = prev;
  cur_.push_back(r);
  return int(cur_.size() - 1);
}

Rect pixelsReached(const Rect& r) {
  // A pixel is drawn when its centre lies in the quad; the rasteriser's snapping of corners to
  // a fraction of a pixel may move an edge over a centre that lies right beside it.
  constexpr float kSnap = 1.f / 64;
  float x0 = std::ceil(r.x - 0.5f - kSnap), y0 = std::ceil(r.y - 0.5f - kSnap);
  float x1 = std::ceil(r.right() - 0.5f + kSnap), y1 = std::ceil(r.bottom() - 0.5f + kSnap);
  return {x0, y0, x1 - x0, y1 - y0};
}

Rect pixelsCovered(const Rect& r) {
  constexpr float kSnap = 1.f / 64;
  float x0 = std::ceil(r.x - 0.5f + kSnap), y0 = std::ceil(r.y - 0.5f + kSnap);
  float x1 = std::ceil(r.right() - 0.5f - kSnap), y1 = std::ceil(r.bottom() - 0.5f - kSnap);
  return {x0, y0, x1 - x0, y1 - y0};
}

void DamageTracker::damageRect(const Rect& r) {
  if (r.isEmpty()) return;
  Rect p = pixelsReached(r).intersection({0, 0, float(w_), float(h_)});
  if (!p.isEmpty()) damage_.push_back(p);
}

const std::vector<Rect>& DamageTracker::finish(bool everything) {
  damage_.clear();
  const Rect whole{0, 0, float(w_), float(h_)};
  hidden(whole, matched_);
  for (size_t i = 0; i < cur_.size(); i++) cur_[i].covered = matched_[i] != 0;
  if (everything || !havePrev_) {
    havePrev_ = true;
    if (!whole.isEmpty()) damage_.push_back(whole);
    return damage_;
  }
  matched_.assign(prev_.size(), 0);
  // What was hidden showed nothing, in either frame.
  auto shown = [&](const DrawRecord& r) {
    if (!r.covered) damageRect(r.bounds);
  };
  int latest = -1;  // the latest place in the frame before of the records compared so far
  for (const DrawRecord& c : cur_) {
    int p = c.prev;
    if (p >= 0 && size_t(p) < prev_.size() && prev_[size_t(p)].key == c.key && !matched_[size_t(p)]) {
      matched_[size_t(p)] = 1;
      const DrawRecord& o = prev_[size_t(p)];
      // Changed, or now drawn after what was drawn after it (it rose above something).
      if (o.hash != c.hash || p < latest) {
        shown(o);
        shown(c);
      }
      latest = std::max(latest, p);
    } else {
      shown(c);
    }
  }
  for (size_t i = 0; i < prev_.size(); i++)
    if (!matched_[i]) shown(prev_[i]);
  merge();
  float total = 0;
  for (const Rect& r : damage_) total += area(r);
  if (total > kWholeShare * area(whole)) damage_.assign(1, whole);
  splitAroundOpaque();
  return damage_;
}

void DamageTracker::splitAroundOpaque() {
  std::vector<Rect> pieces;
  for (const Rect& d : damage_) {
    // The largest opaque area within it that does not take all of it (one that does already
    // hides what lies below it there).
    Rect best;
    for (const DrawRecord& c : cur_) {
      if (c.covered) continue;
      Rect o = c.opaque.intersection(d);
      if (o.isEmpty() || (o.w >= d.w && o.h >= d.h)) continue;
      if (area(o) > area(best)) best = o;
    }
    if (area(best) < kSplitShare * area(d)) {
      pieces.push_back(d);
      continue;
    }
    pieces.push_back(best);
    if (best.y > d.y) pieces.push_back({d.x, d.y, d.w, best.y - d.y});
    if (best.bottom() < d.bottom()) pieces.push_back({d.x, best.bottom(), d.w, d.bottom() - best.bottom()});
    if (best.x > d.x) pieces.push_back({d.x, best.y, best.x - d.x, best.h});
    if (best.right() < d.right()) pieces.push_back({best.right(), best.y, d.right() - best.right(), best.h});
  }
  damage_.swap(pieces);
}

void DamageTracker::merge() {
  auto& d = damage_;
  if (d.size() > 64) {
    Rect all = d[0];
    for (const Rect& r : d) all = unite(all, r);
    d.assign(1, all);
    return;
  }
  // Rectangles that touch or gain little from being joined are joined (overlapping ones must
  // be: each rectangle is drawn in a pass of its own).
  auto joinNear = [&] {
    for (bool again = true; again;) {
      again = false;
      for (size_t i = 0; i < d.size() && !again; i++)
        for (size_t j = i + 1; j < d.size(); j++) {
          Rect u = unite(d[i], d[j]);
          if (touch(d[i], d[j]) || area(u) <= 1.25f * (area(d[i]) + area(d[j]))) {
            d[i] = u;
            d.erase(d.begin() + long(j));
            again = true;
            break;
          }
        }
    }
  };
  joinNear();
  while (d.size() > kMaxRects) {
    // The pair whose joining adds the least.
    size_t bi = 0, bj = 1;
    float best = -1;
    for (size_t i = 0; i < d.size(); i++)
      for (size_t j = i + 1; j < d.size(); j++) {
        float growth = area(unite(d[i], d[j])) - area(d[i]) - area(d[j]);
        if (best < 0 || growth < best) best = growth, bi = i, bj = j;
      }
    d[bi] = unite(d[bi], d[bj]);
    d.erase(d.begin() + long(bj));
    joinNear();
  }
}

void DamageTracker::hidden(const Rect& area, std::vector<char>& out) const {
  out.assign(cur_.size(), 0);
  // The largest opaque areas of the records drawn later than the one looked at.
  constexpr size_t kKeep = 8;
  Rect opaque[kKeep];
  size_t n = 0;
  for (size_t i = cur_.size(); i-- > 0;) {
    const DrawRecord& c = cur_[i];
    Rect b = c.bounds.isEmpty() ? Rect{} : pixelsReached(c.bounds).intersection(area);
    if (c.contiguous && !b.isEmpty())
      for (size_t k = 0; k < n; k++)
        if (covers(opaque[k], b)) {
          out[i] = 1;
          break;
        }
    Rect o = c.opaque.intersection(area);
    if (o.isEmpty()) continue;
    if (n < kKeep) {
      opaque[n++] = o;
    } else {
      size_t smallest = 0;
      for (size_t k = 1; k < n; k++)
        if (eng::area(opaque[k]) < eng::area(opaque[smallest])) smallest = k;
      if (eng::area(o) > eng::area(opaque[smallest])) opaque[smallest] = o;
    }
  }
}

}  // namespace eng
