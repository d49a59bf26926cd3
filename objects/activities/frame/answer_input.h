#pragma once
// The answer boxes of the typed-answer activities: a one-line text input of a fixed size, named
// "answer", that takes any character and any length (answers are compared as typed, so a space
// before or after the answer counts). Its caret has the typed text's colour.
#include <memory>

#include "engine/text.h"
#include "ui/text_input.h"

namespace quorvel {

// With the typed text's format; the background is the theme's unless the caller sets one.
ui::TextInputPtr answerInput(float w, float h, const eng::TextFormat& typed);

// A box for a typed word: white upright "Sans Font" letters of the given size on a dark box, so
// that they show on the light slide.
ui::TextInputPtr answerBox(float w, float h, float textSize, eng::HAlign align = eng::HAlign::Left);

}  // namespace quorvel
