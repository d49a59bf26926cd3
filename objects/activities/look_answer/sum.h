#pragma once
// Sums ("sum"): an exercise shown as text in a framed box with the answer input beside it. The
// typed text must equal the point's answer exactly (nothing is computed). A right answer plays
// the happy sound and then shows the next exercise; a wrong one plays the sad sound, empties
// the input and shows "TRY AGAIN" with the correct answer. After the last exercise the slide
// sends "right". From a right check until its happy sound has moved on the check button judges
// nothing (RightCheckLock), so a quick second tap neither counts nor skips an exercise.
#include <memory>
#include <string>

#include "objects/activities/frame/right_check_lock.h"
#include "objects/activities/look_answer/typed_points.h"

namespace quorvel {

class TitleFrame;

namespace rows {
extern const FrameRow Sum;
}

// The exercise as shown: its first "/" as "÷".
std::string sumText(const std::string& exercise);

class Sum : public TypedPoints {
 public:
  explicit Sum(SlideValue x);

  std::shared_ptr<TitleFrame> exerciseFrame;
  std::shared_ptr<eng::Text> exercise, tryAgain, correctAnswer;
  // A right answer waits for its happy sound.
  bool checkLocked() const { return lock_.locked(); }

 protected:
  void buildLayout() override;
  void showPoint() override;
  void onCheck() override;
  void onSoundsStopped() override;
  void onFeedBackComplete() override;

 private:
  void placePair();
  RightCheckLock lock_;
};

}  // namespace quorvel
