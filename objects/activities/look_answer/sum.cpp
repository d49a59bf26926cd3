#include "objects/activities/look_answer/sum.h"

#include <cmath>

#include "objects/activities/frame/answer_input.h"
#include "objects/activities/frame/captions.h"
#include "objects/player/player_widgets.h"

namespace quorvel {

std::string sumText(const std::string& exercise) {
  std::string t = exercise;
  const size_t p = t.find('/');
  if (p != std::string::npos) t.replace(p, 1, "\xC3\xB7");  // ÷
  return t;
}

Sum::Sum(SlideValue x) : TypedPoints(std::move(x), rows::Sum) {}

void Sum::buildLayout() {
  auto& con = *contentContainer();
  exerciseFrame = std::make_shared<TitleFrame>(2);
  exerciseFrame->setName("exerciseFrame");
  con.addChild(exerciseFrame);  // sizes itself on the stage; then it is stretched to its box
  if (exerciseFrame->width() > 0 && exerciseFrame->height() > 0) {
    exerciseFrame->setScaleX(W / 2 / exerciseFrame->width());
    exerciseFrame->setScaleY(0.2f * H / exerciseFrame->height());
  }
  exerciseFrame->setPosition(0.25f * W, 0.25f * H);

  eng::TextFormat f = textStyle("Sans Font", std::ceil(W / 24), 0x000000);
  f.autoSize = eng::TextAutoSize::Both;
  exercise = eng::Text::make(0, 0, "", f);
  exercise->setName("exercise");
  exercise->setY(0.3f * H);
  con.addChild(exercise);

  // White digits need the dark box of the typed answers (the theme's input skin is white).
  input = answerBox(0.1f * W, 0.1f * H, W / 30, eng::HAlign::Center);
  input->setY(0.3f * H);
  con.addChild(input);

  tryAgain = addHiddenText("tryAgain", TRY_AGAIN, textStyle("JF Font", W / 20, 0xFF0000, eng::HAlign::Center),
                           0.1f * W, 0.7f * H, W / 3.5f, 0.1f * H);
  correctAnswer =
      addHiddenText("correctAnswer", "", textStyle("JF Font", W / 24, 0x282828), 0.1f * W, 0.8f * H, 0.8f * W, 0.2f * H);
}

void Sum::placePair() {
  const float t = exercise->width();
  const float left = W / 2 - 0.6f * t - 0.05f * W;
  exercise->setX(left);
  input->setX(left + 1.2f * t);
}

void Sum::showPoint() {
  lock_.release();
  clearInput();
  exercise->setText(sumText(pointText("sum")));
  placePair();
}

void Sum::onCheck() {
  if (lock_.locked()) return;
  const bool right = input->text() == pointText("answer");
  feedback(right, false);
  if (right) lock_.lock(titleSound);
  tryAgain->setVisible(!right);
  correctAnswer->setVisible(!right);
  if (right) return;
  correctAnswer->setText(CORRECT_ANSWER + pointText("answer"));
  clearInput();
}

// Leaving the title stopped the happy sound: the exercise waits for a new right answer.
void Sum::onSoundsStopped() { lock_.soundsStopped(); }

void Sum::onFeedBackComplete() {
  // After the last exercise nothing else releases the lock: where the player keeps this slide
  // (the last of a lesson), a further right answer is judged like any other.
  lock_.release();
  TypedPoints::onFeedBackComplete();
}

}  // namespace quorvel
