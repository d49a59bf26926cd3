#include "ui/control.h"

#include "engine/clock.h"

namespace ui {

Control::Control() = default;

void Control::invalidate() { invalid_ = true; }

void Control::invalidateParent() {
  for (eng::Container* p = parent(); p; p = p->parent()) {
    if (auto* c = dynamic_cast<Control*>(p)) {
      c->invalidate();
      return;
    }
  }
}

void Control::setBoxWidth(float w) {
  if (w == boxW_) return;
  boxW_ = w;
  boxChanged();
}

void Control::setBoxHeight(float h) {
  if (h == boxH_) return;
  boxH_ = h;
  boxChanged();
}

void Control::boxChanged() {
  invalidate();
  invalidateParent();
  // Owners place things by a control's size right after setting it.
  validate();
}

void Control::setBoxSize(float w, float h) {
  setBoxWidth(w);
  setBoxHeight(h);
}

void Control::validateBelow(eng::Container& c) {
  // Copy: a layout may add or remove nodes.
  auto kids = c.children();
  for (auto& k : kids) {
    if (auto* ctl = dynamic_cast<Control*>(k.get())) ctl->validate();
    else if (auto* box = dynamic_cast<eng::Container*>(k.get())) validateBelow(*box);
  }
}

void Control::validateChildren() { validateBelow(*this); }

void Control::validate() {
  if (validating_ || isDisposed()) return;
  validating_ = true;
  auto keep = weak_from_this().lock();
  validateChildren();
  if (!invalid_ && contentChanged()) invalid_ = true;
  // A pass may invalidate again (a child grew); a few rounds settle any sane layout.
  for (int round = 0; round < 4 && invalid_; round++) {
    invalid_ = false;
    layoutContent();
  }
  validating_ = false;
}

void Control::render(eng::Renderer& r, const eng::RenderState& state) {
  validate();
  eng::Container::render(r, state);
}

void Control::onAddedToStage() {
  // One hook for the life of the control; it is cancelled when the control is disposed.
  if (hooked_) return;
  hooked_ = true;
  onEnterFrame([this](double) { validate(); });
}

}  // namespace ui
