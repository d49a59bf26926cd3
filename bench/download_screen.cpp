// The download screen end to end, on real time: the application (headless, drawing every
// frame) fetches a unit's ~100 MB archive of videos from a loopback HTTPS server and unpacks it
// into its storage folder, while its UI thread runs at 24 fps. Prints the download and unpack
// times and throughputs, and per phase the worst interval between frames and the frames that
// started more than 50 ms after the previous one (goal: none), and the cost of the frame that
// records the unit and builds the lessons menu.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "app/application.h"
#include "app/start_point.h"
#include "bench/video_like_data.h"
#include "engine/engine.h"
#include "screens/download_screen.h"
#include "tests/engine/net_test_server.h"
#include "ui/navigator.h"

namespace fs = std::filesystem;
using benchdata::Clock;
using benchdata::seconds;
using benchdata::writeVideo;

namespace {

struct PhaseStats {
  const char* name = "";
  double start = -1, end = -1;
  std::vector<double> intervals, work;  // ms
  void print(double mb) const {
    double worst = intervals.empty() ? 0 : *std::max_element(intervals.begin(), intervals.end());
    double worstWork = work.empty() ? 0 : *std::max_element(work.begin(), work.end());
    size_t over = size_t(std::count_if(intervals.begin(), intervals.end(), [](double v) { return v > 50; }));
    double t = end - start;
    std::printf("%-11s %.2f s (%.0f MB/s), %zu frames, worst frame interval %.1f ms, worst frame work %.1f ms, %zu over 50 ms (goal: 0)\n",
                name, t, t > 0 ? mb / t : 0, intervals.size(), worst, worstWork, over);
  }
};

}  // namespace

int main() {
  nettest::ScratchDir work("download-bench");
  const std::string root = work / "root", src = work / "src", storage = work / "storage";
  const std::string unitDir = root + "/english/quorvel/primary1/term2/unitbench";
  fs::create_directories(unitDir);
  fs::create_directories(src);
  uint64_t bytes = 0;
  for (int i = 0; i < 24; ++i) {
    size_t size = (1 + (i * 5) % 7) * (1u << 20) + size_t(i) * 4096;
    writeVideo(src + "/lesson" + std::to_string(i) + ".mp4", size, uint32_t(i + 1));
    bytes += size;
  }
  if (std::system(("cd '" + src + "' && zip -q -r '" + unitDir + "/videos.zip' .").c_str()) != 0) {
    std::printf("zip is needed for this benchmark\n");
    return 1;
  }
  std::ofstream(unitDir + "/test.png") << "png";
  const double archiveMb = double(fs::file_size(unitDir + "/videos.zip")) / (1 << 20), mb = double(bytes) / (1 << 20);
  std::printf("archive: 24 videos, %.1f MB unpacked, %.1f MB deflated\n", mb, archiveMb);

  nettest::makeCa(work / "ca", "Quorvel bench CA");
  nettest::TestServer server(root, work / "ca");

  eng::Engine::Options o;
  o.headless = true;
  o.virtualAudio = true;
  eng::Engine engine(o);
  quorvel::launch({QUORVEL_OUT_DIR "/app", storage, true});
  quorvel::useContentServer(server.base(), work / "ca/ca.pem");
  const auto frameTime = std::chrono::microseconds(41667);
  for (int i = 0; i < 24 * 60 && !quorvel::StartPoint::loaded; i++) {
    engine.frame(1.0 / 24);
    std::this_thread::sleep_for(frameTime);
  }
  if (!quorvel::StartPoint::loaded) {
    std::printf("the application did not load\n");
    return 1;
  }
  // Through the lessons menu, which adds the unit's row and asks the server first.
  quorvel::StartPoint::unitID = "unitbench";
  engine.hooks().showScreen(quorvel::StartPoint::LESSONS_SCREEN);
  auto& nav = *quorvel::StartPoint::screenNavigator;
  for (int i = 0; i < 24 * 30 && nav.currentScreenId() != quorvel::StartPoint::DOWNLOAD_SCREEN; i++) {
    engine.frame(1.0 / 24);
    std::this_thread::sleep_for(frameTime);
  }
  auto screen = std::dynamic_pointer_cast<quorvel::DownloadScreen>(nav.activeScreen());
  if (!screen) {
    std::printf("the lessons menu did not open the download screen\n");
    return 1;
  }

  using Phase = quorvel::DownloadScreen::Phase;
  PhaseStats down, unpack;
  down.name = "download";
  unpack.name = "unpacking";
  auto t0 = Clock::now(), last = t0, next = t0 + frameTime;
  Phase phase = screen->phase();
  double completionMs = 0;
  down.start = 0;
  while (phase == Phase::Downloading || phase == Phase::Unpacking) {
    std::this_thread::sleep_until(next);
    auto now = Clock::now();
    next += frameTime;
    PhaseStats& s = phase == Phase::Downloading ? down : unpack;
    s.intervals.push_back(seconds(last, now) * 1000);
    last = now;
    engine.frame(1.0 / 24);
    const double workMs = seconds(now, Clock::now()) * 1000;
    Phase p = screen->phase();
    // The frame that records the unit and builds the lessons menu is counted apart.
    if (p == phase) s.work.push_back(workMs);
    else if (p != Phase::Unpacking) completionMs = workMs;
    double t = seconds(t0, Clock::now());
    if (p != phase && phase == Phase::Downloading) {
      down.end = t;
      unpack.start = t;
    }
    if (p != Phase::Downloading && p != Phase::Unpacking) unpack.end = t;
    phase = p;
    if (seconds(t0, now) > 600) break;
  }
  std::printf("result: %s\n", phase == Phase::Done ? "unit downloaded and recorded" : "FAILED");
  down.print(archiveMb);
  unpack.print(mb);
  std::printf("completion frame (the record, the lessons menu built and shown): %.1f ms\n", completionMs);
  quorvel::shutdown();
  return phase == Phase::Done ? 0 : 1;
}
