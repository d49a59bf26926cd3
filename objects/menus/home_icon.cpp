/*
 * Derives a name from the texture, shows the texture at the requested height and lets the name
 * alone decide where a tap leads. The reviews go straight to the content screen, "activities" to
 * its own menu and any other name to the lessons screen. The choice is written to StartPoint
 * before the screen is opened.
 */
#include "objects/menus/home_icon.h"

#include "app/start_point.h"
#include "objects/menus/menu_widgets.h"
#include "objects/menus/mute_button.h"
#include "objects/player/player_widgets.h"
#include "objects/common/touch_util.h"

namespace quorvel {

HomeIcon::HomeIcon(std::string texture, float height)
    : texture_(std::move(texture)), iconName_(nameFor(texture_)), height_(height) {}

std::string HomeIcon::nameFor(const std::string& texture) {
  const bool shortSuffix =
      texture == "activitiesIcon00" || texture == "review3Icon00" || texture == "review4Icon00";
  // "Icon00" has 6 characters and "Icon000" has 7, so "unit10Icon000" (13) keeps its first 6. A
  // texture name no longer than the cut gives an empty name.
  const size_t cut = shortSuffix ? 6 : 7;
  return texture.size() > cut ? texture.substr(0, texture.size() - cut) : std::string();
}

void HomeIcon::onAddedToStage() {
  if (picture_) return;
  picture_ = storeImage(texture_);
  picture_->setName(iconName_);
  if (picture_->height() > 0) picture_->setScale(height_ / picture_->height());
  addChild(picture_);
  onTap(*picture_, [this] { tapped(); });
}

void HomeIcon::tapped() {
  auto keep = shared_from_this();  // the navigator may dispose the screen under this call
  // The screen takes its clouds and plane off the clock before anything else changes.
  dispatch(kRemoveTweens);
  StartPoint::unitID = iconName_;
  const char* next = StartPoint::LESSONS_SCREEN;
  if (iconName_ == "review3" || iconName_ == "review4") {
    StartPoint::lessonID = iconName_ == "review3" ? "Review 3" : "Review 4";
    StartPoint::isShowingGames = false;
    // The other two branches lead to further menus, where the music may go on.
    menuMusic::stopForPlayer();
    next = StartPoint::CONTENT_SCREEN;
  } else if (iconName_ == "activities") {
    StartPoint::isShowingGames = false;
    next = StartPoint::ACTIVITY_SCREEN;
  } else {
    StartPoint::isShowingGames = false;
  }
  openScreen(next, true);
}

}  // namespace quorvel
