#pragma once
// The rocket of the rocket games: the picture "rocket", W/6 wide, with its label on one line
// in its lower part; named by the game after the option it carries. launch() lights its
// exhaust (the particle settings "rocketParticle" with the texture "rocketTexture"), which
// moves with it; stop() puts the exhaust out and clears it.
#include <memory>
#include <string>

#include "engine/node.h"
#include "engine/particles.h"
#include "engine/text.h"

namespace quorvel {

class Rocket : public eng::Container {
 public:
  explicit Rocket(std::string label) : label_(std::move(label)) {}
  const char* className() const override { return "Rocket"; }

  const std::string& label() const { return label_; }
  // The picture's height: the rocket's own height, as the flight and the exhaust measure it.
  float rocketHeight() const;
  float rocketWidth() const;

  void launch();
  void stop();
  const std::shared_ptr<eng::ParticleSystem>& exhaust() const { return exhaust_; }

  void onAddedToStage() override;

 private:
  std::string label_;
  bool built_ = false;
  std::shared_ptr<eng::Image> picture_;
  std::shared_ptr<eng::Text> text_;
  std::shared_ptr<eng::ParticleSystem> exhaust_;
};

}  // namespace quorvel
