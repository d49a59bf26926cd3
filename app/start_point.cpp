#include "app/start_point.h"

#include <cmath>

#include "app/embeded_assets.h"
#include "engine/engine.h"
#include "engine/text.h"
#include "engine/window.h"
#include "screens/screens.h"
#include "ui/navigator.h"
#include "ui/progress_bar.h"
#include "ui/theme.h"

namespace quorvel {

std::string StartPoint::unitID;
std::string StartPoint::lessonID;
bool StartPoint::isShowingGames = false;
bool StartPoint::isFromLessons = false;
std::string StartPoint::cdType = "English";
const std::string StartPoint::classy = "primary1";
const std::string StartPoint::term = "term2";
const std::string StartPoint::subject = "english";
const std::string StartPoint::app = "quorvel";
const std::string StartPoint::BUCKET_NAME = QUORVEL_BUCKET_NAME;
const std::vector<std::string> StartPoint::REV1UNITS = {"unit10", "unit11", "unit12", "unit13"};
const std::vector<std::string> StartPoint::REV2UNITS = {"unit14", "unit15", "unit16", "unit17"};
const std::vector<std::string> StartPoint::existingUnits = {"unit10"};
std::shared_ptr<ui::Navigator> StartPoint::screenNavigator;
std::shared_ptr<eng::AssetStore> StartPoint::assets;
eng::SoundPtr StartPoint::sound;
eng::ChannelPtr StartPoint::ch;
bool StartPoint::isSoundPlaying = false;
bool StartPoint::isSoundPaused = false;
std::string StartPoint::appDir;
std::string StartPoint::storageDir;
bool StartPoint::loaded = false;

namespace {

// A store decoding since the application started, and the folder it is for.
std::shared_ptr<eng::AssetStore> g_prepared;
std::string g_preparedDir;

// The queue, in this order: the embedded assets, then the asset folders.
std::shared_ptr<eng::AssetStore> queuedStore(const std::string& dir) {
  auto store = std::make_shared<eng::AssetStore>();
  store->enqueueEmbedded(EmbededAssets::entries());
  store->enqueueFolder(dir + "/data/xmls", eng::AssetStore::FolderKind::Xml);
  store->enqueueFolder(dir + "/data/images", eng::AssetStore::FolderKind::Images);
  store->enqueueFolder(dir + "/data/particles", eng::AssetStore::FolderKind::Particles);
  store->enqueueFolder(dir + "/data/sounds", eng::AssetStore::FolderKind::Sounds);
  return store;
}

}  // namespace

void StartPoint::prepareAssets(const std::string& dir, eng::SoundSystem* sound) {
  g_prepared = queuedStore(dir);
  g_preparedDir = dir;
  g_prepared->startDecoding(sound);
}

const std::string& StartPoint::preparedFolder() { return g_preparedDir; }

void StartPoint::dropPreparedAssets() {
  g_prepared.reset();
  g_preparedDir.clear();
}

void StartPoint::resetGlobals() {
  unitID.clear();
  lessonID.clear();
  isShowingGames = false;
  isFromLessons = false;
  cdType = "English";
  screenNavigator.reset();
  assets.reset();
  sound.reset();
  ch.reset();
  isSoundPlaying = false;
  isSoundPaused = false;
  loaded = false;
}

void StartPoint::playSound() {
  if (!eng::SoundSystem::exists()) return;
  ch = eng::SoundSystem::current().play(sound, 0, eng::SoundSystem::kMaxLoops, 1);
}

void StartPoint::stopSound() {
  // A stop before the music ever started has no channel to stop.
  if (ch) ch->stop();
}

void StartPoint::onAddedToStage() {
  auto& eng = eng::engine();
  // 1. Interactive full screen.
  if (eng.window()) eng.window()->setFullscreen(true);
  // 2. The music, silent until a menu asks for it.
  if (eng::SoundSystem::exists()) sound = eng::SoundSystem::current().loadCached(MUSIC);
  // 3. The stage size, once, in whole pixels.
  const float w = float(eng.stage().stageWidth()), h = float(eng.stage().stageHeight());
  // 4. The theme of the control kit.
  ui::applyTheme(ui::Theme::mobile());
  // 5. The background behind everything.
  auto bg = eng::Quad::make(w, h, 0xF9F2E7);
  bg->setName("background");
  addChild(bg);
  // 6. The navigator with the seven screens.
  screenNavigator = ui::Navigator::make();
  addChild(screenNavigator);
  registerScreens(*screenNavigator);
  // 7. The loading bar, centred.
  bar_ = ui::ProgressBar::make();
  bar_->setName("loadingBar");
  bar_->setRange(0, 1);
  bar_->setValue(0);
  bar_->setTrackSkin(ui::Skin::solid(0x282828));
  bar_->setFillSkin(ui::Skin::solid(0x40C0CB));
  const float barW = w / 4, barH = 10;
  bar_->setBoxSize(barW, barH);
  bar_->setPosition(std::round((w - barW) / 2), std::round((h - barH) / 2));
  addChild(bar_);
  // 8. The loading text below it.
  eng::TextFormat f;
  f.font = "RAVIE Font";
  f.size = std::ceil(h / 40);
  f.color = 0x40C0CB;
  f.italic = true;
  f.hAlign = eng::HAlign::Center;
  loadingText_ = eng::Text::make(barW, h / 20, "", f);
  loadingText_->setName("loadingText");
  loadingText_->setPosition(bar_->x(), bar_->y() + 2 * barH);
  addChild(loadingText_);
  // 9. The asset queue: the embedded assets, then the asset folders (decoding since the start
  // when the application prepared them).
  if (g_prepared && g_preparedDir == appDir) assets = std::move(g_prepared);
  else assets = queuedStore(appDir);
  dropPreparedAssets();
  std::weak_ptr<Node> weak = weak_from_this();
  assets->loadQueue(
      [this, weak](double p) {
        if (auto s = weak.lock(); s && !isDisposed()) onProgress(p);
      },
      [this, weak] {
        if (auto s = weak.lock(); s && !isDisposed()) onLoaded();
      });
}

std::string StartPoint::loadingText(double p) {
  // Rounded up, so any progress shows at least 1 %; the small margin keeps 0.29 at 29.
  return "Loading " + std::to_string(int(std::ceil(p * 100 - 1e-9))) + " %";
}

void StartPoint::onProgress(double p) {
  bar_->setValue(float(p));
  loadingText_->setText(loadingText(p));
}

void StartPoint::onLoaded() {
  // 11. Bar and text go; the home screen slides in from the right.
  loaded = true;
  bar_->removeFromParent(true);
  loadingText_->removeFromParent(true);
  bar_.reset();
  loadingText_.reset();
  screenNavigator->setTransition(ui::Transition::SlideLeft, 1.0);
  screenNavigator->showScreen(HOME_SCREEN);
}

}  // namespace quorvel
