#pragma once
// A ship of the space-ship games: the picture "spaceShip", H / 2.5 wide, with its option's label
// across it, and the explosion it shows when it is hit. Built when added to the stage.
#include <memory>
#include <string>

#include "engine/node.h"
#include "engine/particles.h"

namespace eng {
class Text;
}

namespace quorvel {

class SpaceShip : public eng::Container {
 public:
  explicit SpaceShip(std::string label) : label_(std::move(label)) {}
  const char* className() const override { return "SpaceShip"; }
  void onAddedToStage() override;

  const std::string& label() const { return label_; }
  float shipWidth() const;
  float shipHeight() const;
  // The explosion ("spaceParticle" with "spaceTexture") at the ship's centre, moving with it.
  void explode();
  // Stops the explosion and clears its particles.
  void stop();
  const std::shared_ptr<eng::ParticleSystem>& explosion() const { return explosion_; }

 private:
  std::string label_;
  std::shared_ptr<eng::Image> picture_;
  std::shared_ptr<eng::ParticleSystem> explosion_;
};

// The gun under the ships: the picture "spaceGun", W / 25 wide, with a label bar and a label
// text under it (the prompt when the prompt is a text).
class SpaceGun : public eng::Container {
 public:
  explicit SpaceGun(std::string label = "") : label_(std::move(label)) {}
  const char* className() const override { return "SpaceGun"; }
  void onAddedToStage() override;

  float gunWidth() const;
  float gunHeight() const;

  std::shared_ptr<eng::Quad> q;         // the label bar
  std::shared_ptr<eng::Text> title;     // the label text

 private:
  std::string label_;
  std::shared_ptr<eng::Image> picture_;
};

}  // namespace quorvel
