#pragma once
// Helpers shared by the benchmarks that unpack archives of videos.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

namespace benchdata {

using Clock = std::chrono::steady_clock;

inline double seconds(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double>(b - a).count();
}

// Video-like bytes: mostly noise (compressed frames) with runs of low-entropy data (headers,
// padding, near-static frames), so deflate gains a little but not much, as with real videos.
inline void writeVideo(const std::filesystem::path& p, size_t size, uint32_t seed) {
  std::mt19937_64 rng(seed);
  std::vector<uint64_t> buf(size / 8);
  for (size_t i = 0; i < buf.size(); ++i) {
    bool lowEntropy = ((i / 4096) % 5) == 0;
    buf[i] = lowEntropy ? (rng() & 0x0101010101010101ull) : rng();
  }
  std::ofstream(p, std::ios::binary)
      .write(reinterpret_cast<const char*>(buf.data()), static_cast<std::streamsize>(buf.size() * 8));
}

}  // namespace benchdata
