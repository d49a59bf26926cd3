#pragma once
// A box that shows a part of a larger content: the content is clipped to the box and scrolls
// by dragging (with momentum), by the mouse wheel and by code; scroll bars show where the
// view is (named "verticalScrollBar" and "horizontalScrollBar"; a bar can be dragged). Children
// go into content(); the content's size is measured from its bounds. A skin with an alpha below
// one gives a translucent backdrop: what lies behind the box shows through it.
#include <memory>

#include "ui/control.h"
#include "ui/scroller.h"
#include "ui/theme.h"

namespace ui {

class ScrollContainer : public Control, public Scrollable {
 public:
  ScrollContainer();
  static std::shared_ptr<ScrollContainer> make() { return std::make_shared<ScrollContainer>(); }
  const char* className() const override { return "ScrollContainer"; }

  const eng::ContainerPtr& content() const { return content_; }
  void addContent(const eng::NodePtr& n);

  void setBackground(const Skin& s);
  // Space around the content inside the box.
  void setPadding(float top, float right, float bottom, float left);
  // Which directions may scroll (each only when the content is larger than the box).
  void setScrollDirections(bool horizontal, bool vertical);

  float scrollX() const { return x_.position(); }
  float scrollY() const { return y_.position(); }
  float maxScrollX();
  float maxScrollY();
  void setScrollPosition(float x, float y);
  void scrollBy(float dx, float dy) override;
  bool isScrolling() const { return x_.dragging() || y_.dragging() || x_.throwing() || y_.throwing(); }

  void onAddedToStage() override;

 protected:
  void layoutContent() override;
  bool contentChanged() override;

 private:
  eng::Vec2 measureContent() const;
  void onTouch(eng::Event& e);
  void scrolled();
  float viewW() const { return boxWidth() > 0 ? boxWidth() : 320; }
  float viewH() const { return boxHeight() > 0 ? boxHeight() : 480; }

  eng::ContainerPtr content_;
  Skin background_ = Skin::empty();
  eng::NodePtr backdrop_;
  std::shared_ptr<eng::Quad> vBar_, hBar_;
  ScrollAxis x_, y_;
  bool allowX_ = true, allowY_ = true, hooked_ = false;
  float padT_ = 0, padR_ = 0, padB_ = 0, padL_ = 0;
  eng::Vec2 measured_{-1, -1};
  int touchId_ = -1;
  enum class Grab { None, Vertical, Horizontal } grab_ = Grab::None;
  float grabOffset_ = 0;
};

using ScrollContainerPtr = std::shared_ptr<ScrollContainer>;

}  // namespace ui
