#pragma once
// Drawing a Skin: a coloured quad or a texture stretched to a size.
#include "engine/node.h"
#include "ui/theme.h"

namespace ui {

// Null for an empty skin. The node is not touchable unless asked.
eng::NodePtr makeSkin(const Skin& s, float w, float h, bool touchable = false);
void resizeSkin(eng::Node& n, float w, float h);

}  // namespace ui
