#pragma once
// A card of the memory game: a 3D-turnable square, H / 6 on a side before the game scales it,
// centred on its origin. Its cover ("cardFront") shows while the viewer is on the cover's side
// (rotation about the vertical axis near 0), its picture otherwise (near pi); the picture lies
// on an inner layer turned by half a turn, so it reads the right way round on the back.
#include <functional>
#include <memory>
#include <string>

#include "engine/sprite3d.h"

namespace ui {
class ImageLoader;
}

namespace quorvel {

class Card : public eng::Sprite3D {
 public:
  static constexpr double kTurn = 0.5;  // seconds of a turn, face up or down

  // Where the card is in its deal: turned over and waiting for its partner, matched for the
  // rest of the deal, or on its way back after a mismatch; in play otherwise.
  enum class State { InPlay, Waiting, Matched, Returning };

  explicit Card(std::string img) : img_(std::move(img)) {}
  const char* className() const override { return "Card"; }
  void onAddedToStage() override;

  const std::string& picture() const { return img_; }
  State state = State::InPlay;

  // Tweens the rotation to pi (face up) or 0 (face down) over kTurn; done runs when it ends.
  void turnUp(std::function<void()> done = {});
  void turnDown(std::function<void()> done = {});
  bool faceShown() const;

  std::shared_ptr<eng::Image> cover;
  std::shared_ptr<eng::Sprite3D> layer;
  std::shared_ptr<ui::ImageLoader> face;

 private:
  void turnTo(float rotation, std::function<void()> done);
  void showSide();
  std::string img_;
};

}  // namespace quorvel
