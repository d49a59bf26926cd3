/*
 * Makes the one-line answer inputs: answerBox only chooses a text format and a dark background,
 * and leaves name, size and caret to answerInput.
 */
#include "objects/activities/frame/answer_input.h"

namespace quorvel {

ui::TextInputPtr answerInput(float w, float h, const eng::TextFormat& typed) {
  auto input = ui::TextInput::make();
  input->setName("answer");
  input->setBoxSize(w, h);
  // A copy, whose wrapping and sizing are overridden so that the box keeps its given size.
  eng::TextFormat f = typed;
  f.vAlign = eng::VAlign::Center;
  f.wordWrap = false;
  f.autoSize = eng::TextAutoSize::None;
  input->setTextStyle(f);
  input->setCaretColor(f.color);
  return input;
}

ui::TextInputPtr answerBox(float w, float h, float textSize, eng::HAlign align) {
  eng::TextFormat f;
  f.font = "Sans Font";
  f.size = textSize;
  f.color = 0xFFFFFF;
  f.hAlign = align;
  auto input = answerInput(w, h, f);
  input->setBackground(ui::Skin::solid(0x000000, 0.5f));
  return input;
}

}  // namespace quorvel
