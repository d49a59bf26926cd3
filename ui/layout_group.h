#pragma once
// Groups that arrange their children: in a row, in a column, in wrapping rows (flow) or in a
// grid of equal tiles. Children are placed by their bounds, so a child with a centred pivot
// or a scale lands where its visible extent should be; a hidden child keeps its place.
//
// The group lays out when its children change (added, removed, reordered) or when a child
// control reports a new size; moving or scaling a child afterwards (a tween, a grow on touch)
// does not rearrange its neighbours. layout() arranges at once.
#include <limits>
#include <memory>
#include <vector>

#include "ui/control.h"
#include "ui/theme.h"

namespace ui {

enum class Layout { None, Horizontal, Vertical, Flow, Tiled };

struct LayoutParams {
  Layout kind = Layout::None;
  float gap = 0;          // between items; in flow and tiled rows, between columns
  float verticalGap = std::numeric_limits<float>::quiet_NaN();  // between rows; NaN: the gap
  float paddingTop = 0, paddingRight = 0, paddingBottom = 0, paddingLeft = 0;
  HAlign hAlign = HAlign::Left;  // the content within the box (flow: each row)
  VAlign vAlign = VAlign::Top;   // the content within the box (row, flow: items in the row)
  VAlign rowAlign = VAlign::Top;  // flow: the items within a row
  int columns = 0;                // tiled: fixed columns (0: as many as fit)
  int maxColumns = 0;             // tiled: at most this many (0: no limit)
  HAlign tileHAlign = HAlign::Center;  // tiled: an item within its tile
  VAlign tileVAlign = VAlign::Center;
  bool squareTiles = false;
  // Content larger than the box is aligned too (centred, it overflows on both sides); by
  // default it starts at the leading padding.
  bool alignOverflow = false;
};

struct LayoutResult {
  std::vector<eng::Vec2> origins;  // top-left corner of each item's bounds
  float width = 0, height = 0;     // the group's size (box, or content with padding)
};

// The arrangement of items of the given sizes; boxW/boxH 0 when the group follows its content.
LayoutResult computeLayout(const LayoutParams& params, const std::vector<eng::Vec2>& sizes, float boxW, float boxH);

class LayoutGroup : public Control {
 public:
  explicit LayoutGroup(Layout kind = Layout::None);
  static std::shared_ptr<LayoutGroup> make(Layout kind = Layout::None) { return std::make_shared<LayoutGroup>(kind); }
  static std::shared_ptr<LayoutGroup> horizontal(float gap = 0);
  static std::shared_ptr<LayoutGroup> vertical(float gap = 0);
  static std::shared_ptr<LayoutGroup> flow(float gap = 0, float verticalGap = 0);
  static std::shared_ptr<LayoutGroup> tiled(float gap = 0, int columns = 0);
  void setAlignOverflow(bool on);
  const char* className() const override { return "LayoutGroup"; }

  const LayoutParams& params() const { return params_; }
  void setParams(const LayoutParams& s);
  void setLayout(Layout kind);
  void setGap(float g);
  void setVerticalGap(float g);
  void setPadding(float all);
  void setPadding(float top, float right, float bottom, float left);
  void setHorizontalAlign(HAlign a);
  void setVerticalAlign(VAlign a);
  void setRowAlign(VAlign a);
  void setColumns(int n);
  void setMaxColumns(int n);
  void setTileAlign(HAlign h, VAlign v);
  void setSquareTiles(bool on);

  // A skin stretched to the group's size, behind the items.
  void setBackground(const Skin& s);
  // Nothing of the items is drawn or hit outside the group's box.
  void setClipContent(bool on);

  // The children that the layout arranges (the group's own backdrop nodes excluded).
  std::vector<eng::NodePtr> items() const;
  // Lays out now, whatever changed.
  void layout();
  // The size of the group after the last layout.
  float layoutWidth() const { return w_; }
  float layoutHeight() const { return h_; }

 protected:
  void layoutContent() override;
  bool contentChanged() override;

 private:
  bool isInternal(const eng::Node* n) const;
  void changed();
  LayoutParams params_;
  Skin background_ = Skin::empty();
  bool clip_ = false;
  eng::NodePtr sizer_, backdrop_;
  std::vector<const eng::Node*> laidOut_;
  float w_ = 0, h_ = 0;
};

using LayoutGroupPtr = std::shared_ptr<LayoutGroup>;

}  // namespace ui
