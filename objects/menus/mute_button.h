#pragma once
// The music toggle of the menus, and the background-music rule that every menu follows.
#include <memory>

#include "engine/node.h"

namespace quorvel {

// Two pictures of which one shows: "soundButtonPlayed" (music on) or "soundButtonMuted"
// (music off). Built w/20 square when added to the stage; the owning screen scales it to its
// corner-button size and handles its touches.
class MuteButton : public eng::Container {
 public:
  const char* className() const override { return "MuteButton"; }
  void onAddedToStage() override;
  void showPlay();
  void showMute();
  bool showsMute() const { return muted_; }
  const std::shared_ptr<eng::Image>& playedPicture() const { return played_; }
  const std::shared_ptr<eng::Image>& mutedPicture() const { return mutedPic_; }

 private:
  void apply();
  std::shared_ptr<eng::Image> played_, mutedPic_;
  bool muted_ = false;
};

// The music rule of the home screen and the lessons and activities menus; the state lives
// in StartPoint, so it carries over from one menu to the next.
namespace menuMusic {
// On entry, once the mute button exists: music that is not playing starts, unless the child
// muted it, in which case the button shows so. Music already playing goes on.
void onEntry(MuteButton& button);
// A tap on the mute button: mutes, or starts the music again from its beginning.
void toggle(MuteButton& button);
// Before a menu opens the lesson player or the download screen. The mute choice stays, so
// the next menu starts the music again unless the child muted it.
void stopForPlayer();
}  // namespace menuMusic

}  // namespace quorvel
