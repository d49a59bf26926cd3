#pragma once
// What the benchmarks say of the machine they run on, which may be shared: its load, the
// clocks they read, and the headless engine the frame benchmarks draw on.
#include <time.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/window.h"

namespace benchmachine {

// Milliseconds on a clock (CLOCK_MONOTONIC, or the CPU time of the process or thread).
inline double clockMs(clockid_t id) {
  timespec ts{};
  clock_gettime(id, &ts);
  return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) * 1e-6;
}

// The load averages over 1, 5 and 15 minutes.
inline std::string loadAverage() {
  std::ifstream in("/proc/loadavg");
  std::string a, b, c;
  in >> a >> b >> c;
  return a + " " + b + " " + c;
}

// A 1280x800 engine on the headless GL surface, with virtual time and sound; null, once it has
// printed why, when it has no renderer.
inline std::unique_ptr<eng::Engine> headlessEngine(uint32_t seed) {
  eng::Engine::Options o;
  o.width = 1280;
  o.height = 800;
  o.headless = true;
  o.virtualTime = true;
  o.virtualAudio = true;
  o.seed = seed;
  auto engine = std::make_unique<eng::Engine>(o);
  if (!engine->renderer()) {
    std::printf("no renderer: %s\n", engine->window() ? engine->window()->error().c_str() : "no window");
    return nullptr;
  }
  return engine;
}

}  // namespace benchmachine
