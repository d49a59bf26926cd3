#include "objects/activities/frame/answer_input.h"

namespace quorvel {

ui::TextInputPtr answerInput(float w, float h, const eng::TextFormat& typed) {
  auto input = ui::TextInput::make();
  input->setName("answer");
  input->setBoxSize(w, h);
  eng::TextFormat f = typed;
  f.vAlign = eng::VAlign::Center;
  f.wordWrap = false;
  f.autoSize = eng::TextAutoSize::None;
  input->setTextStyle(f);
  input->setCaretColor(f.color);
  return input;
}

}  // namespace quorvel
