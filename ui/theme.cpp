/*
 * Builds the default look and holds the one theme that the whole kit reads. Fields that mobile()
 * doesn't set, such as the paddings and scroll bar values, keep the initial values from the
 * struct.
 */
#include "ui/theme.h"

namespace ui {

Theme Theme::mobile() {
  Theme t;  // texts in the default font, which the application names
  t.text = {"", 24, 0x282828, false, false, HAlign::Left, VAlign::Top, false};

  t.inputText = {"", 24, 0x282828, false, false, HAlign::Left, VAlign::Center, false};
  t.promptText = t.inputText;
  t.promptText.color = 0x9A9A9A;
  t.inputBackground = Skin::solid(0xFFFFFF);
  t.caretColor = 0x282828;

  t.rowHeight = 64;
  t.rowNormal = Skin::solid(0xF3F3F3);
  t.rowSelected = Skin::solid(0x40C0CB);
  t.rowText = {"", 24, 0x282828, false, false, HAlign::Left, VAlign::Top, false};
  t.rowAccessoryText = t.rowText;
  t.rowAccessoryText.size = 18;
  t.listBackground = Skin::empty();

  t.buttonUp = Skin::solid(0x40C0CB);
  t.buttonDown = Skin::solid(0x2A98A1);
  t.buttonText = {"", 24, 0xFFFFFF, true, false, HAlign::Center, VAlign::Center, false};

  t.alertOverlay = Skin::solid(0x000000, 0.4f);
  t.alertBackground = Skin::solid(0xFFFFFF);
  t.alertTitle = {"", 28, 0x282828, true, false, HAlign::Center, VAlign::Center, false};
  t.alertMessage = {"", 24, 0x282828, false, false, HAlign::Center, VAlign::Center, true};

  t.progressTrack = Skin::solid(0x282828);
  t.progressFill = Skin::solid(0x40C0CB);
  return t;
}

namespace {
Theme& current() {
  // Built on the first call, so theme() has a usable look even when nothing has been applied yet.
  static Theme t = Theme::mobile();
  return t;
}
}  // namespace

const Theme& theme() { return current(); }
// Assigns into the same object, so references obtained earlier from theme() stay valid and see the
// new values.
void applyTheme(const Theme& t) { current() = t; }

}  // namespace ui
