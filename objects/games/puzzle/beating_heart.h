#pragma once
// The countdown heart of the puzzle: a heart that grows and shrinks six times over 12 s, with a
// number that counts down from 10 to 0, one a second. Centred on its origin. Its beat and its
// clock are its own and die with it.
#include <memory>

#include "engine/clock.h"
#include "engine/node.h"

namespace eng {
class Text;
}

namespace quorvel {

class BeatingHeart : public eng::Container {
 public:
  static constexpr int kFrom = 10;
  const char* className() const override { return "BeatingHeart"; }
  void onAddedToStage() override;

  // Ends the beat at the heart's starting size and stops the count where it stands.
  void stop();
  int count() const { return count_; }
  bool beating() const;

  std::shared_ptr<eng::Image> heart;
  std::shared_ptr<eng::Text> number;
  std::shared_ptr<eng::Timer> countdown;
  float startScale = 1;

 private:
  int count_ = kFrom;
};

}  // namespace quorvel
