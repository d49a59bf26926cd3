#pragma once
// What changed on the screen since the frame before. The renderer sums up each node's drawing
// in a record (a hash of its quads with their textures and state, the stage pixels they cover,
// and where a quad of it paints fully opaque), in drawing order. Comparing the records of two
// frames node by node gives the damaged area: the old and the new bounds of every node whose
// drawing changed or moved in the drawing order, of every node that came, and of every node
// that went; but not where it lay wholly under an opaque node drawn later (a background), as
// nothing of it showed there.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/geom.h"

namespace eng {

struct DrawRecord {
  const void* key = nullptr;  // the node; only compared, never followed
  uint64_t hash = 0x9E3779B97F4A7C15ull;
  Rect bounds;  // stage pixels its quads reach (empty: none)
  Rect opaque;  // stage pixels a quad of it paints fully opaque (empty: none)
  int prev = -1;  // the node's record in the frame before (-1: none)
  bool contiguous = false;  // drawn in one stretch: nothing of another record lies in between
  bool covered = false;     // wholly hidden under an opaque quad of a record drawn later

  void mix(uint64_t v) { hash = (hash ^ v) * 0x100000001B3ull + (hash >> 29); }
};

// The whole pixels a quad with these bounds may draw (their centres lie in it, give or take
// the rasteriser's snapping), and the ones it surely draws.
Rect pixelsReached(const Rect& r);
Rect pixelsCovered(const Rect& r);

// Grows r to take in o; empty rectangles add nothing.
inline void growRect(Rect& r, const Rect& o) {
  if (o.isEmpty()) return;
  r = r.isEmpty() ? o : unite(r, o);
}

class DamageTracker {
 public:
  // A new frame of records for a stage of w x h pixels.
  void begin(int w, int h);
  uint64_t frame() const { return frame_; }
  int add(const void* key, bool contiguous, int prev);
  DrawRecord& at(int i) { return cur_[size_t(i)]; }
  size_t size() const { return cur_.size(); }
  // The frame's damage against the frame before, as a few rectangles in whole stage pixels.
  // Everything when asked, or when there is no frame before to compare with.
  const std::vector<Rect>& finish(bool everything);
  const std::vector<Rect>& damage() const { return damage_; }
  // The next frame is compared with nothing (its damage is the whole stage).
  void forget() { havePrev_ = false; }
  // Within a damaged area: flags, by record, of the drawn-in-one-stretch records that a later
  // record hides under an opaque quad there.
  void hidden(const Rect& area, std::vector<char>& out) const;

 private:
  void damageRect(const Rect& r);
  void merge();
  void splitAroundOpaque();
  uint64_t frame_ = 0;
  int w_ = 0, h_ = 0;
  bool havePrev_ = false;
  std::vector<DrawRecord> prev_, cur_;
  std::vector<char> matched_;
  std::vector<Rect> damage_;
};

}  // namespace eng
