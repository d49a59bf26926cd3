#pragma once
// The keyboard focus: at most one editable text receives typed text and keys. A touch that
// begins anywhere outside the focused input takes the focus away, unless the input took the
// focus from a handler of that same touch (a tap that shows an input and focuses it). SDL's
// text input (and with it the on-screen keyboard of a phone or tablet) is on while an input has
// the focus and off when none has it, also once the focused input is disposed or taken off the
// stage.
#include <string>

namespace ui {

class EditableText;

class Focus {
 public:
  // The focused input, or null (also once it is disposed or off the stage).
  static EditableText* current();
  static void set(EditableText* t);
  static void clear();
  // The input lets go of the focus if it holds it (it is being disposed or leaves the stage).
  static void release(EditableText* t);
  // Convenience for the input sources: false when nothing has the focus.
  static bool typeText(const std::string& utf8);
  static bool key(const std::string& name);
};

}  // namespace ui
