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

  eng::TextFormat f;
  f.font = "Sans Font";
  f.italic = true;
  f.size = std::ceil(W / 24);
  f.color = 0x000000;
  f.hAlign = eng::HAlign::Center;
  f.wordWrap = true;
  f.autoSize = eng::TextAutoSize::Height;
  question = eng::Text::make(W, 0, "", f);
  question->setName("question");
  question->setY(top + 0.3f * H);
  con.addChild(question);

  eng::TextFormat typed;
  typed.font = "Sans Font";
  typed.size = W / 30;
  typed.color = 0x000000;
  input = answerInput(0.5f * W, 0.1f * H, typed);
  input->setBackground(ui::Skin::solid(0xFFFFFF));
  input->setX((W - 0.5f * W) / 2);
  con.addChild(input);

  eng::TextFormat t;
  t.font = "JF Font";
  t.size = W / 20;
  t.color = 0xFF0000;
  modelTitle = eng::Text::make(0.5f * W, 0.1f * H, "Model Answer : ", t);
  modelTitle->setName("modelTitle");
  modelTitle->setPosition(0.1f * W, 0.8f * H);
  con.addChild(modelTitle);

  t.size = W / 24;
  t.color = 0x282828;
  t.wordWrap = true;
  modelAnswer = eng::Text::make(0.8f * W, 0.2f * H, "", t);
  modelAnswer->setName("modelAnswer");
  modelAnswer->setPosition(0.1f * W, 0.9f * H);
  con.addChild(modelAnswer);
}

void LookAnswer::showPoint() {
  picture->setSource(mediaPicturePath(pointText("img")));
  clearInput();
  question->setText(firstBreak(pointText("question")));
  input->setY(question->y() + 1.2f * question->height());
  check->setVisible(true);
  modelTitle->setVisible(false);
  modelAnswer->setVisible(false);
}

void LookAnswer::onCheck() {
  if (!check->visible()) return;  // hidden while the model answer shows
  feedback(input->text() == pointText("answer"), false);
  showRightAnswer();
}

void LookAnswer::showRightAnswer() {
  modelTitle->setVisible(true);
  modelAnswer->setText(pointText("answer"));
  modelAnswer->setVisible(true);
  check->setVisible(false);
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
