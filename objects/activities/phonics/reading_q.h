#pragma once
// The reading display ("reading"): a picture, the picture of the written word and a row of
// letter pictures on a white page. The word and each letter grow and sound while touched; one
// sound plays at a time, once per contact, through a channel all the pictures share (a
// lifted finger ends its contact and lets its sound finish until the next one starts). An
// <objective> child adds the objectives button. Nothing is judged and nothing is sent.
#include <memory>
#include <string>
#include <vector>

#include "engine/sound.h"
#include "engine/touch.h"
#include "objects/activities/frame/objectives_popup.h"
#include "objects/player/slide_object.h"
#include "ui/image_loader.h"

namespace quorvel {

class ReadingQ : public SlideObject {
 public:
  explicit ReadingQ(SlideValue x);
  const char* className() const override { return "ReadingQ"; }

  struct Letter {
    std::string picture, id, sound;
  };
  std::vector<Letter> letters;  // in reverse document order: the last letter stands leftmost
  std::shared_ptr<eng::Quad> bg;
  std::shared_ptr<ui::ImageLoader> mainImage, wordImage;
  std::vector<std::shared_ptr<ui::ImageLoader>> letterImages;  // left to right
  std::shared_ptr<ObjectivesPopup> objectives;
  eng::ChannelPtr channel;  // the sound of the current contact (empty: none)

 protected:
  void onStageReady() override;

 private:
  std::shared_ptr<ui::ImageLoader> picture(const std::string& file, float boxW, float boxH, float top);
  // The sound of a picture: the word's, or that of the first letter with the picture's id.
  std::string soundOf(const eng::Node& picture) const;
  void onTouch(eng::TouchEvent& e, eng::Node& picture);
  void release(eng::Node& picture, bool lifted);
  eng::ChannelPtr lingering_;  // the sound of a lifted finger, still playing
};

}  // namespace quorvel
