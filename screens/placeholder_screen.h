#pragma once
// A screen that is registered but not built yet: an empty screen carrying its id.
#include "engine/node.h"

namespace quorvel {

class PlaceholderScreen : public eng::Container {
 public:
  explicit PlaceholderScreen(std::string id) { setName(std::move(id)); }
  const char* className() const override { return "PlaceholderScreen"; }
};

}  // namespace quorvel
