#pragma once
// The board of the lessons menu: a chain with two boards hanging under it, "Let's Play" (the
// unit's games) and "Let's Paint". A tap on a board sends "removeTweens" to the board's
// listener, then opens that lesson.
#include <memory>

#include "engine/node.h"

namespace quorvel {

class LetsBoard : public eng::Container {
 public:
  const char* className() const override { return "LetsBoard"; }
  void onAddedToStage() override;

  const std::shared_ptr<eng::Image>& chain() const { return chain_; }
  const std::shared_ptr<eng::Clip>& play() const { return play_; }
  const std::shared_ptr<eng::Clip>& paint() const { return paint_; }

 private:
  void choose(const std::string& name);
  std::shared_ptr<eng::Image> chain_;
  std::shared_ptr<eng::Clip> play_, paint_;
};

}  // namespace quorvel
