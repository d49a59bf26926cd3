#pragma once
// The lesson player: walks the slides of the current lesson, builds each slide's object by the
// type table (video, clip and picture slides among them) into the content area, and hosts the
// titles, the arrows, the side bar of parts and the mascot.
#include <memory>
#include <string>
#include <vector>

#include "app/lesson_content.h"
#include "app/slide_types.h"
#include "engine/node.h"
#include "objects/player/mascot_reaction.h"

namespace eng {
class Text;
}
namespace platform {
class ClipLoader;
}
namespace ui {
class LayoutGroup;
}

namespace quorvel {

class Mascot;
class SlideObject;
class SideLabel;
class VideoSlide;
class PlayPauseButton;
class TheSun;

class ContentScreen : public eng::Container {
 public:
  // The mascot reaction asked for next: "speak", "happy" or "sad" (unset at start).
  static inline std::string& reactType = MascotReaction::reactType;
  static constexpr const char* REACT = MascotReaction::REACT;
  static constexpr const char* STOPSPEAK = MascotReaction::STOPSPEAK;
  static void resetGlobals() { reactType.clear(); }

  const char* className() const override { return "ContentScreen"; }
  void onAddedToStage() override;

  void goForward();
  void goBack();
  void refresh();
  void setTag();
  void showTag();
  void jumpToPart(size_t label);
  void reactMissZelvi();
  void stopSpeak();
  void hideMissZelvi();

  // For tests and the driver.
  size_t tagNum() const { return tagNum_; }
  size_t chNum() const { return chNum_; }
  const std::shared_ptr<SlideObject>& currentSlide() const { return slide_; }
  const std::shared_ptr<eng::Container>& dataShow() const { return dataShow_; }

  static std::string unitTitle(const std::string& unitId);
  static std::string lessonTitle(const std::string& unitId, const std::string& lessonId);

 protected:
  void onDispose() override;

 private:
  bool gamesMode() const { return games_; }
  void buildLesson();  // after the intro in lesson mode, at once in games mode
  void buildSideBar();
  void buildControls();
  void showFirstSlide();
  void updateLabels();
  void updateArrows();
  void teardownGame();
  // The game teardown, then the current slide removed and disposed.
  void dropSlide();
  // The current slide's video, when its row places a video.
  VideoSlide* currentVideo() const;
  void onPlayPauseTap();
  void leave(const char* screenId);

  float w_ = 0, h_ = 0, showWidth_ = 0;
  bool games_ = false, built_ = false;
  XmlDoc doc_;
  std::unique_ptr<LessonContent> content_;
  size_t tagNum_ = 0, chNum_ = 0;
  std::string type_, slideText_;
  uint64_t slideSerial_ = 0;

  std::shared_ptr<eng::Image> bg0_, bg_;
  std::shared_ptr<TheSun> sun_;
  std::shared_ptr<eng::Container> dataShow_;
  std::shared_ptr<SlideObject> slide_;
  const SlideType* slideRow_ = nullptr;
  std::shared_ptr<platform::ClipLoader> introClip_;
  bool left_ = false;  // home or back-to-lessons was tapped: nothing acts any more

  std::shared_ptr<ui::LayoutGroup> sideBar_;
  std::vector<std::shared_ptr<SideLabel>> labels_;
  std::shared_ptr<eng::Image> exit_, home_, backToLessons_, back_, refresh_, forward_, logo_;
  std::shared_ptr<PlayPauseButton> playPause_;
  std::shared_ptr<ui::LayoutGroup> bottomRow_;
  std::shared_ptr<eng::Text> unitTitle_, lessonTitle_;
  std::shared_ptr<Mascot> mascot_;
};

}  // namespace quorvel
