#pragma once
// The helicopter of the rescue game: facing right or left, a rope ladder it can lower, all of
// it bobbing gently, and its engine sound, which plays again each time it ends until it is
// stopped. Built when added to the stage, H / 4 wide.
#include <memory>

#include "engine/node.h"
#include "engine/sound.h"

namespace quorvel {

class Helicopter : public eng::Container {
 public:
  const char* className() const override { return "Helicopter"; }
  void onAddedToStage() override;

  void playSound();
  void stopSound();
  bool soundOn() const { return bool(engine_); }
  void turnLeft();
  void turnRight();
  void dropLadder();
  void hideLadder();

  // The size of the helicopter picture (the ladder below it not counted).
  float bodyWidth() const;
  float bodyHeight() const;

  std::shared_ptr<eng::Image> right, left, ladder;

 protected:
  void onDispose() override;

 private:
  void bob(eng::Node& n, float by);
  eng::ChannelPtr engine_;
};

}  // namespace quorvel
