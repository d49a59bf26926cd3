#pragma once
// A button of the home screen's bottom row: an icon with a one-line caption to its right.
// The screen handles its touches (growth, opening a page).
#include <memory>
#include <string>

#include "engine/node.h"

namespace eng {
class Text;
}

namespace quorvel {

class SocialMediaButton : public eng::Container {
 public:
  SocialMediaButton(std::string icon, std::string caption, std::string font = "Sans Font");
  const char* className() const override { return "SocialMediaButton"; }
  void onAddedToStage() override;

  const std::string& caption() const { return caption_; }
  const std::shared_ptr<eng::Image>& icon() const { return iconPic_; }
  const std::shared_ptr<eng::Text>& captionText() const { return text_; }

 private:
  std::string icon_, caption_, font_;
  std::shared_ptr<eng::Image> iconPic_;
  std::shared_ptr<eng::Text> text_;
};

}  // namespace quorvel
