#pragma once
// Punctuation ("punctuation"): a sentence written wrongly (its <wrong> child), optionally under a
// picture (<image>). The child types the sentence corrected into the box under it and taps the
// check button, as often as wanted. The typed text must equal the <right> sentence exactly:
// capitals, blanks and punctuation all count. A right check plays the happy sound, and its end
// sends "right"; a wrong one plays the sad sound and shows the right sentence, and what was
// typed stays to be corrected. Feedback sounds play over whatever plays; the faces never show
// and no score is kept.
#include <memory>
#include <string>

#include "objects/activities/frame/activity_frame.h"
#include "ui/image_loader.h"
#include "ui/text_input.h"

namespace quorvel {

namespace rows {
extern const FrameRow Punctuation;
}

class Punctuation : public ActivityFrame {
 public:
  explicit Punctuation(SlideValue x);

  std::string wrong, right, image;
  std::shared_ptr<eng::Text> sentence;
  std::shared_ptr<ui::TextInput> answer;
  std::shared_ptr<ui::ImageLoader> picture;  // only when the slide names one
  std::shared_ptr<eng::Text> correctAnswer;

  // A touch began on the check button.
  void onCheck();

 protected:
  void readItems() override;
  void showFirstItem() override;
};

}  // namespace quorvel
