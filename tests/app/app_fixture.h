#pragma once
// Runs the real application in-process on a headless engine, on virtual time, the way the
// driver does: before each frame every asynchronous job is waited for.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/application.h"
#include "app/start_point.h"
#include "engine/engine.h"
#include "engine/sound.h"

namespace quorvel::apptest {

inline std::string builtAppDir() { return std::string(QUORVEL_OUT_DIR) + "/app"; }

class AppRun {
 public:
  explicit AppRun(int w = 1280, int h = 800, uint32_t seed = 1, bool launchApp = true,
                  std::string appDir = builtAppDir()) {
    eng::Engine::Options o;
    o.width = w;
    o.height = h;
    o.headless = true;
    o.virtualTime = true;
    o.virtualAudio = true;
    o.seed = seed;
    engine_ = std::make_unique<eng::Engine>(o);
    storage_ = std::filesystem::temp_directory_path() /
               ("quorvel-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++));
    std::filesystem::create_directories(storage_);
    if (launchApp) launch({appDir, storage_.string(), true});
  }
  ~AppRun() {
    shutdown();
    engine_.reset();
    std::error_code ec;
    std::filesystem::remove_all(storage_, ec);
  }
  eng::Engine& engine() { return *engine_; }
  const std::filesystem::path& storage() const { return storage_; }

  void settle() { engine_->drainUntilIdle(); }
  // Frames of 1/24 s.
  void frames(int n) {
    for (int i = 0; i < n; i++) {
      settle();
      engine_->tickTimers(1.0 / 24);
      engine_->tickFrame(1.0 / 24);
    }
  }
  void wait(double seconds) { frames(int(seconds * 24 + 0.5)); }
  // Runs until the home screen is shown and its transition has ended.
  void untilLoaded() {
    for (int i = 0; i < 24 * 30 && !StartPoint::loaded; i++) frames(1);
    wait(1.1);
  }
  std::vector<std::string> sounds() { return eng::SoundSystem::current().takeLog(); }

 private:
  static int& counter() {
    static int c = 0;
    return c;
  }
  std::unique_ptr<eng::Engine> engine_;
  std::filesystem::path storage_;
};

// An application folder with its own lesson content file; the rest of the built course is
// linked in (media folders as named, so a test can leave one out).
class FixtureApp {
 public:
  FixtureApp(const std::string& xml, std::vector<std::string> mediaFolders = {"images", "sounds", "videos", "swfs"}) {
    namespace fs = std::filesystem;
    dir_ = fs::temp_directory_path() / ("quorvel-fixture-" + std::to_string(::getpid()) + "-" + std::to_string(n()++));
    fs::create_directories(dir_ / "data/xmls");
    fs::create_directories(dir_ / "media");
    fs::path built = builtAppDir();
    for (const char* d : {"images", "particles", "sounds"}) fs::create_directory_symlink(built / "data" / d, dir_ / "data" / d);
    for (auto& m : mediaFolders) fs::create_directory_symlink(built / "media" / m, dir_ / "media" / m);
    std::ofstream(dir_ / "data/xmls/quorvel1.xml") << xml;
  }
  ~FixtureApp() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  std::string path() const { return dir_.string(); }

 private:
  static int& n() {
    static int c = 0;
    return c;
  }
  std::filesystem::path dir_;
};

}  // namespace quorvel::apptest
