#pragma once
// Wiring of the kit to the input sources of the engine: typed text and keys go to the focused
// input, the driver's `screen` command reads the navigator, the mouse wheel scrolls what lies
// under the pointer.
#include "engine/geom.h"

namespace eng {
class Engine;
class Stage;
}  // namespace eng

namespace ui {

// Fills the engine's hooks for typed text, keys and the shown screen id.
void connectInput(eng::Engine& e);

// How far one notch of the mouse wheel scrolls, in stage pixels.
constexpr float kWheelNotch = 40;

// Scrolls the innermost list or scroll container under a stage point by (dx, dy) stage
// pixels (a wheel notch is kWheelNotch). False when nothing there scrolls.
bool scrollAt(eng::Stage& stage, eng::Vec2 p, float dx, float dy);

}  // namespace ui
