#pragma once
// The answer box of the typed-answer activities: a one-line text input of a fixed size, named
// "answer", that takes any character and any length (answers are compared as typed, so a space
// before or after the answer counts). Its caret has the typed text's colour; its background is
// the theme's unless the caller sets one.
#include <string>

#include "engine/text.h"
#include "ui/text_input.h"

namespace quorvel {

ui::TextInputPtr answerInput(float w, float h, const eng::TextFormat& typed);

}  // namespace quorvel
