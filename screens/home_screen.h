#pragma once
// The home screen: a landscape with drifting clouds and a plane, the unit, review and
// activities icons, a bottom row of the maker's pages, and the exit and mute buttons.
#include <memory>
#include <string>
#include <vector>

#include "engine/clock.h"
#include "engine/node.h"
#include "objects/menus/menu_widgets.h"

namespace ui {
class LayoutGroup;
}

namespace quorvel {

class HomeIcon;
class MuteButton;
class SocialMediaButton;

class HomeScreen : public eng::Container {
 public:
  // Sent by an icon when it is tapped, before the screen is left.
  static constexpr const char* REMOVETWEENS = kRemoveTweens;

  // One button of the bottom row: what it shows and the page it opens (empty: none).
  struct PageButton {
    const char* name;
    const char* icon;
    std::string caption;
    const char* font;
    std::string url;
  };
  static const std::vector<PageButton>& pageButtons();

  const char* className() const override { return "HomeScreen"; }
  void onAddedToStage() override;

  // For tests and the driver.
  const std::vector<std::shared_ptr<HomeIcon>>& icons() const { return icons_; }
  const std::shared_ptr<eng::Image>& clouds() const { return clouds_; }
  const std::shared_ptr<eng::Clip>& plane() const { return plane_; }
  const std::shared_ptr<MuteButton>& muteButton() const { return mute_; }
  const std::shared_ptr<eng::Image>& exitButton() const { return exit_; }
  const std::vector<std::shared_ptr<SocialMediaButton>>& bottomButtons() const { return buttons_; }

 private:
  void buildIcons();
  void buildCloudsAndPlane();
  void buildBottomRow();
  void buildCornerButtons();
  void cloudsCrossing();
  void removeTweens();

  float w_ = 0, h_ = 0;
  bool built_ = false;
  std::shared_ptr<eng::Image> background_;
  std::vector<std::shared_ptr<HomeIcon>> icons_;
  std::shared_ptr<eng::Image> clouds_;
  eng::TweenPtr cloudsTween_;
  std::shared_ptr<eng::Clip> plane_;
  eng::TweenPtr planeTween_;
  std::shared_ptr<ui::LayoutGroup> bottomRow_;
  std::vector<std::shared_ptr<SocialMediaButton>> buttons_;
  std::shared_ptr<eng::Image> exit_;
  std::shared_ptr<MuteButton> mute_;
  std::vector<eng::CallPtr> pending_;
};

}  // namespace quorvel
