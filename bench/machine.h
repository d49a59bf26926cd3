#pragma once
// What the benchmarks say of the machine they run on, which may be shared: its load, and the
// clocks they read.
#include <time.h>

#include <fstream>
#include <string>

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

}  // namespace benchmachine
