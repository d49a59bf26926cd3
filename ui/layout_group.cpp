/*
 * Arranges child nodes in a row, a column, wrapped rows or a grid, or leaves them where they are.
 * computeLayout() is plain arithmetic from sizes to origins and touches no node. LayoutGroup
 * measures its children, calls it, moves them, and then fits its own helper nodes and clipping to
 * the result. Setters only mark the group invalid; the work waits for the next validation or for
 * layout().
 */
#include "ui/layout_group.h"

#include <algorithm>
#include <cmath>

#include "ui/skin.h"

namespace ui {

namespace {

// Extra room shared out by an alignment; content larger than the room starts at the edge
// unless the group aligns its overflow too.
float alignOffset(float room, float content, float f, bool overflow) {
  // With room 100, content 60 and factor 0.5 the offset is 20. Content of 140 gives 0, or -20 when
  // overflow is aligned, so it sticks out equally on both sides.
  return content < room || overflow ? (room - content) * f : 0.f;
}

}  // namespace

LayoutResult computeLayout(const LayoutParams& s, const std::vector<eng::Vec2>& sizes, float boxW, float boxH) {
  LayoutResult r;
  const size_t n = sizes.size();
  r.origins.resize(n);
  // NaN stands for "not set", because 0 is a valid gap; the horizontal gap then serves for both.
  const float vGap = std::isnan(s.verticalGap) ? s.gap : s.verticalGap;
  const bool hasW = boxW > 0, hasH = boxH > 0;
  // Padding comes out of a given box; without a box it is added to the content at the end.
  const float availW = hasW ? boxW - s.paddingLeft - s.paddingRight : 0;
  const float availH = hasH ? boxH - s.paddingTop - s.paddingBottom : 0;
  float contentW = 0, contentH = 0;

  switch (s.kind) {
    // The origins are NaN, so they must not be used as positions; layoutContent() checks the kind
    // first.
    case Layout::None: {
      // Children stay where their owner put them; the group measures them.
      for (size_t i = 0; i < n; i++) r.origins[i] = {std::nanf(""), std::nanf("")};
      break;
    }
    case Layout::Horizontal: {
      float maxH = 0;
      for (size_t i = 0; i < n; i++) {
        // Gaps lie only between items: widths 30 and 20 with a gap of 10 make 60.
        contentW += sizes[i].x + (i ? s.gap : 0);
        maxH = std::max(maxH, sizes[i].y);
      }
      // Without a box height the tallest child sets the room the others align in.
      const float room = hasH ? availH : maxH;
      float x = s.paddingLeft + (hasW ? alignOffset(availW, contentW, alignFactor(s.hAlign), s.alignOverflow) : 0);
      for (size_t i = 0; i < n; i++) {
        // This direction does not go through alignOffset(): a child taller than the room gets a
        // negative share and moves up, whatever alignOverflow says.
        r.origins[i] = {x, s.paddingTop + (room - sizes[i].y) * alignFactor(s.vAlign)};
        x += sizes[i].x + s.gap;
      }
      contentH = maxH;
      break;
    }
    case Layout::Vertical: {
      float maxW = 0;
      for (size_t i = 0; i < n; i++) {
        contentH += sizes[i].y + (i ? s.gap : 0);
        maxW = std::max(maxW, sizes[i].x);
      }
      // As in a row, but across: the widest child sets the room when the box has no width.
      const float room = hasW ? availW : maxW;
      float y = s.paddingTop + (hasH ? alignOffset(availH, contentH, alignFactor(s.vAlign), s.alignOverflow) : 0);
      for (size_t i = 0; i < n; i++) {
        r.origins[i] = {s.paddingLeft + (room - sizes[i].x) * alignFactor(s.hAlign), y};
        y += sizes[i].y + s.gap;
      }
      contentW = maxW;
      break;
    }
    case Layout::Flow: {
      struct Row {
        size_t first, last;  // [first, last)
        float w, h;
      };
      std::vector<Row> rows;
      // Without a box width nothing wraps and all items share one row.
      const float limit = hasW ? availW : std::numeric_limits<float>::infinity();
      for (size_t i = 0; i < n; i++) {
        const float w = sizes[i].x;
        // With a limit of 100, a gap of 10 and widths 40, 40 and 30, the first two take 90; the
        // third would make it 130 and starts a new row. An item wider than the limit still gets a
        // row to itself.
        if (rows.empty() || (rows.back().last > rows.back().first && rows.back().w + s.gap + w > limit)) {
          rows.push_back({i, i, 0, 0});
        }
        Row& row = rows.back();
        row.w += (row.last > row.first ? s.gap : 0) + w;
        row.h = std::max(row.h, sizes[i].y);
        row.last = i + 1;
      }
      for (size_t k = 0; k < rows.size(); k++) {
        contentW = std::max(contentW, rows[k].w);
        contentH += rows[k].h + (k ? vGap : 0);
      }
      float y = s.paddingTop + (hasH ? alignOffset(availH, contentH, alignFactor(s.vAlign), s.alignOverflow) : 0);
      // Without a box, shorter rows align against the widest one.
      const float rowRoom = hasW ? availW : contentW;
      for (const Row& row : rows) {
        float x = s.paddingLeft + alignOffset(rowRoom, row.w, alignFactor(s.hAlign), s.alignOverflow);
        for (size_t i = row.first; i < row.last; i++) {
          r.origins[i] = {x, y + (row.h - sizes[i].y) * alignFactor(s.rowAlign)};
          x += sizes[i].x + s.gap;
        }
        y += row.h + vGap;
      }
      break;
    }
    case Layout::Tiled: {
      // With no items the row count below would be 0 and the height minus one gap.
      if (n == 0) break;
      // Every tile is as large as the widest and the tallest child require, which need not be the
      // same child.
      float tileW = 0, tileH = 0;
      for (auto& sz : sizes) {
        tileW = std::max(tileW, sz.x);
        tileH = std::max(tileH, sz.y);
      }
      if (s.squareTiles) tileW = tileH = std::max(tileW, tileH);
      int cols;
      // A set column count wins. Otherwise n tiles need only n - 1 gaps, so one gap is added to
      // the room before dividing: room 320, tile 100 and gap 10 give 330 / 110 = 3. The small
      // addition keeps a rounding error from losing the last column. Without a box width all tiles
      // form one row.
      if (s.columns > 0) cols = s.columns;
      else if (hasW) cols = std::max(1, int(std::floor((availW + s.gap) / (tileW + s.gap) + 1e-4f)));
      else cols = int(n);
      if (s.maxColumns > 0) cols = std::min(cols, s.maxColumns);
      // No more columns than items, so that two tiles in a five-column group are aligned as two,
      // not as five.
      cols = std::max(1, std::min(cols, int(n)));
      // Rounds up: 7 items in 3 columns need 3 rows.
      const int rowsN = int((n + size_t(cols) - 1) / size_t(cols));
      contentW = cols * tileW + (cols - 1) * s.gap;
      contentH = rowsN * tileH + (rowsN - 1) * vGap;
      const float x0 = s.paddingLeft + (hasW ? alignOffset(availW, contentW, alignFactor(s.hAlign), s.alignOverflow) : 0);
      const float y0 = s.paddingTop + (hasH ? alignOffset(availH, contentH, alignFactor(s.vAlign), s.alignOverflow) : 0);
      for (size_t i = 0; i < n; i++) {
        // Tiles fill row by row: with 3 columns, index 4 lands in column 1 of row 1, both counted
        // from 0.
        const int c = int(i) % cols, row = int(i) / cols;
        r.origins[i] = {x0 + c * (tileW + s.gap) + (tileW - sizes[i].x) * alignFactor(s.tileHAlign),
                        y0 + row * (tileH + vGap) + (tileH - sizes[i].y) * alignFactor(s.tileVAlign)};
      }
      break;
    }
  }
  // A given box is the final size even when the content is larger.
  r.width = hasW ? boxW : s.paddingLeft + contentW + s.paddingRight;
  r.height = hasH ? boxH : s.paddingTop + contentH + s.paddingBottom;
  return r;
}

LayoutGroup::LayoutGroup(Layout kind) { params_.kind = kind; }

std::shared_ptr<LayoutGroup> LayoutGroup::horizontal(float gap) {
  auto g = make(Layout::Horizontal);
  // Written directly: a new group is already invalid.
  g->params_.gap = gap;
  return g;
}

std::shared_ptr<LayoutGroup> LayoutGroup::vertical(float gap) {
  auto g = make(Layout::Vertical);
  g->params_.gap = gap;
  return g;
}

std::shared_ptr<LayoutGroup> LayoutGroup::flow(float gap, float verticalGap) {
  auto g = make(Layout::Flow);
  g->params_.gap = gap;
  g->params_.verticalGap = verticalGap;
  return g;
}

std::shared_ptr<LayoutGroup> LayoutGroup::tiled(float gap, int columns) {
  auto g = make(Layout::Tiled);
  g->params_.gap = gap;
  g->params_.columns = columns;
  return g;
}

// Unlike a label, the group does not lay out here, so a series of setters costs one layout, and
// its measured size stays the old one until then.
void LayoutGroup::changed() { invalidate(); }

void LayoutGroup::setParams(const LayoutParams& s) {
  params_ = s;
  changed();
}
void LayoutGroup::setLayout(Layout kind) {
  params_.kind = kind;
  changed();
}
void LayoutGroup::setGap(float g) {
  params_.gap = g;
  changed();
}
void LayoutGroup::setVerticalGap(float g) {
  params_.verticalGap = g;
  changed();
}
void LayoutGroup::setPadding(float all) { setPadding(all, all, all, all); }
void LayoutGroup::setPadding(float top, float right, float bottom, float left) {
  params_.paddingTop = top;
  params_.paddingRight = right;
  params_.paddingBottom = bottom;
  params_.paddingLeft = left;
  changed();
}
void LayoutGroup::setAlignOverflow(bool on) {
  params_.alignOverflow = on;
  changed();
}

void LayoutGroup::setHorizontalAlign(HAlign a) {
  params_.hAlign = a;
  changed();
}
void LayoutGroup::setVerticalAlign(VAlign a) {
  params_.vAlign = a;
  changed();
}
void LayoutGroup::setRowAlign(VAlign a) {
  params_.rowAlign = a;
  changed();
}
void LayoutGroup::setColumns(int n) {
  params_.columns = n;
  changed();
}
void LayoutGroup::setMaxColumns(int n) {
  params_.maxColumns = n;
  changed();
}
void LayoutGroup::setTileAlign(HAlign h, VAlign v) {
  params_.tileHAlign = h;
  params_.tileVAlign = v;
  changed();
}
void LayoutGroup::setSquareTiles(bool on) {
  params_.squareTiles = on;
  changed();
}

void LayoutGroup::setBackground(const Skin& s) {
  background_ = s;
  // The next layout builds a backdrop from the new skin, or none if the skin is empty.
  if (backdrop_) backdrop_->removeFromParent(true);
  backdrop_.reset();
  changed();
}

void LayoutGroup::setClipContent(bool on) {
  clip_ = on;
  changed();
}

// The group's helper nodes are children too, but must be neither arranged nor measured as items.
bool LayoutGroup::isInternal(const eng::Node* n) const {
  return (sizer_ && n == sizer_.get()) || (backdrop_ && n == backdrop_.get());
}

std::vector<eng::NodePtr> LayoutGroup::items() const {
  std::vector<eng::NodePtr> out;
  for (auto& c : children())
    if (!isInternal(c.get())) out.push_back(c);
  return out;
}

// Compares the items one by one with those of the last layout, so adding, removing and reordering
// all count. A child that only changed its size is not noticed here.
bool LayoutGroup::contentChanged() {
  size_t k = 0;
  for (auto& c : children()) {
    if (isInternal(c.get())) continue;
    if (k >= laidOut_.size() || laidOut_[k] != c.get()) return true;
    k++;
  }
  return k != laidOut_.size();
}

// Marks the group first, so the layout also runs when validate() would see no change, such as
// after a plain child was resized.
void LayoutGroup::layout() {
  invalidate();
  validate();
}

void LayoutGroup::layoutContent() {
  auto list = items();
  laidOut_.clear();
  for (auto& c : list) laidOut_.push_back(c.get());

  std::vector<eng::Vec2> sizes;
  sizes.reserve(list.size());
  std::vector<eng::Rect> bounds;
  bounds.reserve(list.size());
  for (auto& c : list) {
    // Measured in the group's coordinates, so a child's own scale is included.
    eng::Rect b = c->bounds(this);
    bounds.push_back(b);
    sizes.push_back({b.w, b.h});
  }
  LayoutResult r = computeLayout(params_, sizes, boxWidth(), boxHeight());
  if (params_.kind != Layout::None) {
    for (size_t i = 0; i < list.size(); i++) {
      // Moves by the difference, because a node's visible edge need not be at its position: with x
      // 5, an edge at 2 and a target of 20, x becomes 23.
      list[i]->setX(list[i]->x() + (r.origins[i].x - bounds[i].x));
      list[i]->setY(list[i]->y() + (r.origins[i].y - bounds[i].y));
    }
  } else {
    // Free placement: the group is as large as what its children cover from its origin.
    float right = 0, bottom = 0;
    for (auto& b : bounds) {
      right = std::max(right, b.right());
      bottom = std::max(bottom, b.bottom());
    }
    // Only the right and bottom padding are added, as the extent is already measured from the
    // group's origin.
    if (boxWidth() <= 0) r.width = right + params_.paddingRight;
    if (boxHeight() <= 0) r.height = bottom + params_.paddingBottom;
  }

  // Compared before the old size is overwritten.
  const bool resized = r.width != w_ || r.height != h_;
  w_ = r.width;
  h_ = r.height;

  // An invisible quad gives the group its measured size (hidden nodes count in bounds).
  if (!sizer_) {
    sizer_ = eng::Quad::make(0, 0);
    sizer_->setVisible(false);
    sizer_->setTouchable(false);
  }
  // The helpers take the first two places, sizer then backdrop, so the items are drawn over the
  // backdrop.
  if (sizer_->parent() != this) addChildAt(sizer_, 0);
  static_cast<eng::Quad&>(*sizer_).setSize(w_, h_);
  sizer_->setPosition(0, 0);

  // Made only now, because the skin needs the measured size.
  if (!backdrop_ && !background_.none) backdrop_ = makeSkin(background_, w_, h_);
  if (backdrop_) {
    if (backdrop_->parent() != this) addChildAt(backdrop_, 1);
    resizeSkin(*backdrop_, w_, h_);
    backdrop_->setPosition(0, 0);
  }
  // Set again at each layout, since the rectangle must follow the size.
  if (clip_) setClipRect(eng::Rect{0, 0, w_, h_});
  else setClipRect(std::nullopt);

  // Only for a new size; otherwise each layout here would cause one in the parent.
  if (resized) invalidateParent();
}

}  // namespace ui
