#pragma once
// A small scene made of the kit's controls, for trying the kit in the driver (--kit-demo):
// two screens with both slide transitions, layout groups, a restricted text input, a
// scrolling list and an alert.
namespace eng {
class Engine;
}

namespace ui {

void buildKitDemo(eng::Engine& e);

}  // namespace ui
