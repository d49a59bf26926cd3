/*
 * Shows a long list of items with only the rows the view needs. refreshRows() turns the scroll
 * position into a range of item indices, moves rows that leave it to a spare pool and refills the
 * range from that pool. Drags, momentum, the scroll bar and position calls end in scrolled(),
 * which places rows and bar again and dispatches "scroll". Changes of items, style or padding go
 * through invalidate() to layoutContent(), which first gives the scroll axis its new range.
 * setScrollPosition() validates before it moves, so it works against the current range.
 */
#include "ui/list.h"

#include <algorithm>
#include <cmath>

#include "engine/clock.h"
#include "engine/engine.h"
#include "engine/touch.h"
#include "ui/cursor.h"
#include "ui/skin.h"

namespace ui {

RowStyle RowStyle::fromTheme() {
  const Theme& t = theme();
  RowStyle s;
  s.height = t.rowHeight;
  s.normal = t.rowNormal;
  s.selected = t.rowSelected;
  s.main = t.rowText;
  s.accessory = t.rowAccessoryText;
  s.paddingLeft = s.paddingRight = 12;
  return s;
}

// ---- ListRow ----

ListRow::ListRow(const RowStyle& style) : style_(style) {
  // The 1 by 1 size lasts until layoutContent() stretches the skins. They are added before the
  // labels so that the text is drawn over them.
  normalSkin_ = makeSkin(style_.normal, 1, 1);
  selectedSkin_ = makeSkin(style_.selected, 1, 1);
  if (normalSkin_) addChild(normalSkin_);
  if (selectedSkin_) addChild(selectedSkin_);
  main_ = Label::make("", style_.main);
  accessory_ = Label::make("", style_.accessory);
  main_->setTouchable(false);
  accessory_->setTouchable(false);
  addChild(main_);
  addChild(accessory_);
}

// Rebinds a row to an item, both when a pooled row enters the view and when the selection changes.
// It overwrites texts, skins and index, so nothing of the row's previous item remains.
void ListRow::setItem(int index, const ListItem& item, bool selected) {
  index_ = index;
  selected_ = selected;
  main_->setText(item.label);
  accessory_->setText(item.accessory);
  if (normalSkin_) normalSkin_->setVisible(!selected);
  if (selectedSkin_) selectedSkin_->setVisible(selected);
  invalidate();
}

void ListRow::layoutContent() {
  const float w = boxWidth(), h = boxHeight();
  // Both skins are sized, so a hidden one cannot stretch the row's bounds.
  if (normalSkin_) resizeSkin(*normalSkin_, w, h);
  if (selectedSkin_) resizeSkin(*selectedSkin_, w, h);
  const float inner = std::max(0.f, w - style_.paddingLeft - style_.paddingRight);
  const float mw = style_.mainWidth > 0 ? style_.mainWidth : inner;
  const float aw = style_.accessoryWidth > 0 ? style_.accessoryWidth : inner;
  main_->setBoxWidth(mw);
  accessory_->setBoxWidth(aw);
  const float mh = main_->textHeight();
  const bool hasAccessory = !accessory_->text().empty();
  const float ah = hasAccessory ? accessory_->textHeight() : 0;
  // With h 60, text heights 20 and 16 and a gap of 4, block is 40 and top is 10: the main label
  // goes to y 10 and the accessory to 34. With centreEachLabel they go to 20 and 22, and only
  // their offsets separate them.
  const float block = mh + (hasAccessory ? style_.gap + ah : 0);
  const float top = (h - block) / 2;
  const float mainY = style_.centreEachLabel ? (h - mh) / 2 : top;
  const float accessoryY = style_.centreEachLabel ? (h - ah) / 2 : top + mh + style_.gap;
  main_->setPosition(style_.paddingLeft + (inner - mw) / 2 + style_.mainOffset.x, mainY + style_.mainOffset.y);
  accessory_->setPosition(style_.paddingLeft + (inner - aw) / 2 + style_.accessoryOffset.x,
                          accessoryY + style_.accessoryOffset.y);
  accessory_->setVisible(hasAccessory);
}

// ---- List ----

List::List() : style_(RowStyle::fromTheme()), background_(theme().listBackground) {
  view_ = std::make_shared<eng::Container>();
  addChild(view_);
  bar_ = eng::Quad::make(theme().scrollBarWidth, theme().scrollBarMinLength, theme().scrollBarColor);
  bar_->setAlpha(theme().scrollBarAlpha);
  bar_->setTouchable(false);
  bar_->setVisible(false);
  addChild(bar_);
  on(eng::kTouch, [this](eng::Event& e) { onTouch(e); });
}

List::~List() = default;

void List::onDispose() {
  if (handCursor_) setCursor(CursorKind::Arrow);
}

void List::onAddedToStage() {
  Control::onAddedToStage();
  // A list can be added to a stage more than once. A second frame handler would advance the same
  // throw twice per frame.
  if (momentumHooked_) return;
  momentumHooked_ = true;
  // Momentum runs on the frame clock.
  onEnterFrame([this](double dt) {
    if (!axis_.throwing()) return;
    axis_.advance(dt);
    scrolled();
  });
}

float List::rowHeight() const { return style_.height > 0 ? style_.height : theme().rowHeight; }

// Without a box the list works as 320 by 480, so range, rows and hit tests share one size.
float List::viewWidth() const { return boxWidth() > 0 ? boxWidth() : 320; }
float List::viewHeight() const { return boxHeight() > 0 ? boxHeight() : 480; }

// Gaps lie only between rows: 3 rows of 40, gap 5 and padding 10 at both ends give 150. The empty
// case returns early because n is unsigned and n - 1 would wrap to a huge number.
float List::contentHeight() const {
  const size_t n = items_.size();
  if (n == 0) return padT_ + padB_;
  return padT_ + float(n) * rowHeight() + float(n - 1) * rowGap_ + padB_;
}

void List::setItems(std::vector<ListItem> items) {
  items_ = std::move(items);
  const bool hadSelection = selected_ >= 0;
  selected_ = -1;
  // refreshRows() calls setItem() only on rows that enter the range, so a row left in rows_ would
  // go on showing its old item. Emptying the map makes each one bind again.
  for (auto& [i, row] : rows_) {
    view_->removeChild(row);
    spare_.push_back(row);
  }
  rows_.clear();
  axis_.setRange(viewHeight(), contentHeight());
  axis_.setPosition(0);
  invalidate();
  validate();
  if (hadSelection) dispatch("change");
}

void List::setRowStyle(const RowStyle& s) {
  style_ = s;
  // A row copies the style when it is built, so pooled rows are dropped along with the shown ones.
  // Those in the pool have no parent and are disposed directly.
  for (auto& [i, row] : rows_) row->removeFromParent(true);
  for (auto& row : spare_) row->dispose();
  rows_.clear();
  spare_.clear();
  invalidate();
}

void List::setRowGap(float g) {
  rowGap_ = g;
  invalidate();
}

void List::setPadding(float all) { setPadding(all, all, all, all); }

void List::setPadding(float top, float right, float bottom, float left) {
  padT_ = top;
  padR_ = right;
  padB_ = bottom;
  padL_ = left;
  invalidate();
}

void List::setBackground(const Skin& s) {
  background_ = s;
  if (backdrop_) backdrop_->removeFromParent(true);
  backdrop_.reset();
  invalidate();
}

// An index out of range clears the selection, and an unchanged one dispatches nothing. Pooled rows
// need no update here, as setItem() sets their state on reuse.
void List::setSelectedIndex(int i) {
  if (i < -1 || i >= int(items_.size())) i = -1;
  if (i == selected_) return;
  selected_ = i;
  for (auto& [idx, row] : rows_) row->setItem(idx, items_[size_t(idx)], idx == selected_);
  dispatch("change");
}

const ListItem* List::selectedItem() const {
  return selected_ >= 0 && selected_ < int(items_.size()) ? &items_[size_t(selected_)] : nullptr;
}

float List::maxScrollPosition() {
  validate();
  return axis_.maxPosition();
}

void List::setScrollPosition(float p) {
  validate();
  axis_.setPosition(p);
  scrolled();
}

void List::scrollToIndex(int i) {
  if (i < 0 || i >= int(items_.size())) return;
  validate();
  // Moves by the least that shows the whole row. With rows of 40, no gap or padding, a view of 100
  // and position 0, index 3 spans 120 to 160 and gives p = 60, while index 1 leaves p at 0.
  // "scroll" is dispatched in both cases.
  const float top = padT_ + float(i) * (rowHeight() + rowGap_);
  const float bottom = top + rowHeight();
  float p = axis_.position();
  if (top < p) p = top;
  else if (bottom > p + viewHeight()) p = bottom - viewHeight();
  setScrollPosition(p);
}

void List::scrollBy(float, float dy) { setScrollPosition(axis_.position() + dy); }

void List::scrolled() {
  refreshRows();
  updateScrollBar();
  dispatch("scroll");
}

std::vector<std::shared_ptr<ListRow>> List::visibleRows() const {
  std::vector<std::shared_ptr<ListRow>> out;
  for (auto& [i, row] : rows_) out.push_back(row);
  return out;
}

int List::indexAt(eng::Vec2 local) {
  if (local.x < 0 || local.y < 0 || local.x >= viewWidth() || local.y >= viewHeight()) return -1;
  const float y = local.y + axis_.position() - padT_;
  if (y < 0) return -1;
  // A point in the gap belongs to no row. With height 40 and gap 5 the pitch is 45: y 129 is 39
  // into row 2 and hits it, y 130 is 40 into it and returns -1.
  const float pitch = rowHeight() + rowGap_;
  const int i = int(std::floor(y / pitch));
  if (i >= int(items_.size()) || y - float(i) * pitch >= rowHeight()) return -1;
  if (local.x < padL_ || local.x >= viewWidth() - padR_) return -1;
  return i;
}

int List::eventIndex(const eng::Event& e) {
  if (auto* p = std::any_cast<int>(&e.data)) return *p;
  return -1;
}

void List::refreshRows() {
  const float w = viewWidth(), h = viewHeight();
  const float rowW = std::max(0.f, w - padL_ - padR_), rowH = rowHeight();
  const float pitch = rowH + rowGap_;
  const float scroll = axis_.position();
  // This empty range sends every row to the pool and skips the fill loop when there is nothing to
  // show.
  int first = 0, last = -1;
  if (!items_.empty() && pitch > 0) {
    first = std::max(0, int(std::floor((scroll - padT_) / pitch)));
    // With rows of 40, no gap or padding, scroll 100 and view height 100, the range is 2 to 5.
    // Rounding up may include a row just past the lower edge, which the clip hides.
    last = std::min(int(items_.size()) - 1, int(std::ceil((scroll + h - padT_) / pitch)));
  }
  // Leaving rows are pooled first, so the loop below can reuse them in the same pass.
  for (auto it = rows_.begin(); it != rows_.end();) {
    if (it->first < first || it->first > last) {
      view_->removeChild(it->second);
      spare_.push_back(it->second);
      it = rows_.erase(it);
    } else {
      ++it;
    }
  }
  for (int i = first; i <= last; i++) {
    auto& row = rows_[i];
    if (!row) {
      if (!spare_.empty()) {
        row = spare_.back();
        spare_.pop_back();
      } else {
        row = std::make_shared<ListRow>(style_);
      }
      row->setItem(i, items_[size_t(i)], i == selected_);
      view_->addChild(row);
    }
    row->setBoxSize(rowW, rowH);
    row->setPosition(padL_, padT_ + float(i) * pitch - scroll);
  }
}

void List::updateScrollBar() {
  const float h = viewHeight(), content = contentHeight();
  if (!axis_.scrollable() || content <= 0) {
    bar_->setVisible(false);
    return;
  }
  // The bar's share of the view equals the view's share of the content. View 400 and content 1600
  // give a length of 100, unless the theme's minimum is larger, and a travel of 300; half of
  // maxPosition() puts the bar at 150.
  const float len = std::max(theme().scrollBarMinLength, h * h / content);
  const float travel = std::max(0.f, h - len);
  bar_->setSize(theme().scrollBarWidth, len);
  bar_->setPosition(viewWidth() - theme().scrollBarWidth - 2, travel * axis_.position() / axis_.maxPosition());
  bar_->setVisible(true);
}

void List::layoutContent() {
  const float w = viewWidth(), h = viewHeight();
  if (!backdrop_) {
    // Without a skin an invisible fill keeps the whole box taking touches (gaps, padding).
    backdrop_ = makeSkin(background_.none ? Skin::solid(0, 0) : background_, w, h, true);
    addChildAt(backdrop_, 0);
  }
  resizeSkin(*backdrop_, w, h);
  view_->setClipRect(eng::Rect{0, 0, w, h});
  // The range comes first because the rows and the bar are both placed from the axis.
  axis_.setRange(h, contentHeight());
  refreshRows();
  updateScrollBar();
}

// Follows one touch from Began to Ended by touchId_ and ignores further fingers meanwhile.
// barGrab_ of 0 or more means the bar is dragged; otherwise the touch drives the axis, and counts
// as a tap only if it neither dragged nor caught a throw.
void List::onTouch(eng::Event& e) {
  auto* te = dynamic_cast<eng::TouchEvent*>(&e);
  if (!te) return;
  const double now = eng::Engine::exists() ? eng::engine().timers().nowMs() : 0;

  // The hand over rows for the mouse pointer.
  if (const eng::Touch* hov = te->getTouch(this, eng::TouchPhase::Hover)) {
    if (hov->mouse) {
      const bool overRow = indexAt(hov->location(this)) >= 0;
      setCursor(overRow ? CursorKind::Hand : CursorKind::Arrow);
      handCursor_ = overRow;
    }
  } else if (!te->getTouch(this) && handCursor_) {
    setCursor(CursorKind::Arrow);
    handCursor_ = false;
  }

  if (const eng::Touch* t = te->getTouch(this, eng::TouchPhase::Began)) {
    if (touchId_ >= 0) return;
    touchId_ = t->id;
    const eng::Vec2 p = t->location(this);
    // The scroll bar can be dragged; its grip is wider than the drawn bar.
    barGrab_ = -1;
    if (bar_->visible()) {
      // The grip grows to the left only: a bar 6 wide at x 300 is gripped from 288 to 306.
      eng::Rect grip = bar_->bounds(this);
      grip.x -= 2 * grip.w;
      grip.w *= 3;
      if (grip.contains(p)) {
        axis_.stop();
        barGrab_ = p.y - grip.y;
        return;
      }
    }
    // A touch that stops a throw only catches the list; it is not a tap.
    caught_ = axis_.throwing();
    axis_.press(p.y, now);
    return;
  }
  const eng::Touch* t = nullptr;
  for (auto& tt : te->touches)
    if (tt.id == touchId_ && (tt.phase == eng::TouchPhase::Moved || tt.phase == eng::TouchPhase::Ended)) t = &tt;
  if (!t) return;
  const float y = t->location(this).y;
  if (barGrab_ >= 0) {
    // Inverse of updateScrollBar(): with a travel of 300 and a grab 20 below the bar's top, y 170
    // gives 150 / 300, half of maxPosition().
    const float travel = viewHeight() - bar_->bounds(this).h;
    if (travel > 0) setScrollPosition((y - barGrab_) / travel * axis_.maxPosition());
    if (t->phase == eng::TouchPhase::Ended) {
      touchId_ = -1;
      barGrab_ = -1;
    }
    return;
  }
  if (t->phase == eng::TouchPhase::Moved) {
    if (axis_.move(y, now)) scrolled();
    return;
  }
  // Read before move() and release() can change the axis state.
  const bool dragged = axis_.dragging();
  axis_.move(y, now);
  axis_.release(now);
  touchId_ = -1;
  if (dragged) {
    scrolled();
    return;
  }
  if (caught_) return;
  const int i = indexAt(t->location(this));
  if (i < 0) return;
  // A "change" handler may dispose the list or drop its last owner. The reference keeps the object
  // valid until the check and the dispatch are done.
  auto keep = shared_from_this();
  if (selectable_) setSelectedIndex(i);
  if (isDisposed()) return;
  eng::Event trig("triggered", false, i);
  dispatch(trig);
}

}  // namespace ui
