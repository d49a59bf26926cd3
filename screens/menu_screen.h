#pragma once
// What the lessons and activities menus share: the landscape (sky, rising sun, drifting
// clouds, background, bridge), the exit, home and mute buttons with the menus' music rule,
// and leaving: once a menu is left, nothing it scheduled acts any more.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/clock.h"
#include "engine/node.h"
#include "objects/menus/menu_widgets.h"

namespace quorvel {

class MuteButton;
class TheSun;

class MenuScreen : public eng::Container {
 public:
  static constexpr const char* REMOVETWEENS = kRemoveTweens;

  // Takes the clouds' tweens off the frame clock. Every way off the menu passes here first,
  // so it also cancels what the menu still has pending.
  void removeTweens();
  bool left() const { return left_; }

  // For tests and the driver.
  const std::shared_ptr<eng::Image>& sunPicture() const { return sunPicture_; }
  const std::shared_ptr<TheSun>& sun() const { return sun_; }
  const std::shared_ptr<eng::Image>& clouds() const { return clouds_; }
  const std::shared_ptr<eng::Image>& background() const { return background_; }
  const std::shared_ptr<eng::Image>& bridge() const { return bridge_; }
  const std::shared_ptr<eng::Image>& exitButton() const { return exit_; }
  const std::shared_ptr<eng::Image>& homeButton() const { return home_; }
  const std::shared_ptr<MuteButton>& muteButton() const { return mute_; }

 protected:
  // Sky, sun picture and background, stretched to the stage.
  void buildBack();
  // The bridge: bottom edge on the bottom of the stage, left edge at 0.3 w, scaled to the
  // width (or, when width is 0, to the height) given, with its aspect ratio.
  void buildBridge(float width, float height);
  // The sun picture rises in 2 s; then the sun with its turning rays appears behind it.
  void riseSun();
  // The clouds, directly above the sun picture (beneath the background), drifting leftwards.
  void startClouds();
  void buildCornerButtons();
  // A delayed call or tween that leaving cancels.
  void keep(eng::CallPtr c) { calls_.push_back(std::move(c)); }
  void keep(eng::TweenPtr t) { tweens_.push_back(std::move(t)); }
  // Extra work of a menu when it is left (the lessons menu drops its download question).
  virtual void onLeave() {}

  float w_ = 0, h_ = 0;

 private:
  void cloudsCrossing();

  std::shared_ptr<eng::Image> sky_, sunPicture_, clouds_, background_, bridge_;
  std::shared_ptr<TheSun> sun_;
  eng::TweenPtr cloudsTween_;
  std::shared_ptr<eng::Image> exit_, home_;
  std::shared_ptr<MuteButton> mute_;
  std::vector<eng::CallPtr> calls_;
  std::vector<eng::TweenPtr> tweens_;
  bool left_ = false;
};

}  // namespace quorvel
