#pragma once
// A vertically scrolling list of rows. Each row is drawn by a row renderer with a main label,
// an optional accessory label under it and a skin per state (normal, selected). Only the rows
// in view exist; they are reused while the list scrolls.
//
// Events: "triggered" on every tap of a row, the selected one included (data: the row index
// as int); "change" when the selection changes; "scroll" when the position moves.
#include <any>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ui/control.h"
#include "ui/label.h"
#include "ui/scroller.h"
#include "ui/theme.h"

namespace ui {

struct ListItem {
  std::string label;
  std::string accessory;
  std::any data;
};

struct RowStyle {
  float height = 0;  // 0: the theme's row height
  Skin normal, selected;
  eng::TextFormat main, accessory;
  // Label boxes (0: the row's width less the padding); the accessory stands `gap` below
  // the main label and the pair is centred vertically, then moved by the offsets.
  float mainWidth = 0, accessoryWidth = 0;
  float gap = 0;
  float paddingLeft = 0, paddingRight = 0;
  eng::Vec2 mainOffset{}, accessoryOffset{};
  // Each label centred in the row on its own, then moved by its offset (the gap is not used):
  // rows whose lines are placed apart by offsets alone, whatever their heights.
  bool centreEachLabel = false;
  static RowStyle fromTheme();
};

class ListRow : public Control {
 public:
  explicit ListRow(const RowStyle& style);
  const char* className() const override { return "ListRow"; }
  void setItem(int index, const ListItem& item, bool selected);
  int index() const { return index_; }
  bool isSelected() const { return selected_; }
  const std::shared_ptr<Label>& mainLabel() const { return main_; }
  const std::shared_ptr<Label>& accessoryLabel() const { return accessory_; }

 protected:
  void layoutContent() override;

 private:
  RowStyle style_;
  int index_ = -1;
  bool selected_ = false;
  eng::NodePtr normalSkin_, selectedSkin_;
  std::shared_ptr<Label> main_, accessory_;
};

class List : public Control, public Scrollable {
 public:
  List();
  ~List() override;
  static std::shared_ptr<List> make() { return std::make_shared<List>(); }
  const char* className() const override { return "List"; }

  // New items: no row selected, back at the top.
  void setItems(std::vector<ListItem> items);
  const std::vector<ListItem>& items() const { return items_; }
  size_t size() const { return items_.size(); }

  void setRowStyle(const RowStyle& s);
  const RowStyle& rowStyle() const { return style_; }
  float rowHeight() const;
  void setRowGap(float g);
  void setPadding(float all);
  void setPadding(float top, float right, float bottom, float left);
  void setBackground(const Skin& s);

  int selectedIndex() const { return selected_; }
  void setSelectedIndex(int i);  // -1: none
  const ListItem* selectedItem() const;
  void setSelectable(bool s) { selectable_ = s; }

  float scrollPosition() const { return axis_.position(); }
  float maxScrollPosition();
  void setScrollPosition(float p);
  void scrollToIndex(int i);
  void scrollBy(float dx, float dy) override;
  bool isScrolling() const { return axis_.dragging() || axis_.throwing(); }

  // The row renderers in view, top to bottom.
  std::vector<std::shared_ptr<ListRow>> visibleRows() const;
  // The row index at a point in the list's space, or -1.
  int indexAt(eng::Vec2 local);

  // The row index carried by a "triggered" event (-1 if none).
  static int eventIndex(const eng::Event& e);

  void onAddedToStage() override;

 protected:
  void layoutContent() override;
  void onDispose() override;

 private:
  void onTouch(eng::Event& e);
  void refreshRows();
  void updateScrollBar();
  void scrolled();
  float contentHeight() const;
  float viewWidth() const;
  float viewHeight() const;

  std::vector<ListItem> items_;
  RowStyle style_;
  float rowGap_ = 0;
  float padT_ = 0, padR_ = 0, padB_ = 0, padL_ = 0;
  Skin background_;
  int selected_ = -1;
  bool selectable_ = true;
  ScrollAxis axis_;
  eng::NodePtr backdrop_;
  eng::ContainerPtr view_;
  std::shared_ptr<eng::Quad> bar_;
  std::map<int, std::shared_ptr<ListRow>> rows_;  // by item index
  std::vector<std::shared_ptr<ListRow>> spare_;
  int touchId_ = -1;
  float barGrab_ = -1;  // where the scroll bar was grabbed, while it is dragged
  bool caught_ = false, handCursor_ = false, momentumHooked_ = false;
};

using ListPtr = std::shared_ptr<List>;

}  // namespace ui
