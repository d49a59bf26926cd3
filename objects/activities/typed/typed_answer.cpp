/*
 * Drives one typed answer from check to next item: a touch on the check button asks the activity's
 * judge(), hands the result to the frame's feedback and then calls onRight() or onWrong(). A right
 * answer closes the lock, and showNextItem() or a "right" event opens it again. The activity
 * supplies the judging and the items, and this code keeps the order of the steps around them.
 */
#include "objects/activities/typed/typed_answer.h"

#include "objects/common/touch_util.h"

namespace quorvel {

std::string lowerAscii(std::string s) {
  // Works byte by byte: 'Q' (81) becomes 81 - 65 + 97 = 113, 'q', while the bytes of multi-byte
  // UTF-8 characters lie outside A-Z and stay.
  for (auto& c : s)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return s;
}
char32_t lowerAscii(char32_t c) { return c >= U'A' && c <= U'Z' ? c - U'A' + U'a' : c; }
char32_t upperAscii(char32_t c) { return c >= U'a' && c <= U'z' ? c - U'a' + U'A' : c; }

TypedAnswer::TypedAnswer(SlideValue x, const FrameRow& row) : ActivityFrame(std::move(x), row) {}

void TypedAnswer::onStageReady() {
  ActivityFrame::onStageReady();
  if (check) onTap(*check, [this] { onCheck(); });
  // After the last item there is no next one to unlock the button: where the player keeps this
  // slide (the last of a lesson), a further right answer is judged and sends "right" again.
  on("right", [this](eng::Event&) { lock_.release(); });
}

void TypedAnswer::onCheck() {
  if (lock_.locked() || !hasItems()) return;
  stopInstruction();
  const bool right = judge();
  feedback(right);
  // The feedback may have led to this slide's disposal; the lock and the activity's hooks are then
  // left alone.
  if (isDisposed()) return;
  if (right) {
    lock_.lock(titleSound);
    onRight();
  } else {
    onWrong();
  }
}

void TypedAnswer::showNextItem() {
  // Released before nextItem(), so the new item is already open to a check while it is being
  // shown.
  lock_.release();
  nextItem();
}

void TypedAnswer::onSoundsStopped() { lock_.soundsStopped(); }

std::shared_ptr<eng::Text> TypedAnswer::feedbackLabel(const char* name, const char* font, float size, uint32_t colour,
                                                      float w, float h) {
  eng::TextFormat f;
  f.font = font;
  f.size = size;
  f.color = colour;
  f.hAlign = eng::HAlign::Center;
  f.vAlign = eng::VAlign::Center;
  auto t = eng::Text::make(w, h, "", f);
  t->setName(name);
  t->setVisible(false);
  t->setTouchable(false);
  return t;
}

void TypedAnswer::showRightAnswer(const std::string& text) {
  // Either label may be null, as an activity need not make both.
  if (tryAgainTitle) tryAgainTitle->setVisible(true);
  if (rightTitle) {
    rightTitle->setText(text);
    rightTitle->setVisible(true);
  }
}

void TypedAnswer::hideLabels() {
  if (tryAgainTitle) tryAgainTitle->setVisible(false);
  if (rightTitle) rightTitle->setVisible(false);
}

}  // namespace quorvel
