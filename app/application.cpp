/*
 * Starts and stops the application around two file-level owners, the sound system and the main
 * object. prepare() can fill the first one early. launch() resets the shared state, sets folders
 * and HTTP defaults, keeps or replaces the sound system, installs the driver hooks and builds the
 * main object last, because that constructor already starts the engine and adds the root.
 * shutdown() takes the main object down first and the sound system last.
 */
#include "app/application.h"

#include <SDL.h>

#include <filesystem>
#include <memory>

#include "app/embeded_assets.h"
#include "app/quorvel1t2nuvak.h"
#include "app/start_point.h"
#include "app/download_manager.h"
#include "app/unit_download.h"
#include "screens/content_screen.h"
#include "engine/engine.h"
#include "engine/sound.h"
#include "platform/files.h"
#include "platform/http.h"
#include "ui/focus.h"
#include "ui/image_loader.h"
#include "ui/navigator.h"

namespace quorvel {

namespace {
std::unique_ptr<eng::SoundSystem> g_sound;
std::unique_ptr<Quorvel1T2Nuvak> g_main;

// Only the exact words count: "true" and "false" write *out and return true, while "True" or "1"
// return false and leave *out as it was. The comma expression assigns first and then yields the
// success flag.
bool parseBool(const std::string& v, bool* out) {
  if (v == "true") return *out = true, true;
  if (v == "false") return *out = false, true;
  return false;
}
}  // namespace

void prepare(const std::string& appDir, bool virtualAudio) {
  // Assets prepared earlier may still be decoding with the old sound system, so they go before the
  // next line replaces it.
  StartPoint::dropPreparedAssets();
  g_sound = std::make_unique<eng::SoundSystem>(virtualAudio, appDir);
  g_sound->preload(StartPoint::MUSIC);
  StartPoint::prepareAssets(appDir, g_sound.get());
}

void launch(const LaunchOptions& o) {
  auto& e = eng::engine();
  StartPoint::resetGlobals();
  ContentScreen::resetGlobals();
  StartPoint::appDir = o.appDir;
  StartPoint::storageDir = o.storageDir;
  ui::ImageLoader::setBaseFolder(o.appDir);
  std::error_code ec;
  // The error_code form reports a failure without throwing, so launch() goes on even if the folder
  // cannot be made.
  if (!o.storageDir.empty()) std::filesystem::create_directories(o.storageDir, ec);
  platform::files::setAppDir(o.appDir);
  platform::files::setStorageDir(o.storageDir);
  platform::httpDefaults().extraCaFile = QUORVEL_EXTRA_CA_FILE;
  setContentServer("");
  // Units that failed to download are remembered for one run only.
  DownloadManager::clearFailed();

  // What prepare() opened and began is kept when it is for this folder and backend.
  if (!g_sound || StartPoint::preparedFolder() != o.appDir || g_sound->isVirtual() != e.options().virtualAudio) {
    StartPoint::dropPreparedAssets();
    // Reset first, so that the old sound system is gone before the new one is constructed;
    // assignment alone would build the new one while the old one still lives.
    g_sound.reset();
    g_sound = std::make_unique<eng::SoundSystem>(e.options().virtualAudio, o.appDir);
  }
  g_sound->setStorageDir(o.storageDir);
  EmbededAssets::registerFonts();

  auto& h = e.hooks();
  h.takeSoundLog = [] { return eng::SoundSystem::current().takeLog(); };
  h.typeText = [](const std::string& t) { ui::Focus::typeText(t); };
  h.key = [](const std::string& k) { ui::Focus::key(k); };
  h.screenId = [] {
    // Gives "none" both when there is no navigator and when the current screen id is empty, so the
    // driver gets a non-empty answer.
    auto& nav = StartPoint::screenNavigator;
    return nav && !nav->currentScreenId().empty() ? nav->currentScreenId() : std::string("none");
  };
  // The result tells the driver whether the name is known and, for the two flags, whether the text
  // parsed: isShowingGames with "yes" returns false and changes nothing.
  h.setGlobal = [](const std::string& name, const std::string& value) {
    if (name == "unitID") return StartPoint::unitID = value, true;
    if (name == "lessonID") return StartPoint::lessonID = value, true;
    if (name == "isShowingGames") return parseBool(value, &StartPoint::isShowingGames);
    if (name == "isFromLessons") return parseBool(value, &StartPoint::isFromLessons);
    return false;
  };
  h.showScreen = [](const std::string& id) {
    auto& nav = StartPoint::screenNavigator;
    if (!nav || !StartPoint::loaded || !nav->hasScreen(id)) return false;
    nav->setTransition(ui::Transition::None, 0);
    nav->showScreen(id);
    return true;
  };
  g_main = std::make_unique<Quorvel1T2Nuvak>();
}

void useContentServer(const std::string& baseUrl, const std::string& caFile) {
  setContentServer(baseUrl);
  platform::httpDefaults().extraCaFile = caFile;
}

void shutdown() {
  g_main.reset();
  if (eng::Engine::exists()) {
    auto& h = eng::engine().hooks();
    // h is a reference, so this replaces the engine's own hooks and drops the lambdas that
    // launch() installed.
    h = eng::DriverHooks{};
    eng::engine().stage().removeChildren(true);
  }
  StartPoint::resetGlobals();
  // The stores decoding with the sound system go before it.
  StartPoint::dropPreparedAssets();
  if (g_sound) g_sound->stopAll();
  g_sound.reset();
}

std::string defaultAppDir() {
  std::string base;
  // SDL hands over a string that the caller must free, or null; base then stays empty and the
  // result is relative to the current directory.
  if (char* p = SDL_GetBasePath()) {
    base = p;
    SDL_free(p);
  }
  // The folder one level up is taken only when it exists and none stands beside the executable.
  // With neither, the result is still base + "app".
  if (!platform::files::isDir(base + "app") && platform::files::isDir(base + "../app")) return base + "../app";
  return base + "app";
}

}  // namespace quorvel
