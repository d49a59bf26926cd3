// Unpacking a unit's archive: ~100 MB of synthetic video files, through the platform's unpacker
// against `unzip -o -q` of the same archive into a folder on the same disk (goal: at least 0.9x
// its throughput), for a deflated archive (as `zip` makes it) and a stored one. Then the same
// archive unpacked on the worker thread while a simulated UI thread runs at 24 fps: every frame
// should start within 50 ms of the previous one.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "bench/video_like_data.h"
#include "engine/engine.h"
#include "platform/unzip.h"

namespace fs = std::filesystem;
using benchdata::Clock;
using benchdata::seconds;
using benchdata::writeVideo;

namespace {

int run(const std::string& cmd) { return std::system(cmd.c_str()); }

double timeUnzipTool(const fs::path& zip, const fs::path& out) {
  fs::remove_all(out);
  fs::create_directories(out);
  auto t0 = Clock::now();
  if (run("unzip -o -q '" + zip.string() + "' -d '" + out.string() + "'") != 0) return -1;
  return seconds(t0, Clock::now());
}

double timeOurs(const fs::path& zip, const fs::path& out) {
  fs::remove_all(out);
  fs::create_directories(out);
  auto t0 = Clock::now();
  auto r = platform::unzipTo(zip.string(), out.string());
  double t = seconds(t0, Clock::now());
  if (!r.ok) {
    std::printf("unpack failed: %s\n", r.error.c_str());
    return -1;
  }
  return t;
}

void compare(const char* label, const fs::path& zip, const fs::path& work, uint64_t bytes) {
  const int rounds = 5;
  std::vector<double> tool, ours;
  for (int i = 0; i < rounds; ++i) {  // interleaved, so both see the same cache and disk state
    tool.push_back(timeUnzipTool(zip, work / "out-unzip"));
    ours.push_back(timeOurs(zip, work / "out-ours"));
  }
  std::sort(tool.begin(), tool.end());
  std::sort(ours.begin(), ours.end());
  double mb = static_cast<double>(bytes) / (1 << 20);
  double tMed = tool[rounds / 2], oMed = ours[rounds / 2];
  std::printf("%-9s archive %.1f MB: unzip -o -q median %.3f s (%.0f MB/s), ours median %.3f s (%.0f MB/s), best %.3f vs %.3f s\n",
              label, static_cast<double>(fs::file_size(zip)) / (1 << 20), tMed, mb / tMed, oMed, mb / oMed, tool[0], ours[0]);
  std::printf("%-9s throughput ratio ours/unzip: %.2fx (goal >= 0.90x)\n", label, tMed / oMed);
  bool same = run("diff -rq '" + (work / "src").string() + "' '" + (work / "out-ours").string() + "' > /dev/null") == 0;
  std::printf("%-9s unpacked files identical to the originals: %s\n", label, same ? "yes" : "NO");
}

void uiWhileUnpacking(const fs::path& zip, const fs::path& out) {
  fs::remove_all(out);
  eng::Engine::Options o;
  o.withGraphics = false;
  o.virtualAudio = true;
  eng::Engine engine(o);
  size_t entries = 0;
  bool done = false, ok = false;
  auto t0 = Clock::now();
  auto job = platform::unzipAsync(
      zip.string(), out.string(), [&](const platform::UnzipEntryDone& e) { entries = e.written; },
      [&](const platform::UnzipResult& r) {
        done = true;
        ok = r.ok;
      });
  const auto frame = std::chrono::microseconds(41667);
  std::vector<double> intervals;
  auto last = Clock::now(), next = last + frame;
  while (!done) {
    std::this_thread::sleep_until(next);
    auto now = Clock::now();
    intervals.push_back(seconds(last, now) * 1000);
    last = now;
    next += frame;
    engine.advance(1.0 / 24);
    // A frame's own work on the UI thread: ~5 ms of drawing.
    auto busyUntil = Clock::now() + std::chrono::milliseconds(5);
    volatile uint64_t x = 0;
    while (Clock::now() < busyUntil) x = x + 1;
  }
  double total = seconds(t0, Clock::now());
  double worst = intervals.empty() ? 0 : *std::max_element(intervals.begin(), intervals.end());
  size_t over = static_cast<size_t>(std::count_if(intervals.begin(), intervals.end(), [](double v) { return v > 50; }));
  std::printf("UI thread while unpacking: %s, %zu entries in %.2f s, %zu frames, worst frame interval %.1f ms, %zu over 50 ms (goal: 0)\n",
              ok ? "ok" : "FAILED", entries, total, intervals.size(), worst, over);
}

}  // namespace

int main() {
  if (run("command -v unzip > /dev/null && command -v zip > /dev/null") != 0) {
    std::printf("zip and unzip are needed for this benchmark\n");
    return 1;
  }
  fs::path work = fs::temp_directory_path() / ("quorvel-unzip-bench-" + std::to_string(::getpid()));
  fs::create_directories(work / "src");
  // A unit's videos: 24 files, from 1 to 7 MB, ~100 MB in all.
  uint64_t bytes = 0;
  for (int i = 0; i < 24; ++i) {
    size_t size = (1 + (i * 5) % 7) * (1u << 20) + static_cast<size_t>(i) * 4096;
    writeVideo(work / "src" / ("lesson" + std::to_string(i) + ".mp4"), size, static_cast<uint32_t>(i + 1));
    bytes += size;
  }
  std::printf("synthetic videos: 24 files, %.1f MB\n", static_cast<double>(bytes) / (1 << 20));
  run("cd '" + (work / "src").string() + "' && zip -q -r ../deflated.zip . && zip -q -0 -r ../stored.zip .");

  compare("deflated", work / "deflated.zip", work, bytes);
  compare("stored", work / "stored.zip", work, bytes);
  for (int i = 0; i < 3; ++i) uiWhileUnpacking(work / "deflated.zip", work / "out-ui");

  std::error_code ec;
  fs::remove_all(work, ec);
  return 0;
}
