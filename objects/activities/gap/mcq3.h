#pragma once
// Picture-prompt gap multiple choice ("mcq3", "mcq4", "mcq5"; the class reads the type
// itself): each point shows an optional picture prompt, a sentence with a gap that "nnn" may
// split into two lines, and two or more options. Pictures are tapped in all three types; word
// options are flying words in "mcq3" (tapped cards when the sentence has no gap), a row of word
// cards in "mcq4" and sentence bars stacked in "mcq5". Every judged tap and landing sets the
// faces, which stay into the next point.
#include "objects/activities/gap/gap_choice.h"

namespace quorvel {

namespace rows {
extern const FrameRow MCQ3;
}

class MCQ3 : public GapChoice {
 public:
  explicit MCQ3(SlideValue x);
  const std::string type;                 // "mcq3", "mcq4" or "mcq5"
  std::shared_ptr<eng::Node> mainImage;   // the current point's picture prompt, named "main"
  std::shared_ptr<eng::Text> subTextFour;  // the line without the gap (two-line sentences)
  float startX = 0, totalWidth = 0;

 protected:
  void getMain() override;
  void layoutSentence() override;
  void prepareOptions() override;
};

}  // namespace quorvel
