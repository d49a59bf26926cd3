#pragma once
// The hidden-picture puzzle ("puzzle"): a picture under a mask of 42 coloured pieces that
// vanish over 10 s while a heart counts down from 10; the child taps the option picture that
// shows what is hidden. A right one (id "1") uncovers the picture at once, stops the heart and
// plays the happy sound; a wrong one plays the sad sound. Options stay active. No title, no
// score, no event.
#include <memory>
#include <string>
#include <vector>

#include "engine/sound.h"
#include "objects/games/puzzle/beating_heart.h"
#include "objects/games/puzzle/puzzle_mask.h"
#include "objects/player/slide_object.h"

namespace ui {
class ImageLoader;
class LayoutGroup;
}  // namespace ui

namespace quorvel {

class PuzzleShow : public SlideObject {
 public:
  explicit PuzzleShow(SlideValue x) : SlideObject(std::move(x)) {}
  const char* className() const override { return "PuzzleShow"; }

  struct Option {
    std::string picture, id;
  };
  std::vector<Option> options;  // in the drawn order
  std::shared_ptr<eng::Image> happy, sad;
  std::shared_ptr<ui::ImageLoader> picture;
  std::shared_ptr<PuzzleMask> mask;
  std::shared_ptr<BeatingHeart> heart;
  std::shared_ptr<ui::LayoutGroup> row;
  std::vector<std::shared_ptr<ui::ImageLoader>> optionPictures;

  void choose(const Option& o);

 protected:
  void onStageReady() override;

 private:
  eng::ChannelPtr feedback_;
};

}  // namespace quorvel
