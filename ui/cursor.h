#pragma once
// The pointer's look on devices with a mouse: the hand over things that take taps.
#include "engine/node.h"

namespace ui {

enum class CursorKind { Arrow, Hand };

void setCursor(CursorKind k);
CursorKind currentCursor();

// The hand while the mouse pointer hovers the node (or its children), the arrow when it leaves.
// Finger touches change nothing.
void useHandCursor(eng::Node& node);

}  // namespace ui
