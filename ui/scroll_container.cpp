/*
 * Clips a content container to a box and moves it by two independent scroll axes, one per
 * direction. Layout measures the content and gives the axes their ranges; touches, frame ticks and
 * code then change the axis positions. These paths end in scrolled(), which alone places the
 * content and the bars from the axes and dispatches "scroll". Calls that depend on the ranges
 * validate first, so that they never work with those of an outdated layout.
 */
#include "ui/scroll_container.h"

#include <algorithm>

#include "engine/clock.h"
#include "engine/engine.h"
#include "engine/touch.h"
#include "ui/skin.h"

namespace ui {

ScrollContainer::ScrollContainer() {
  content_ = std::make_shared<eng::Container>();
  addChild(content_);
  auto bar = [] {
    auto q = eng::Quad::make(theme().scrollBarWidth, theme().scrollBarMinLength, theme().scrollBarColor);
    q->setAlpha(theme().scrollBarAlpha);
    // An untouchable bar is not hit itself, so onTouch() finds a grabbed bar by comparing
    // positions.
    q->setTouchable(false);
    q->setVisible(false);
    return q;
  };
  vBar_ = bar();
  vBar_->setName("verticalScrollBar");
  hBar_ = bar();
  hBar_->setName("horizontalScrollBar");
  addChild(vBar_);
  addChild(hBar_);
  on(eng::kTouch, [this](eng::Event& e) { onTouch(e); });
}

void ScrollContainer::addContent(const eng::NodePtr& n) {
  content_->addChild(n);
  invalidate();
}

void ScrollContainer::setBackground(const Skin& s) {
  background_ = s;
  if (backdrop_) backdrop_->removeFromParent(true);
  backdrop_.reset();
  invalidate();
}

void ScrollContainer::setPadding(float top, float right, float bottom, float left) {
  padT_ = top;
  padR_ = right;
  padB_ = bottom;
  padL_ = left;
  invalidate();
}

void ScrollContainer::setScrollDirections(bool horizontal, bool vertical) {
  allowX_ = horizontal;
  allowY_ = vertical;
  invalidate();
}

void ScrollContainer::onAddedToStage() {
  Control::onAddedToStage();
  // Joining the stage again must not add a second frame handler, which would advance a throw twice
  // per frame.
  if (hooked_) return;
  hooked_ = true;
  onEnterFrame([this](double dt) {
    if (!x_.throwing() && !y_.throwing()) return;
    x_.advance(dt);
    y_.advance(dt);
    scrolled();
  });
}

// Measures from the content's own origin to its right and bottom edges. Children placed at
// negative coordinates add nothing to the size: one spanning -50 to 200 counts as 200.
eng::Vec2 ScrollContainer::measureContent() const {
  if (content_->numChildren() == 0) return {0, 0};
  eng::Rect r = content_->bounds(content_.get());
  return {std::max(0.f, r.right()), std::max(0.f, r.bottom())};
}

bool ScrollContainer::contentChanged() {
  eng::Vec2 m = measureContent();
  // measured_ starts at -1, which no measurement can give, so the first comparison reports a
  // change.
  return m.x != measured_.x || m.y != measured_.y;
}

float ScrollContainer::maxScrollX() {
  validate();
  return x_.maxPosition();
}

float ScrollContainer::maxScrollY() {
  validate();
  return y_.maxPosition();
}

void ScrollContainer::setScrollPosition(float x, float y) {
  validate();
  x_.setPosition(x);
  y_.setPosition(y);
  scrolled();
}

void ScrollContainer::scrollBy(float dx, float dy) { setScrollPosition(x_.position() + dx, y_.position() + dy); }

void ScrollContainer::scrolled() {
  // Scrolling forward moves the content back: with a padding of 10 and a position of 30 it lies at
  // -20.
  content_->setPosition(padL_ - x_.position(), padT_ - y_.position());
  const float w = viewW(), h = viewH(), bw = theme().scrollBarWidth, minLen = theme().scrollBarMinLength;
  const float cw = measured_.x + padL_ + padR_, ch = measured_.y + padT_ + padB_;
  if (y_.scrollable()) {
    // The bar is to the view as the view is to the content: a view of 480 over 1920 gives 480 *
    // 480 / 1920 = 120. Very long content stops at the minimum length.
    const float len = std::max(minLen, h * h / ch);
    vBar_->setSize(bw, len);
    // The free part of the view is spread over the scroll range, so the bar touches the far end
    // exactly at the maximum position. Being scrollable means that the maximum is above 0, so the
    // division holds.
    vBar_->setPosition(w - bw - 2, (h - len) * y_.position() / y_.maxPosition());
  }
  vBar_->setVisible(y_.scrollable());
  if (x_.scrollable()) {
    const float len = std::max(minLen, w * w / cw);
    hBar_->setSize(len, bw);
    hBar_->setPosition((w - len) * x_.position() / x_.maxPosition(), h - bw - 2);
  }
  hBar_->setVisible(x_.scrollable());
  dispatch("scroll");
}

void ScrollContainer::layoutContent() {
  const float w = viewW(), h = viewH();
  if (!backdrop_) {
    // Without a skin an invisible fill keeps the whole box taking touches.
    backdrop_ = makeSkin(background_.none ? Skin::solid(0, 0) : background_, w, h, true);
    addChildAt(backdrop_, 0);
  }
  resizeSkin(*backdrop_, w, h);
  setClipRect(eng::Rect{0, 0, w, h});
  measured_ = measureContent();
  // A direction that may not scroll gets a content length of 0, hence a maximum of 0: its position
  // returns to the start and its bar hides.
  x_.setRange(w, allowX_ ? measured_.x + padL_ + padR_ : 0);
  y_.setRange(h, allowY_ ? measured_.y + padT_ + padB_ : 0);
  scrolled();
}

void ScrollContainer::onTouch(eng::Event& e) {
  auto* te = dynamic_cast<eng::TouchEvent*>(&e);
  if (!te) return;
  // Without an engine the time stays 0, so a release sees no elapsed time and starts no throw.
  const double now = eng::Engine::exists() ? eng::engine().timers().nowMs() : 0;
  if (const eng::Touch* t = te->getTouch(this, eng::TouchPhase::Began)) {
    // One touch scrolls at a time; further fingers are ignored until it ends.
    if (touchId_ >= 0) return;
    validate();
    touchId_ = t->id;
    eng::Vec2 p = t->location(this);
    // The scroll bars can be dragged; their grips are wider than the drawn bars.
    grab_ = Grab::None;
    for (auto* bar : {vBar_.get(), hBar_.get()}) {
      if (!bar->visible()) continue;
      eng::Rect g = bar->bounds(this);
      const bool vertical = bar == vBar_.get();
      if (vertical) {
        // Moving the edge by two widths and tripling the width grows the grip inwards only: a bar
        // 6 wide at x 300 is grabbed from 288 to 306.
        g.x -= 2 * g.w;
        g.w *= 3;
      } else {
        g.y -= 2 * g.h;
        g.h *= 3;
      }
      if (!g.contains(p)) continue;
      x_.stop();
      y_.stop();
      grab_ = vertical ? Grab::Vertical : Grab::Horizontal;
      // Where along the bar it was grabbed. Widening changed only the other direction, so this
      // still counts from the drawn bar's start and the bar does not jump to the finger.
      grabOffset_ = vertical ? p.y - g.y : p.x - g.x;
      return;
    }
    x_.press(p.x, now);
    y_.press(p.y, now);
    return;
  }
  for (auto& t : te->touches) {
    if (t.id != touchId_ || t.phase == eng::TouchPhase::Hover || t.phase == eng::TouchPhase::Began) continue;
    eng::Vec2 p = t.location(this);
    if (grab_ != Grab::None) {
      if (grab_ == Grab::Vertical) {
        const float travel = viewH() - vBar_->bounds(this).h;
        // Inverse of the bar placement in scrolled(). With a view of 480, a bar of 120 and a
        // maximum of 1440, a finger at 200 that grabbed 20 into the bar gives (200 - 20) / 360 *
        // 1440 = 720.
        if (travel > 0) setScrollPosition(x_.position(), (p.y - grabOffset_) / travel * y_.maxPosition());
      } else {
        const float travel = viewW() - hBar_->bounds(this).w;
        if (travel > 0) setScrollPosition((p.x - grabOffset_) / travel * x_.maxPosition(), y_.position());
      }
      if (t.phase == eng::TouchPhase::Ended) {
        touchId_ = -1;
        grab_ = Grab::None;
      }
      return;
    }
    // Both axes are moved before either result is tested; a short-circuiting test would leave the
    // second axis without its sample.
    const bool mx = x_.move(p.x, now), my = y_.move(p.y, now);
    if (t.phase == eng::TouchPhase::Ended) {
      x_.release(now);
      y_.release(now);
      touchId_ = -1;
      scrolled();
    } else if (mx || my) {
      scrolled();
    }
    return;
  }
}

}  // namespace ui
