#pragma once
// The keyboard focus: at most one editable text receives typed text and keys. A touch that
// begins anywhere outside the focused input takes the focus away.
#include <string>

namespace ui {

class EditableText;

class Focus {
 public:
  // The focused input, or null (also once it is disposed or off the stage).
  static EditableText* current();
  static void set(EditableText* t);
  static void clear();
  // Convenience for the input sources: false when nothing has the focus.
  static bool typeText(const std::string& utf8);
  static bool key(const std::string& name);
};

}  // namespace ui
