#pragma once
// Gap-sentence multiple choice ("mcq2"): each point shows an optional prompt (a picture or a
// text card), a sentence with a gap and two or more options. When the sentence has a gap its
// word options fly into it; pictures, and the words of a sentence without a gap, are cards
// judged when tapped. The faces show the judgement of cards and pictures only, and stay into
// the next point.
#include "objects/activities/gap/gap_choice.h"

namespace quorvel {

namespace rows {
extern const FrameRow MCQ2;
}

class MCQ2 : public GapChoice {
 public:
  explicit MCQ2(SlideValue x);
  std::shared_ptr<eng::Node> mainImage;  // the prompt last built in this slide, named "main"

 protected:
  void getMain() override;
  void layoutSentence() override;
  void prepareOptions() override;

 private:
  // Where the prompt last built in this slide stood: a point without a prompt keeps the
  // sentence under it.
  float promptY_ = 0, promptH_ = 0;
};

}  // namespace quorvel
