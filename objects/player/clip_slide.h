#pragma once
// A clip slide ("swf"): the animation clip of media/swfs named by the slide text, shown on the
// stage's overlay exactly over the content area once it has loaded, with its own sound and no
// controls. It goes, silenced, with the slide; a clip that loads after that is never shown.
#include <memory>

#include "objects/player/slide_object.h"

namespace platform {
class ClipLoader;
}

namespace quorvel {

class ClipSlide : public SlideObject {
 public:
  using SlideObject::SlideObject;
  const char* className() const override { return "ClipSlide"; }

 protected:
  void onStageReady() override;
  void onDispose() override;

 private:
  std::shared_ptr<platform::ClipLoader> loader_;
};

}  // namespace quorvel
