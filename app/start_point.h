#pragma once
// StartPoint: the root object and, through its class-wide members, the global state of the run.
#include <memory>
#include <string>
#include <vector>

#include "engine/assets.h"
#include "engine/node.h"
#include "engine/sound.h"

namespace ui {
class Navigator;
class ProgressBar;
}
namespace eng {
class Text;
}

namespace quorvel {

class StartPoint : public eng::Container {
 public:
  const char* className() const override { return "StartPoint"; }

  // Current unit and lesson, menu flags.
  static std::string unitID;
  static std::string lessonID;
  static bool isShowingGames;
  static bool isFromLessons;
  static std::string cdType;
  // Course constants: the path segments of every content-server address.
  static const std::string classy, term, subject, app;
  static const std::string BUCKET_NAME;
  static const std::vector<std::string> REV1UNITS, REV2UNITS;
  static const std::vector<std::string> existingUnits;

  static std::shared_ptr<ui::Navigator> screenNavigator;
  static std::shared_ptr<eng::AssetStore> assets;
  // The background music and its channel.
  static eng::SoundPtr sound;
  static eng::ChannelPtr ch;
  static bool isSoundPlaying;
  static bool isSoundPaused;

  // Screen ids.
  static constexpr const char* HOME_SCREEN = "HomeScreen";
  static constexpr const char* LESSONS_SCREEN = "LessonsScreen";
  static constexpr const char* CONTENT_SCREEN = "ContentScreen";
  static constexpr const char* DOWNLOAD_SCREEN = "DownloadScreen";
  static constexpr const char* DICTIONARY_SCREEN = "DictionaryScreen";
  static constexpr const char* ACTIVITY_SCREEN = "ActivityScreen";
  static constexpr const char* DEMO_SCREEN = "DemoScreen";
  // Font names.
  static constexpr const char* JF_FONT = "JF Font";
  static constexpr const char* COMIC_SANS_FONT = "Sans Font";
  static constexpr const char* LEMON_FONT = "Lemon Font";
  static constexpr const char* URW_FONT = "URW Font";

  // The music from its beginning on a new channel, loop count 2147483647.
  static void playSound();
  // Stops the music's channel (nothing when none was ever started).
  static void stopSound();

  // The folders of this run: relative media paths resolve against appDir.
  static std::string appDir, storageDir;
  static std::string appPath(const std::string& relative) { return appDir + "/" + relative; }

  // Back to the initial values (tests run several applications in one process).
  static void resetGlobals();
  // The loading text for a progress p from 0 to 1 (rounded up to a whole percentage).
  static std::string loadingText(double p);
  // True once the asset queue has completed.
  static bool loaded;
  // Starts decoding the asset queue of an application folder on worker threads at once,
  // before the window, GL and sound are set up; the loading below takes that store over when
  // it is for the same folder.
  // Sounds decode with `sound` at once when given (it must outlive the store).
  static void prepareAssets(const std::string& appDir, eng::SoundSystem* sound = nullptr);
  // Stops and forgets a store prepareAssets() began that no root has taken over.
  static void dropPreparedAssets();
  // The folder of that store (empty: none).
  static const std::string& preparedFolder();
  // The background music.
  static constexpr const char* MUSIC = "media/sounds/soundBG.mp3";

  void onAddedToStage() override;

 private:
  void onProgress(double p);
  void onLoaded();
  std::shared_ptr<ui::ProgressBar> bar_;
  std::shared_ptr<eng::Text> loadingText_;
};

}  // namespace quorvel
