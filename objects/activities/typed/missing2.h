#pragma once
// Missing word ("missing2"): pictures one at a time, each with a sentence whose missing word the
// child types into the box in its gap. The flow is that of the missing letters; a wrong answer
// shows "TRY AGAIN" with the right word and keeps what was typed. The slide may carry a reading
// picture (its first <image> child). Every file comes from the media folders of the
// application folder.
#include "objects/activities/frame/read_picture.h"
#include "objects/activities/typed/missing.h"
#include "objects/activities/typed/missing_word2.h"

namespace quorvel {

namespace rows {
extern const FrameRow Missing2;
}

class Missing2 : public Missing {
 public:
  explicit Missing2(SlideValue x);
  std::shared_ptr<ReadPicture> readPicture;

 protected:
  void showFirstItem() override;
  bool judge() override;
  void onWrong() override;
  std::shared_ptr<eng::Node> makeTile(const MissingItem& item) override;
  void addLabels() override;
};

}  // namespace quorvel
