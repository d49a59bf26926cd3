/*
 * Builds the icon's clip once, on first being added to the stage, and uses the clip's name as the
 * lesson to open on a tap.
 */
#include "objects/menus/activity_icon.h"

#include "objects/menus/menu_widgets.h"
#include "objects/player/player_widgets.h"
#include "objects/common/touch_util.h"

namespace quorvel {

std::string ActivityIcon::nameFor(const std::string& sequence) {
  // The cut below would give "activity16" here.
  if (sequence == "activity16000") return "activity10";
  return sequence.size() >= 3 ? sequence.substr(0, sequence.size() - 3) : sequence;
}

void ActivityIcon::onAddedToStage() {
  if (clip_) return;
  clip_ = menuClip(sequence_, 30);
  clip_->setName(nameFor(sequence_));
  // Makes the clip stageH / 3.7 wide, e.g. 200 on a stage 740 high; a clip without width is left
  // unscaled.
  if (clip_->width() > 0) clip_->setScale(stageH() / 3.7f / clip_->width());
  addChild(clip_);
  playWhileTouched(*clip_, true);
  onTap(*clip_, [this] {
    dispatch("removeTweens");
    openLessonPlayer(clip_->name(), false);  // unitID stays "activities"
  });
}

}  // namespace quorvel
