/*
 * Builds the menu in timed stages once it is on the stage: landscape and corner buttons at once,
 * clouds and icons after 0.1 seconds, the sign after 2. Icons and sign are placed outside the
 * visible stage first and then tweened to their places. Positions and sizes are fractions of the
 * stage, so the layout follows its dimensions.
 */
#include "screens/activity_screen.h"

#include "app/start_point.h"
#include "objects/menus/activity_icon.h"
#include "objects/player/player_widgets.h"

namespace quorvel {

// Built on the first call and kept, so the reference stays valid. On a stage 1620 wide,
// activity9000 lands at x = 1620 / 8.1 = 200.
const std::vector<ActivityScreen::IconPlace>& ActivityScreen::iconPlaces() {
  // The upper row: 0.01 w + (n - 1) w/7; the lower row: (n - 8) w/8.1.
  static const std::vector<IconPlace> places = {
      {"activity1000", 0.01f, 0.77f, true},           {"activity2000", 0.01f + 1 / 7.f, 0.57f, true},
      {"activity3000", 0.01f + 2 / 7.f, 0.51f, true}, {"activity4000", 0.01f + 3 / 7.f, 0.50f, true},
      {"activity5000", 0.01f + 4 / 7.f, 0.49f, true}, {"activity6000", 0.01f + 5 / 7.f, 0.53f, true},
      {"activity7000", 0.01f + 6 / 7.f, 0.57f, true}, {"activity8000", 0, 0.42f, false},
      {"activity9000", 1 / 8.1f, 0.38f, false},       {"activity16000", 2 / 8.1f, 0.34f, false},
  };
  return places;
}

void ActivityScreen::onAddedToStage() {
  // Being added to the stage again must not build a second set.
  if (built_) return;
  built_ = true;
  buildBack();
  buildBridge(0, 0.35f * h_);
  riseSun();
  buildCornerButtons();
  keep(delayedCall(0.1, [this] {
    startClouds();
    buildIcons();
  }));
  keep(delayedCall(2.0, [this] { buildSign(); }));
}

void ActivityScreen::buildIcons() {
  // Directly above the background, beneath the bridge and the corner buttons; the seventh
  // lies above everything built so far.
  size_t at = size_t(childIndex(background().get())) + 1;
  // Icons start 0.2 seconds apart: the first waits 1.0, the tenth 2.8, and with its 2-second
  // flight it lands 4.8 seconds after this call.
  double delay = 1.0;
  for (size_t i = 0; i < iconPlaces().size(); i++) {
    const IconPlace& p = iconPlaces()[i];
    auto icon = std::make_shared<ActivityIcon>(p.sequence);
    if (i == 6) addChild(icon);
    else addChildAt(icon, at++);
    const float x = p.x * w_, y = p.y * h_;
    icon->setPosition(p.fromLeft ? -1.5f * icon->width() : w_ + 0.5f * icon->width(), y);
    auto t = icon->tween(2.0, eng::Ease::EaseOutElastic);
    t->moveTo(x, y).delay(delay);
    keep(t);
    delay += 0.2;
    icon->on(REMOVETWEENS, [this](eng::Event&) { removeTweens(); });
    icons_.push_back(icon);
  }
}

void ActivityScreen::buildSign() {
  sign_ = namedStoreImage("activitySign");
  // Makes the sign 0.3 of the stage height wide: at height 800, a picture 600 wide gets 240 / 600
  // = 0.4. A zero width would divide by zero. The positions below use the height after scaling, so
  // this comes first.
  if (sign_->width() > 0) sign_->setScale(0.3f * h_ / sign_->width());
  sign_->setPosition(0.23f * w_, h_ + 0.31f * sign_->height());
  addChild(sign_);
  auto t = sign_->tween(1.0, eng::Ease::EaseOutElastic);
  t->to(eng::Tween::Prop::Y, h_ - 0.65f * sign_->height());
  keep(t);
}

}  // namespace quorvel
