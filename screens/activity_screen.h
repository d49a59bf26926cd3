#pragma once
// The activities menu: ten activity icons flying into the menus' landscape, and a sign.
#include <memory>
#include <vector>

#include "screens/menu_screen.h"

namespace quorvel {

class ActivityIcon;

class ActivityScreen : public MenuScreen {
 public:
  struct IconPlace {
    const char* sequence;
    float x, y;  // fractions of the stage width and height
    bool fromLeft;
  };
  static const std::vector<IconPlace>& iconPlaces();

  ActivityScreen() { setName("ActivityScreen"); }
  const char* className() const override { return "ActivityScreen"; }
  void onAddedToStage() override;

  // For tests and the driver.
  const std::vector<std::shared_ptr<ActivityIcon>>& icons() const { return icons_; }
  const std::shared_ptr<eng::Image>& sign() const { return sign_; }

 private:
  void buildIcons();
  void buildSign();
  bool built_ = false;
  std::vector<std::shared_ptr<ActivityIcon>> icons_;
  std::shared_ptr<eng::Image> sign_;
};

}  // namespace quorvel
