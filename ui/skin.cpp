/*
 * Builds the node that draws a skin, an image for a texture or else a quad, and fits it to a size.
 * resizeSkin() finds the kind by cast, so callers can hold a plain node and refit it at each
 * layout.
 */
#include "ui/skin.h"

namespace ui {

eng::NodePtr makeSkin(const Skin& s, float w, float h, bool touchable) {
  if (s.none) return nullptr;
  eng::NodePtr n;
  if (s.texture) {
    auto img = eng::Image::make(s.texture);
    img->setColor(s.color);
    n = img;
  } else {
    n = eng::Quad::make(w, h, s.color);
  }
  n->setAlpha(s.alpha);
  n->setTouchable(touchable);
  resizeSkin(*n, w, h);
  return n;
}

void resizeSkin(eng::Node& n, float w, float h) {
  if (auto* q = dynamic_cast<eng::Quad*>(&n)) {
    q->setSize(w, h);
    return;
  }
  if (auto* img = dynamic_cast<eng::Image*>(&n)) {
    eng::Rect r = img->localRect();
    // An image is stretched by scale from its unscaled size, so repeated calls do not add up.
    img->setScaleX(r.w > 0 ? w / r.w : 1);
    img->setScaleY(r.h > 0 ? h / r.h : 1);
  }
}

}  // namespace ui
