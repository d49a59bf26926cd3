#include "objects/activities/typed/typed_answer.h"

#include "engine/touch.h"

namespace quorvel {

std::string lowerAscii(std::string s) {
  for (auto& c : s)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return s;
}
char32_t lowerAscii(char32_t c) { return c >= U'A' && c <= U'Z' ? c - U'A' + U'a' : c; }
char32_t upperAscii(char32_t c) { return c >= U'a' && c <= U'z' ? c - U'a' + U'A' : c; }

std::shared_ptr<ui::TextInput> answerBox(float w, float h, float textSize) {
  auto input = ui::TextInput::make();
  input->setName("answer");
  input->setBoxSize(w, h);
  input->setBackground(ui::Skin::solid(0x000000, 0.5f));
  eng::TextFormat f;
  f.font = "Sans Font";
  f.size = textSize;
  f.color = 0xFFFFFF;
  f.vAlign = eng::VAlign::Center;
  input->setTextStyle(f);
  input->setCaretColor(0xFFFFFF);
  return input;
}

TypedAnswer::TypedAnswer(SlideValue x, const FrameRow& row) : ActivityFrame(std::move(x), row) {}

void TypedAnswer::onStageReady() {
  ActivityFrame::onStageReady();
  if (check) {
    std::weak_ptr<eng::Node> weak = weak_from_this();
    eng::Node* button = check.get();
    check->on(eng::kTouch, [weak, button](eng::Event& e) {
      auto self = std::static_pointer_cast<TypedAnswer>(weak.lock());
      if (self && !self->isDisposed() && static_cast<eng::TouchEvent&>(e).getTouch(button, eng::TouchPhase::Began))
        self->onCheck();
    });
  }
  // After the last item there is no next one to unlock the button: where the player keeps this
  // slide (the last of a lesson), a further right answer is judged and sends "right" again.
  on("right", [this](eng::Event&) { unlock(); });
}

void TypedAnswer::onCheck() {
  if (locked_ || !hasItems()) return;
  stopInstruction();
  const bool right = judge();
  feedback(right);
  if (isDisposed()) return;
  if (right) {
    // A happy sound that cannot play never ends: nothing would unlock the button.
    if (titleSound && titleSound->playing()) {
      locked_ = true;
      happy_ = titleSound;
    }
    onRight();
  } else {
    onWrong();
  }
}

void TypedAnswer::showNextItem() {
  unlock();
  nextItem();
}

void TypedAnswer::onSoundsStopped() {
  if (locked_ && happy_ && !happy_->completed()) unlock();
}

void TypedAnswer::unlock() {
  locked_ = false;
  happy_.reset();
}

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
