#pragma once
// The word quiz ("lookchoose"): the child sees a picture of a word of the lesson and picks its
// word among four word cards. No word is spoken.
#include "objects/activities/quizzes/lesson_word_list.h"

namespace quorvel {

namespace rows {
extern const FrameRow LookChoose;
}

class LookChoose : public WordQuiz {
 public:
  explicit LookChoose(SlideValue x);
  std::shared_ptr<ui::ImageLoader> picture;

 protected:
  void prepareOptions() override;
};

}  // namespace quorvel
