#pragma once
namespace eng { class Engine; }
namespace drive {
// An engine-only scene for trying the driver without the application (--demo).
void buildDemo(eng::Engine& e);
}
