#pragma once
// A word that flies: it stands centred over its card (its home), flies in one second in a
// straight line to a target and tells its owner when it lands; a wrong word is sent home in
// another second. Its flights are its own tweens, so they die with it: a word that is removed
// or disposed in the air never lands.
#include <functional>
#include <string>

#include "engine/text.h"

namespace quorvel {

class FlyingWord : public eng::Text {
 public:
  static constexpr double kFlight = 1.0;  // seconds, each way

  FlyingWord(std::string word, eng::TextFormat format);
  const char* className() const override { return "FlyingWord"; }

  // Centres the word on a card's rectangle and makes that place its home.
  void standOn(float cardX, float cardY, float cardW, float cardH);
  float homeX() const { return homeX_; }
  float homeY() const { return homeY_; }

  // Out of its home, to the target or back.
  bool inFlight() const { return inFlight_; }
  void flyTo(float x, float y, std::function<void()> landed);
  void flyHome();
  // Back on its card at once, shown and without a glow.
  void goHome();

 private:
  void fly(float x, float y, std::function<void()> landed);
  float homeX_ = 0, homeY_ = 0;
  bool inFlight_ = false;
};

}  // namespace quorvel
