/*
 * Shows one of two overlaid pictures and keeps the music in step with two StartPoint flags:
 * isSoundPaused holds the child's mute choice, isSoundPlaying whether the music has been started.
 * The flags outlive any single button, so they decide and the button only displays.
 */
#include "objects/menus/mute_button.h"

#include "app/start_point.h"
#include "objects/player/player_widgets.h"

namespace quorvel {

void MuteButton::onAddedToStage() {
  if (played_) return;
  const float side = stageW() / 20;
  played_ = namedStoreImage("soundButtonPlayed");
  mutedPic_ = namedStoreImage("soundButtonMuted");
  for (auto& p : {played_, mutedPic_}) {
    p->setWidth(side);
    p->setHeight(side);
    addChild(p);
  }
  apply();
}

void MuteButton::showPlay() {
  muted_ = false;
  apply();
}

void MuteButton::showMute() {
  muted_ = true;
  apply();
}

void MuteButton::apply() {
  if (!played_) return;  // not built yet: the choice is shown when it is
  played_->setVisible(!muted_);
  mutedPic_->setVisible(muted_);
}

namespace menuMusic {

void onEntry(MuteButton& button) {
  if (StartPoint::isSoundPlaying) return;
  if (!StartPoint::isSoundPaused) {
    StartPoint::playSound();
    StartPoint::isSoundPlaying = true;
  } else {
    // A new button starts with the playing picture, so a mute chosen on an earlier menu has to be
    // shown on it here.
    button.showMute();
  }
}

void toggle(MuteButton& button) {
  if (!StartPoint::isSoundPaused) {
    button.showMute();
    StartPoint::isSoundPaused = true;
    StartPoint::isSoundPlaying = false;
    StartPoint::stopSound();
  } else {
    button.showPlay();
    StartPoint::isSoundPaused = false;
    StartPoint::isSoundPlaying = true;
    StartPoint::playSound();
  }
}

void stopForPlayer() {
  StartPoint::stopSound();
  // isSoundPaused is left alone: if it is false, the next onEntry finds both flags false and calls
  // playSound.
  StartPoint::isSoundPlaying = false;
}

}  // namespace menuMusic

}  // namespace quorvel
