#pragma once
// Base of the kit's controls: a container that measures and arranges its content lazily.
//
// Layout work is deferred: a change marks the control invalid, and the next validation (every
// frame while the control exists, before it is drawn, or on an explicit validate()) does it
// once. Child controls validate before their parent, so a parent measures settled sizes.
#include <memory>

#include "engine/node.h"
#include "engine/text_layout.h"

namespace ui {

using eng::HAlign;
using eng::VAlign;

class Control : public eng::Container {
 public:
  Control();
  const char* className() const override { return "Control"; }

  // Marks the control as needing layout at the next validation.
  void invalidate();
  bool isInvalid() const { return invalid_; }
  // Lays out now if needed: child controls first, then this one.
  void validate();

  // A size given by the owner (0: follow the content). Unlike setWidth/setHeight, which
  // scale a node, these set the control's own box.
  float boxWidth() const { return boxW_; }
  float boxHeight() const { return boxH_; }
  void setBoxWidth(float w);
  void setBoxHeight(float h);
  void setBoxSize(float w, float h);

  void render(eng::Renderer& r, const eng::RenderState& state) override;
  void onAddedToStage() override;

 protected:
  // Does the layout; called by validate() while the control is invalid.
  virtual void layoutContent() {}
  // Asked at every validation of a valid control: has its content changed behind its back
  // (children added or removed directly)?
  virtual bool contentChanged() { return false; }
  // Validates every control below this one (through plain containers too).
  void validateChildren();
  // Tells the nearest control ancestor that this control's size may have changed (its
  // layout depends on it).
  void invalidateParent();

 private:
  static void validateBelow(eng::Container& c);
  void boxChanged();
  float boxW_ = 0, boxH_ = 0;
  bool invalid_ = true, validating_ = false, hooked_ = false;
};

// Clamps v into [lo, hi] (hi wins when the range is empty).
inline float clampf(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }

}  // namespace ui
