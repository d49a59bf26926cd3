#pragma once
// Starting the application on an engine that already exists: the product's main and the
// headless driver share this code, so the driver runs the real application.
#include <string>

namespace quorvel {

// The title of the product's window.
inline constexpr const char* WINDOW_TITLE = "Quorvel";

struct LaunchOptions {
  std::string appDir;      // the application folder (data/, media/)
  std::string storageDir;  // the per-user storage folder (downloads)
  bool driver = false;     // running under the headless driver
};

// First thing at start, before the engine exists: opens the sound system (virtual for the
// driver and tests) and starts decoding the assets of the application folder and the music,
// so that this runs while the window and GL are set up. launch() takes them over when it is
// for the same folder and backend.
void prepare(const std::string& appDir, bool virtualAudio = false);
// Builds the application root on the engine's stage.
void launch(const LaunchOptions& o);
// After launch(), under the driver and in tests: fetch units from another content server (a
// loopback one of their own), trusted through the CA file given. launch() goes back to the
// build's settings (QUORVEL_BUCKET_NAME, QUORVEL_EXTRA_CA_FILE).
void useContentServer(const std::string& baseUrl, const std::string& caFile);
// Tears the application down (before the engine goes).
void shutdown();
// The application folder of this executable: the folder "app" beside it, or, for a binary in a
// build tree (build/asan, build/release), the shared build/app one level up.
std::string defaultAppDir();

}  // namespace quorvel
