// Start-up to the home screen, against the floor of reading and decoding the same assets on one
// thread and on the asset store's threads (8). Every start is a fresh process, timed from just
// before it is spawned:
// - the driver (headless GL surface, virtual time), with a script that runs frames until the
//   home screen's background is on the stage;
// - the product's own start (this program again, in child mode: what main() does, on an SDL
//   window of SDL's offscreen video driver, real time at 24 fps), and for comparison the same
//   with decoding started only when the root loads, after the window, GL and sound;
// - the window floor: the same window, GL and an empty stage's first frame, nothing else.
// Prints the median of several starts of each next to the two floors, the ratios, and the
// machine's load average (the machine may be shared).
#include <SDL.h>
#include <epoxy/gl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "app/application.h"
#include "app/embeded_assets.h"
#include "app/start_point.h"
#include "bench/asset_floor.h"
#include "bench/machine.h"
#include "engine/engine.h"
#include "engine/sound.h"
#include "engine/window.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

using benchmachine::loadAverage;
double nowMs() { return benchmachine::clockMs(CLOCK_MONOTONIC); }

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// The product's engine on a window of SDL's offscreen video driver; a child with none says so
// and ends.
std::unique_ptr<eng::Engine> windowedEngine() {
  eng::Engine::Options o;
  o.headless = false;
  auto engine = std::make_unique<eng::Engine>(o);
  if (!engine->window() || !engine->window()->ok() || !engine->renderer()) {
    std::printf("no window\n");
    std::fflush(stdout);
    _exit(1);
  }
  return engine;
}

// Child mode: the product's start, as main() does it; prints the milliseconds since `spawned`
// at which main() was reached, the engine (window, GL) stood, the home screen was shown, and its first frame drawn.
// With `late`, decoding starts only when the root loads (after the window, GL and sound), for
// comparison.
int productChild(double spawned, bool late) {
  const double mainAt = nowMs() - spawned;  // the loading of the program and its libraries
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  const std::string appDir = QUORVEL_OUT_DIR "/app";
  if (!late) quorvel::prepare(appDir);
  auto owned = windowedEngine();
  eng::Engine& engine = *owned;
  const double engineAt = nowMs() - spawned;
  std::string storage = (fs::temp_directory_path() / ("quorvel-startup-" + std::to_string(::getpid()))).string();
  quorvel::launch({appDir, storage, false});
  const auto frameTime = std::chrono::duration<double>(1.0 / 24.0);
  auto last = std::chrono::steady_clock::now();
  double homeAt = -1, drawnAt = -1;
  for (int i = 0; i < 24 * 20 && drawnAt < 0; i++) {
    auto now = std::chrono::steady_clock::now();
    double dt = std::chrono::duration<double>(now - last).count();
    last = now;
    engine.frame(std::min(dt, 0.25));
    // Shown during this frame's posts, or before: this frame drew it.
    if (quorvel::StartPoint::loaded) {
      homeAt = nowMs() - spawned;
      glFinish();
      drawnAt = nowMs() - spawned;
    }
    std::this_thread::sleep_until(now + frameTime);
  }
  std::error_code ec;
  fs::remove_all(storage, ec);
  std::printf("main=%.1f engine=%.1f home=%.1f drawn=%.1f\n", mainAt, engineAt, homeAt, drawnAt);
  std::fflush(stdout);
  _exit(0);  // no teardown: only the start counts
}

// Child mode: the window floor, what every start pays before any asset matters: the program
// and its libraries, the window and GL, and the first frame of an empty stage on the screen.
int windowChild(double spawned) {
  auto engine = windowedEngine();
  engine->frame(0);
  glFinish();
  std::printf("drawn=%.1f\n", nowMs() - spawned);
  std::fflush(stdout);
  _exit(0);
}

// Spawns argv with extra environment entries and stdin from `input` (and, when asked, the
// spawn time on the command line); returns the milliseconds from the spawn to the first output
// that contains `marker` (negative when none), and the whole output.
double spawnUntil(std::vector<std::string> argv, const std::vector<std::string>& env, const std::string& input,
                  const std::string& marker, bool tellSpawnTime, std::string* output) {
  int in[2], out[2];
  if (pipe(in) != 0 || pipe(out) != 0) return -1;
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, in[0], 0);
  posix_spawn_file_actions_adddup2(&fa, out[1], 1);
  posix_spawn_file_actions_addclose(&fa, in[1]);
  posix_spawn_file_actions_addclose(&fa, out[0]);
  std::vector<std::string> envs;
  for (char** e = environ; *e; e++) envs.push_back(*e);
  for (const auto& e : env) envs.push_back(e);
  std::vector<char*> args, envp;
  const double t0 = nowMs();
  if (tellSpawnTime) {
    argv.push_back("--spawned");
    argv.push_back(std::to_string(t0));
  }
  for (auto& a : argv) args.push_back(a.data());
  args.push_back(nullptr);
  for (auto& e : envs) envp.push_back(e.data());
  envp.push_back(nullptr);
  pid_t pid = 0;
  int rc = posix_spawn(&pid, args[0], &fa, nullptr, args.data(), envp.data());
  posix_spawn_file_actions_destroy(&fa);
  close(in[0]);
  close(out[1]);
  if (rc != 0) {
    close(in[1]);
    close(out[0]);
    return -1;
  }
  if (!input.empty()) (void)!write(in[1], input.data(), input.size());
  close(in[1]);
  double at = -1;
  std::string buf;
  char chunk[4096];
  for (ssize_t n; (n = read(out[0], chunk, sizeof chunk)) > 0;) {
    buf.append(chunk, size_t(n));
    if (at < 0 && buf.find(marker) != std::string::npos) at = nowMs() - t0;
  }
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  if (output) *output = buf;
  return at;
}

