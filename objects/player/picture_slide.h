#pragma once
// A picture slide ("image"): the picture named by the slide text, stretched over the content
// area, 0.8 w by (h - h / 6), whatever its aspect ratio.
#include "objects/player/slide_object.h"

namespace quorvel {

class PictureSlide : public SlideObject {
 public:
  using SlideObject::SlideObject;
  const char* className() const override { return "PictureSlide"; }

 protected:
  void onStageReady() override;
};

}  // namespace quorvel
