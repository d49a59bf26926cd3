#pragma once
// What the typed-answer activities share: a check button that judges what the child typed, and
// two feedback labels, "TRY AGAIN" and the right answer under it.
//
// From a right check until the next item is shown the check button judges nothing and counts
// nothing (RightCheckLock): one right answer gives one point and one advance. A check first stops the instruction if it still plays: its end would start the item's sound,
// which stops every sound, and so cut the happy sound.
#include <memory>
#include <string>

#include "objects/activities/frame/activity_frame.h"
#include "objects/activities/frame/answer_input.h"
#include "objects/activities/frame/right_check_lock.h"
#include "ui/text_input.h"

namespace quorvel {

class TypedAnswer : public ActivityFrame {
 public:
  std::shared_ptr<eng::Text> tryAgainTitle, rightTitle;

  // A touch began on the check button: judges the answer, counts it and gives its feedback.
  void onCheck();
  bool checkLocked() const { return lock_.locked(); }

 protected:
  TypedAnswer(SlideValue x, const FrameRow& row);
  void onStageReady() override;
  void showNextItem() final;
  void onSoundsStopped() override;

  // ---- what each activity supplies ----
  virtual bool judge() = 0;
  virtual void onRight() {}
  virtual void onWrong() {}
  // Moves to the next item and shows it.
  virtual void nextItem() = 0;

  // A hidden label: one line, centred in a box w x h, named for the driver.
  std::shared_ptr<eng::Text> feedbackLabel(const char* name, const char* font, float size, uint32_t colour, float w,
                                           float h);
  // Shows "TRY AGAIN" and, under it, the right answer.
  void showRightAnswer(const std::string& text);
  void hideLabels();

 private:
  RightCheckLock lock_;
};

// The case rule of typed answers: the letters A-Z and a-z in either case, every other
// character as it stands.
std::string lowerAscii(std::string s);
char32_t lowerAscii(char32_t c);
char32_t upperAscii(char32_t c);

}  // namespace quorvel
