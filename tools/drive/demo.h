#pragma once
#include <string>
namespace eng { class Engine; }
namespace drive {
// An engine-only scene for trying the driver without the application (--demo).
void buildDemo(eng::Engine& e, const std::string& appDir);
// Tears down what the demo made beside the tree (its sound system).
void endDemo();
}
