#pragma once
// What the driver's selectors find in the tree: the stage tree, depth first, then the
// overlay; only nodes that are effectively visible match.
#include <vector>

#include "engine/engine.h"
#include "engine/node.h"
#include "tools/drive/script.h"

namespace drive {

// Every node of the stage tree (depth first, the stage first), then the overlay's.
std::vector<eng::NodePtr> allNodes(eng::Engine& e);
bool matches(const eng::Node& n, const Selector& s);
// The visible matches in tree order; with an index, only that one (or none).
std::vector<eng::NodePtr> select(eng::Engine& e, const Selector& s);
// Where a pointer command acts on a node: the centre of its part on the stage (a point of the
// stage's edge nearest to it when it lies outside).
eng::Vec2 centreOf(eng::Engine& e, const eng::Node& n);

}  // namespace drive
