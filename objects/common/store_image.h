#pragma once
// Pictures of the asset store's textures, and the stage size every screen and widget lays
// itself out by.
#include <memory>
#include <string>

#include "engine/node.h"

namespace quorvel {

// An image of a texture of the store, at its natural size (no texture: an empty image).
std::shared_ptr<eng::Image> storeImage(const std::string& textureName);
// The same, named after its texture (tests and the driver find it by that name).
std::shared_ptr<eng::Image> namedStoreImage(const std::string& textureName);
// Scales a node to a width, its height in proportion (nothing for a node of no size).
void setWidthKeepingAspect(eng::Node& n, float w);
float stageW();
float stageH();

}  // namespace quorvel
