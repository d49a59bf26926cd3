#pragma once
// Look and answer ("lookAnswer"): a picture and a question about it; the child types an answer
// and taps check. The check counts the answer (right when it equals the model answer exactly),
// hides the check button and shows the model answer for 3 s, right or wrong; then the next
// question follows, and after the last one the slide sends "right". No feedback sound.
#include <memory>
#include <string>

#include "objects/activities/look_answer/typed_points.h"
#include "ui/image_loader.h"

namespace quorvel {

namespace rows {
extern const FrameRow LookAnswer;
}

class LookAnswer : public TypedPoints {
 public:
  explicit LookAnswer(SlideValue x);
  static constexpr double MODEL_ANSWER_SECONDS = 3;

  ui::ImageLoaderPtr picture;
  std::shared_ptr<eng::Text> question, modelTitle, modelAnswer;

 protected:
  void buildLayout() override;
  void showPoint() override;
  void onCheck() override;

 private:
  void showRightAnswer();
  void next();
};

}  // namespace quorvel
