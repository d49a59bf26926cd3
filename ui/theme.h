#pragma once
// One place that styles the kit: every control takes its defaults from the theme at the moment
// it is made. The application applies a theme once at start; until then the built-in mobile
// look is in force.
#include <cstdint>
#include <string>

#include "engine/text.h"
#include "engine/texture.h"
#include "ui/control.h"

namespace ui {

// A coloured fill or a texture stretched to a size (texture wins when set).
struct Skin {
  uint32_t color = 0xFFFFFF;
  float alpha = 1;
  eng::TexturePtr texture;
  bool none = false;  // draw nothing
  static Skin solid(uint32_t rgb, float a = 1) { return {rgb, a, nullptr, false}; }
  static Skin image(eng::TexturePtr t) { return {0xFFFFFF, 1, std::move(t), false}; }
  static Skin empty() { return {0, 0, nullptr, true}; }
};

struct Theme {
  eng::TextFormat text;  // labels

  // Text inputs and text areas.
  eng::TextFormat inputText;
  eng::TextFormat promptText;
  Skin inputBackground;
  uint32_t caretColor = 0x000000;
  float inputPadding = 6;

  // Lists.
  float rowHeight = 64;
  Skin rowNormal;
  Skin rowSelected;
  eng::TextFormat rowText;
  eng::TextFormat rowAccessoryText;
  Skin listBackground;

  // Scroll bars of lists and scroll containers.
  uint32_t scrollBarColor = 0x000000;
  float scrollBarAlpha = 0.45f;
  float scrollBarWidth = 6;
  float scrollBarMinLength = 24;

  // Buttons with a caption.
  Skin buttonUp;
  Skin buttonDown;
  eng::TextFormat buttonText;
  float buttonPadding = 16;

  // Alerts.
  Skin alertOverlay;
  Skin alertBackground;
  eng::TextFormat alertTitle;
  eng::TextFormat alertMessage;
  float alertPadding = 20;
  float alertButtonHeight = 56;
  float alertGap = 16;

  // Progress bars.
  Skin progressTrack;
  Skin progressFill;

  // The built-in look for touch screens: light surfaces, large targets.
  static Theme mobile();
};

const Theme& theme();
void applyTheme(const Theme& t);

}  // namespace ui