double field(const std::string& text, const std::string& name) {
  size_t p = text.find(name + "=");
  return p == std::string::npos ? -1 : std::atof(text.c_str() + p + name.size() + 1);
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i + 2 < argc; i++)
    if (std::string(argv[i]).starts_with("--child") && std::string(argv[i + 1]) == "--spawned") {
      if (std::string(argv[i]) == "--child-window") return windowChild(std::atof(argv[i + 2]));
      return productChild(std::atof(argv[i + 2]), std::string(argv[i]) == "--child-late");
    }

  const std::string appDir = QUORVEL_OUT_DIR "/app";
  // The driver of this build tree (the benchmark lies in its bench/ folder).
  const std::string self = fs::read_symlink("/proc/self/exe").string();
  const std::string drive = (fs::path(self).parent_path().parent_path() / "quorvel-drive").string();
  if (!fs::exists(appDir + "/data/images") || !fs::exists(drive)) {
    std::printf("startup: needs the built course (%s) and the driver (%s)\n", appDir.c_str(), drive.c_str());
    return 1;
  }
  std::printf("startup: to the home screen, fresh processes; load average before: %s\n", loadAverage().c_str());

  // The floors, on a warm file cache (as the starts below have it).
  std::vector<double> one, eight;
  size_t decoded = 0;
  {
    eng::Engine::Options o;
    o.withGraphics = false;
    o.virtualAudio = true;
    eng::Engine engine(o);
    eng::SoundSystem sys(true, appDir);
    auto entries = quorvel::EmbededAssets::entries();
    auto work = benchfloor::floorWork(entries, appDir, sys);
    benchfloor::floorMs(work, 1);
    for (int r = 0; r < 5; r++) {
      one.push_back(benchfloor::floorMs(work, 1, &decoded));
      eight.push_back(benchfloor::floorMs(work, benchfloor::storeThreads()));
    }
  }
  const double f1 = median(one), f8 = median(eight);
  std::printf("  floor, read + decode of %zu assets: 1 thread %.1f ms, %u threads %.1f ms\n", decoded, f1,
              benchfloor::storeThreads(), f8);

  const int runs = 7;
  std::vector<double> driverHome, productMain, productEngine, productHome, productDrawn, lateHome, windowDrawn;
  const std::string script = "until texture=homeBG 10\nscreen\n";
  for (int r = 0; r < runs; r++) {
    std::string out;
    double at = spawnUntil({drive, "--script", "-"}, {"SDL_AUDIODRIVER=dummy"}, script, "HomeScreen", false, &out);
    if (at >= 0) driverHome.push_back(at);
    spawnUntil({self, "--child"}, {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"}, "", "\n", true, &out);
    if (field(out, "drawn") >= 0) {
      productMain.push_back(field(out, "main"));
      productEngine.push_back(field(out, "engine"));
      productHome.push_back(field(out, "home"));
      productDrawn.push_back(field(out, "drawn"));
    } else if (r == 0) {
      std::printf("  product start failed: %s", out.c_str());
    }
    spawnUntil({self, "--child-late"}, {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"}, "", "\n", true, &out);
    if (field(out, "home") >= 0) lateHome.push_back(field(out, "home"));
    spawnUntil({self, "--child-window"}, {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy"}, "", "\n", true, &out);
    if (field(out, "drawn") >= 0) windowDrawn.push_back(field(out, "drawn"));
  }
  auto report = [&](const char* what, const std::vector<double>& v) {
    if (v.empty()) {
      std::printf("  %-46s  (no run)\n", what);
      return;
    }
    double m = median(v);
    std::printf("  %-46s %7.1f ms  %.2fx the 1-thread floor, %.2fx the %u-thread floor\n", what, m, m / f1, m / f8,
                benchfloor::storeThreads());
  };
  std::printf("  medians of %d starts:\n", runs);
  report("driver: spawn to home screen on the stage", driverHome);
  if (!productMain.empty()) std::printf("  %-46s %7.1f ms\n", "product: spawn to main() (loading the libraries)", median(productMain));
  if (!productEngine.empty()) std::printf("  %-46s %7.1f ms\n", "product: spawn to window + GL ready", median(productEngine));
  report("product: spawn to home screen shown", productHome);
  report("product: spawn to home screen's first frame", productDrawn);
  report("product, decoding only once the root loads", lateHome);
  std::printf("  goal: home screen at most 1.2x the %u-thread floor\n", benchfloor::storeThreads());
  if (!windowDrawn.empty() && !productDrawn.empty()) {
    // Decoding runs beside the window's set-up: the start cannot beat the longer of the two.
    const double fw = median(windowDrawn), floor = std::max(f8, fw);
    std::printf("  window floor: spawn to an empty stage's first frame on the screen %.1f ms\n", fw);
    std::printf("  home screen's first frame against the larger of the two floors (%.1f ms): %.2fx\n", floor,
                median(productDrawn) / floor);
  }
  std::printf("  load average after: %s\n", loadAverage().c_str());
  return 0;
}
