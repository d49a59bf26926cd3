/*
 * Runs a cycle for each point: showPoint fills the widgets that buildLayout made once, onCheck
 * judges the typed text, and showRightAnswer reveals the answer and starts the timer that calls
 * next. The check button's visibility doubles as the lock of this cycle: it goes when the answer
 * shows and comes back in showPoint.
 */
#include "objects/activities/look_answer/look_answer.h"

#include <cmath>

#include "objects/activities/frame/answer_input.h"

namespace quorvel {

LookAnswer::LookAnswer(SlideValue x) : TypedPoints(std::move(x), rows::LookAnswer) {}

void LookAnswer::buildLayout() {
  auto& con = *contentContainer();
  const float top = titleRowBottom();
  picture = ui::ImageLoader::make();
  picture->setName("picture");
  picture->setBoxSize(W, 0.3f * H);
  picture->setPosition(0, top);
  con.addChild(picture);

  eng::TextFormat f = textStyle("Sans Font", std::ceil(W / 24), 0x000000, eng::HAlign::Center);
  f.wordWrap = true;
  f.autoSize = eng::TextAutoSize::Height;
  question = eng::Text::make(W, 0, "", f);
  question->setName("question");
  question->setY(top + 0.3f * H);
  con.addChild(question);

  eng::TextFormat typed = textStyle("Sans Font", W / 30, 0x000000);
  typed.italic = false;
  input = answerInput(0.5f * W, 0.1f * H, typed);
  input->setBackground(ui::Skin::solid(0xFFFFFF));
  // Only x is set here; y depends on the question's height, so showPoint sets it.
  input->setX((W - 0.5f * W) / 2);
  con.addChild(input);

  modelTitle = addHiddenText("modelTitle", "Model Answer : ", textStyle("JF Font", W / 20, 0xFF0000), 0.1f * W,
                             0.8f * H, 0.5f * W, 0.1f * H);
  modelAnswer =
      addHiddenText("modelAnswer", "", textStyle("JF Font", W / 24, 0x282828), 0.1f * W, 0.9f * H, 0.8f * W, 0.2f * H);
}

void LookAnswer::showPoint() {
  picture->setSource(mediaPicturePath(pointText("img")));
  clearInput();
  question->setText(firstBreak(pointText("question")));
  // Must follow setText: a question that wraps to more lines pushes the input further down.
  input->setY(question->y() + 1.2f * question->height());
  check->setVisible(true);
  modelTitle->setVisible(false);
  modelAnswer->setVisible(false);
}

void LookAnswer::onCheck() {
  if (!check->visible()) return;  // hidden while the model answer shows
  // Case and spaces count, so "cat " does not match "cat".
  feedback(input->text() == pointText("answer"), false);
  showRightAnswer();
}

void LookAnswer::showRightAnswer() {
  modelTitle->setVisible(true);
  modelAnswer->setText(pointText("answer"));
  modelAnswer->setVisible(true);
  check->setVisible(false);
  // With the check button hidden, no second timer can be started from onCheck meanwhile.
  delayedCall(MODEL_ANSWER_SECONDS, [this] { next(); });
}

void LookAnswer::next() {
  if (hasNextItem()) {
    showNextItem();
  } else {
    send("right");
  }
}

}  // namespace quorvel
