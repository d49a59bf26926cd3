#pragma once
// The picture quizzes ("readlisten", "readonly", "listenonly"): the child reads and/or hears a
// word of the lesson and picks its picture among four. After a right pick the pictures take no
// touches until the next question, unless the happy sound is cut short (listen-again, leaving
// the title): then they take touches again, so the child can answer once more.
#include "objects/activities/quizzes/lesson_word_list.h"

namespace quorvel {

namespace rows {
extern const FrameRow MCQNEW;
}

class MCQNEW : public WordQuiz {
 public:
  MCQNEW(SlideValue x, bool hasSound, bool hasImage);
  const bool hasSound, hasImage;
  std::shared_ptr<class OpTextNew> wordCard;

  // Speaks the word: shows listen-again, stops every sound, plays the word's sound.
  void playSound() override;

 protected:
  std::string itemSound() const override { return hasSound ? target().sound : ""; }
  void prepareOptions() override;
  void onRightPick() override;
  void onSoundsStopped() override;

 private:
  eng::ChannelPtr happySound_;
};

}  // namespace quorvel
