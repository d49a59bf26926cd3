/*
 * Provides the landscape, the corner buttons and the leaving step that a derived menu puts
 * together in its own order. buildBack must come first, as it sets w_ and h_ and the sun picture
 * by which the sun and clouds find their depth. Calls and tweens handed to keep are cancelled by
 * the first removeTweens; the clouds' tween is replaced after a crossing and so is tracked on its
 * own.
 */
#include "screens/menu_screen.h"

#include "app/start_point.h"
#include "objects/menus/menu_widgets.h"
#include "objects/menus/mute_button.h"
#include "objects/player/player_widgets.h"
#include "objects/common/touch_util.h"

namespace quorvel {

void MenuScreen::buildBack() {
  w_ = stageW();
  h_ = stageH();
  sky_ = namedStoreImage("activitySky");
  sky_->setWidth(w_);
  sky_->setHeight(h_);
  addChild(sky_);
  sunPicture_ = namedStoreImage("activitySun");
  sunPicture_->setPivot(sunPicture_->width() / 2, sunPicture_->height() / 2);
  sunPicture_->setPosition(0.5f * w_, 0.7f * h_);  // hidden behind the background at first
  addChild(sunPicture_);
  background_ = namedStoreImage("activityBG");
  background_->setWidth(w_);
  background_->setHeight(h_);
  addChild(background_);
}

void MenuScreen::buildBridge(float width, float height) {
  bridge_ = namedStoreImage("activityBridge");
  if (width > 0 && bridge_->width() > 0) bridge_->setScale(width / bridge_->width());
  else if (height > 0 && bridge_->height() > 0) bridge_->setScale(height / bridge_->height());
  bridge_->setPosition(0.3f * w_, h_ - bridge_->height());
  // Scenery: its picture lies low in its frame, and taps on the icons behind the rest of the
  // frame reach them.
  bridge_->setTouchable(false);
  addChild(bridge_);
}

void MenuScreen::riseSun() {
  auto t = sunPicture_->tween(2.0, eng::Ease::Linear);
  // By now the picture has risen from 0.7 h to 0.27 h, out from behind the background.
  t->moveTo(0.5f * w_, 0.27f * h_).onComplete([this] {
    if (left_) return;
    sun_ = std::make_shared<TheSun>();
    sun_->setName("TheSun");
    // Behind the sun picture, so that only its turning rays show around it.
    addChildAt(sun_, size_t(childIndex(sunPicture_.get())));
    if (sun_->width() > 0) sun_->setScale(0.3f * w_ / sun_->width());
    sun_->setPosition(0.5f * w_, 0.27f * h_);
  });
  keep(t);
}

void MenuScreen::startClouds() {
  clouds_ = namedStoreImage("activityClouds");
  if (clouds_->height() > 0) clouds_->setScale(0.17f * h_ / clouds_->height());
  clouds_->setPosition(0.5f * w_, 0);
  // The index is looked up when needed, so the order sun, picture, clouds comes out the same
  // whether the clouds or the sun are added first.
  addChildAt(clouds_, size_t(childIndex(sunPicture_.get())) + 1);
  cloudsTween_ = clouds_->tween(50, eng::Ease::Linear);
  cloudsTween_->to(eng::Tween::Prop::X, -clouds_->width()).onComplete([this] { cloudsCrossing(); });
}

void MenuScreen::cloudsCrossing() {
  // From the first crossing on, the clouds enter from beyond the right edge.
  clouds_->setX(1.1f * w_);
  // Storing the new tween keeps cloudsTween_ pointing at the running one, which removeTweens has
  // to cancel.
  cloudsTween_ = clouds_->tween(50, eng::Ease::Linear);
  cloudsTween_->to(eng::Tween::Prop::X, -clouds_->width()).repeat(100);
}

// Offsets are taken from the exit button: on a 1280 by 800 stage the side is 66.7, with exit at x
// 1180, home at 1093.3 and mute at 1020.
void MenuScreen::buildCornerButtons() {
  const float side = h_ / 12, y = h_ / 200;
  exit_ = namedStoreImage("exitButton");
  exit_->setWidth(side);
  exit_->setHeight(side);
  exit_->setPosition(w_ - 1.5f * side, y);
  addChild(exit_);
  onTap(*exit_, quitCourse);

  home_ = namedStoreImage("homeButton");
  home_->setWidth(side);
  home_->setHeight(side);
  home_->setPosition(exit_->x() - 1.3f * side, y);
  addChild(home_);
  onTap(*home_, [this] {
    if (left_) return;
    removeTweens();
    openScreen(StartPoint::HOME_SCREEN, false);  // the music goes on
  });

  mute_ = std::make_shared<MuteButton>();
  mute_->setName("muteButton");
  addChild(mute_);
  mute_->setScale(side / (w_ / 20));
  mute_->setPosition(exit_->x() - 2.4f * side, y);
  MuteButton* mute = mute_.get();
  onTap(*mute_, [mute] { menuMusic::toggle(*mute); });
  menuMusic::onEntry(*mute_);
}

void MenuScreen::removeTweens() {
  if (clouds_) clouds_->removeTweens();
  if (cloudsTween_) cloudsTween_->cancel();
  // The clouds are stopped on every call, the rest only once. left_ is set before onLeave runs, so
  // code reached from there already sees the menu as left and cannot start a second round.
  if (left_) return;
  left_ = true;
  for (auto& c : calls_) c->cancel();
  for (auto& t : tweens_) t->cancel();
  calls_.clear();
  tweens_.clear();
  onLeave();
}

}  // namespace quorvel
