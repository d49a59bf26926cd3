#pragma once
// The blending card ("blend"): the instruction in the title row (with the mascot speaking),
// the word's picture, a word card that speaks the whole word and a row of sound-unit cards,
// each speaking its own unit. Only the first <word> is shown. Nothing is judged, and the slide
// never asks for the next one: the child moves on with the player's arrows.
#include <memory>
#include <string>
#include <vector>

#include "objects/activities/frame/activity_frame.h"
#include "objects/activities/frame/op_text.h"
#include "objects/activities/phonics/op_text_blend.h"

namespace quorvel {

namespace rows {
extern const FrameRow Blend;
}

class Blend : public ActivityFrame {
 public:
  explicit Blend(SlideValue x);

  struct Unit {
    std::string text, sound;
  };
  std::string word, image, sound;  // the first <word>: its text, picture and whole sound
  std::vector<Unit> units;
  std::shared_ptr<ui::ImageLoader> wordImage;
  std::shared_ptr<OpTextNew> wordCard;
  std::vector<std::shared_ptr<OpTextBlend>> unitCards;  // in document order

 protected:
  void readItems() override;
  bool hasItems() const override { return hasWord_; }
  void showFirstItem() override;

 private:
  void onUnit(size_t i);
  void onWord();
  bool hasWord_ = false;
};

}  // namespace quorvel
