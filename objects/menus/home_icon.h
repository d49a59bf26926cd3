#pragma once
// An icon of the home screen: one picture of a texture at a given height, named after the
// unit (or menu) it opens. A tap chooses that unit and shows its screen.
#include <memory>
#include <string>

#include "engine/node.h"

namespace quorvel {

class HomeIcon : public eng::Container {
 public:
  HomeIcon(std::string texture, float height);
  const char* className() const override { return "HomeIcon"; }

  // "unit10Icon000" gives "unit10"; the three two-digit textures ("activitiesIcon00",
  // "review3Icon00", "review4Icon00") give "activities", "review3", "review4".
  static std::string nameFor(const std::string& texture);

  const std::string& iconName() const { return iconName_; }
  const std::string& textureName() const { return texture_; }
  const std::shared_ptr<eng::Image>& picture() const { return picture_; }

  void onAddedToStage() override;

 private:
  void tapped();
  std::string texture_, iconName_;
  float height_;
  std::shared_ptr<eng::Image> picture_;
};

}  // namespace quorvel
