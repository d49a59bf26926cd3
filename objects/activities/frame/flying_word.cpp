/*
 * A word that flies between its card and other places: standOn must set its home before flyHome or
 * goHome can use it, and each new flight replaces the running one.
 */
#include "objects/activities/frame/flying_word.h"

#include "engine/clock.h"

namespace quorvel {

// Sized to the word itself, so that standOn can centre it by width() and height().
FlyingWord::FlyingWord(std::string word, eng::TextFormat format) : eng::Text(0, 0, std::move(word), [&] {
  format.autoSize = eng::TextAutoSize::Both;
  return format;
}()) {}

void FlyingWord::standOn(float cardX, float cardY, float cardW, float cardH) {
  // A word 40 wide on a card 100 wide at x = 20 stands at 50.
  homeX_ = cardX + (cardW - width()) / 2;
  homeY_ = cardY + (cardH - height()) / 2;
  setPosition(homeX_, homeY_);
}

void FlyingWord::fly(float x, float y, std::function<void()> landed) {
  removeTweens();
  inFlight_ = true;
  tween(kFlight, eng::Ease::Linear)->moveTo(x, y).onComplete([this, landed = std::move(landed)] {
    // Cleared before landed runs, so a flight started there keeps its own flag.
    inFlight_ = false;
    if (landed) landed();
  });
}

void FlyingWord::flyTo(float x, float y, std::function<void()> landed) { fly(x, y, std::move(landed)); }

// Home is always the card, never a mid-way point of an earlier flight.
void FlyingWord::flyHome() { fly(homeX_, homeY_, {}); }

void FlyingWord::goHome() {
  removeTweens();
  inFlight_ = false;
  setPosition(homeX_, homeY_);
  setFilter(nullptr);
  setVisible(true);
}

}  // namespace quorvel
