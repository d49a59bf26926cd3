/*
 * Draws a picture or a captioned skin and turns touches into triggers. The visible parts sit in
 * face_, which layoutContent sizes and setGrown scales about its centre, so growing needs no new
 * layout. onTouch tracks the press in down_ and touchId_ and calls fire, which dispatches
 * "triggered" before it runs the callback.
 */
#include "ui/button.h"

#include "ui/cursor.h"
#include "ui/skin.h"

namespace ui {

Button::Button()
    : captionStyle_(theme().buttonText), up_(theme().buttonUp), down_skin_(theme().buttonDown) {
  face_ = std::make_shared<eng::Container>();
  addChild(face_);
  on(eng::kTouch, [this](eng::Event& e) { onTouch(e); });
}

std::shared_ptr<Button> Button::make(eng::TexturePtr tex) {
  auto b = std::make_shared<Button>();
  b->setTexture(std::move(tex));
  return b;
}

std::shared_ptr<Button> Button::make(const std::string& caption) {
  auto b = std::make_shared<Button>();
  b->setCaption(caption);
  return b;
}

void Button::setTexture(eng::TexturePtr tex) {
  texture_ = std::move(tex);
  // layoutContent makes a picture only when there is none, so the old one must go for the new
  // texture to show.
  if (picture_) picture_->removeFromParent(true);
  picture_.reset();
  invalidate();
  validate();
}

void Button::setCaption(const std::string& text) {
  caption_ = text;
  invalidate();
  validate();
}

void Button::setCaptionStyle(const eng::TextFormat& s) {
  captionStyle_ = s;
  invalidate();
}

void Button::setSkins(const Skin& up, const Skin& down) {
  up_ = up;
  down_skin_ = down;
  // As with the picture, the skin nodes are rebuilt only once these pointers are empty.
  for (auto* n : {&upNode_, &downNode_}) {
    if (*n) (*n)->removeFromParent(true);
    n->reset();
  }
  invalidate();
}

void Button::setEnabled(bool on) {
  enabled_ = on;
  if (!on) {
    // Forget a press in progress: if the button is enabled again before the finger lifts, that
    // touch no longer matches touchId_ and does not trigger.
    down_ = false;
    touchId_ = -1;
    setGrown(false);
  }
  invalidate();
}

void Button::onDispose() {
  if (handShown_) setCursor(CursorKind::Arrow);
}

void Button::setGrown(bool g) {
  if (g == grown_) return;
  grown_ = g;
  face_->setScale(g ? grow_ : 1.f);
}

void Button::fire() {
  // A listener may drop the last reference to the button, or dispose it; in the second case the
  // callback is skipped.
  auto keep = shared_from_this();
  dispatch("triggered");
  if (!isDisposed() && callback_) {
    auto cb = callback_;  // the callback may replace itself or dispose the button
    cb();
  }
}

void Button::onTouch(eng::Event& e) {
  auto* te = dynamic_cast<eng::TouchEvent*>(&e);
  if (!te || !enabled_) return;
  const eng::Touch* t = te->getTouch(this);
  if (!t) {
    // The pointer left.
    if (handShown_) {
      setCursor(CursorKind::Arrow);
      handShown_ = false;
    }
    // While pressed, the button stays grown even when the pointer is off it.
    if (!down_) setGrown(false);
    return;
  }
  if (hand_ && t->mouse && !handShown_) {
    setCursor(CursorKind::Hand);
    handShown_ = true;
  }
  switch (t->phase) {
    case eng::TouchPhase::Hover:
      setGrown(grow_ != 1);
      break;
    case eng::TouchPhase::Began:
      down_ = true;
      touchId_ = t->id;
      setGrown(grow_ != 1);
      invalidate();
      if (phase_ == eng::TouchPhase::Began) fire();
      break;
    case eng::TouchPhase::Moved:
      break;
    case eng::TouchPhase::Ended: {
      // touchId_ is the latest touch that began here, so an earlier finger lifting first changes
      // nothing.
      if (t->id != touchId_) break;
      const bool wasDown = down_;
      down_ = false;
      touchId_ = -1;
      // A finger lifted is gone; the mouse pointer stays over the button.
      if (!t->mouse) setGrown(false);
      invalidate();
      if (wasDown && phase_ == eng::TouchPhase::Ended) {
        // A finger's growth was undone just above, so its release is tested against the face at
        // normal size, a mouse release against the face as grown.
        eng::Rect area = face_->bounds(this);
        if (area.contains(t->location(this))) fire();
      }
      break;
    }
  }
}

void Button::layoutContent() {
  // The face holds everything at scale 1 and is scaled about its centre to grow.
  const float s = face_->scaleX();
  // Measure and place at scale 1; the scale saved in s is put back at the end, so a layout during
  // a press keeps the growth.
  face_->setScale(1);
  face_->setPivot(0, 0);
  face_->setPosition(0, 0);
  float w = boxWidth(), h = boxHeight();
  if (texture_) {
    if (!picture_) {
      picture_ = eng::Image::make(texture_);
      face_->addChild(picture_);
    }
    const float tw = texture_->width(), th = texture_->height();
    // A missing side follows the picture's proportions: a 200 by 100 texture in a box with only
    // height 50 set becomes 100 wide.
    if (w <= 0 && h <= 0) {
      w = tw;
      h = th;
    } else if (w <= 0) {
      w = th > 0 ? tw * h / th : 0;
    } else if (h <= 0) {
      h = tw > 0 ? th * w / tw : 0;
    }
    picture_->setScaleX(tw > 0 ? w / tw : 1);
    picture_->setScaleY(th > 0 ? h / th : 1);
  }
  // A label once made is still updated when the caption is cleared, or it would keep the old text.
  if (!caption_.empty() || label_) {
    if (!label_) {
      label_ = Label::make(caption_, captionStyle_);
      label_->setTouchable(false);
      face_->addChild(label_);
    }
    label_->setStyle(captionStyle_);
    label_->setText(caption_);
    const float pad = theme().buttonPadding;
    // The padding counts twice across but once down: text 60 by 20 with padding 10 gives 80 by 30.
    if (w <= 0) w = label_->textWidth() + 2 * pad;
    if (h <= 0) h = label_->textHeight() + pad;
    label_->setBoxSize(w, h);
    label_->setPosition(0, 0);
    if (!texture_) {
      if (!upNode_) {
        // An empty up skin still gets a node, since it is resized below unchecked. Index 0 puts it
        // under the label, and the down skin goes over it at 1, so a press only has to show that
        // one.
        upNode_ = makeSkin(up_.none ? Skin::solid(0, 0) : up_, w, h, true);
        face_->addChildAt(upNode_, 0);
      }
      if (!downNode_ && !down_skin_.none) {
        downNode_ = makeSkin(down_skin_, w, h, true);
        face_->addChildAt(downNode_, 1);
      }
      resizeSkin(*upNode_, w, h);
      if (downNode_) {
        resizeSkin(*downNode_, w, h);
        downNode_->setVisible(down_);
      }
    }
  }
  face_->setPivot(w / 2, h / 2);
  face_->setPosition(w / 2, h / 2);
  face_->setScale(s);
  // The parent is told only of a real size change, so a press, which also invalidates, does not
  // disturb its layout.
  if (w != lastW_ || h != lastH_) {
    lastW_ = w;
    lastH_ = h;
    invalidateParent();
  }
}

}  // namespace ui
