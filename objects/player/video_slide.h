#pragma once
// A video slide ("vid"): the video player in the content area, 0.8 w by (h - h / 5), playing
// as soon as it can. It rests 0.2 s before its end on that picture; the player's play/pause
// button follows it. The video's sound runs outside the scene graph, so the video also rests
// while the application is deactivated and goes on when it is activated again.
#include <memory>

#include "objects/player/slide_object.h"

namespace ui {
class VideoPlayer;
}

namespace quorvel {

class PlayPauseButton;

class VideoSlide : public SlideObject {
 public:
  using SlideObject::SlideObject;
  const char* className() const override { return "VideoSlide"; }

  // The button that shows what a tap does: `pause` while the video plays, `play` when it rests.
  void attachButton(const std::shared_ptr<PlayPauseButton>& button);
  // A tap on the button: pauses a playing video, else plays it (from the start once it rests
  // in its last fraction of a second).
  void togglePlay();
  // Pauses the video on its picture (the player is being left).
  void rest();

  const std::shared_ptr<ui::VideoPlayer>& video() const { return video_; }

 protected:
  void onStageReady() override;
  void onDispose() override;

 private:
  void showPlayButton(bool play);
  void suspend();
  void resume();

  std::shared_ptr<ui::VideoPlayer> video_;
  std::weak_ptr<PlayPauseButton> button_;
  bool suspended_ = false;
  eng::ListenerId deactivateId_ = 0, activateId_ = 0;
};

}  // namespace quorvel
