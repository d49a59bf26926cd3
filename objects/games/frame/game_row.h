#pragma once
// How one arcade game differs from the game frame: its background, the texts of its score bar,
// whether it runs the round clock, its pauses, and the size of its play-again question. Each
// game class defines its row in a file of its own beside the class (<class>_row.cpp).
#include <cstdint>

namespace quorvel {

// A length as a share of the stage: ofW x W + ofH x H.
struct StageShare {
  float ofW = 0, ofH = 0;
  float of(float W, float H) const { return ofW * W + ofH * H; }
};

struct GameRow {
  const char* className = "";

  // The background picture, at 0,0 of the game; the bar and every piece lie in its space.
  const char* background = "";
  StageShare bgWidth{1, 0}, bgHeight{0, 1};

  // A text of the bar: italic, white, in a size of ceil(size) pixels. Not shown: not built.
  struct BarText {
    bool shown = false;
    const char* font = "Sans Font";
    StageShare size;
  };
  BarText score{true, "Sans Font", {1.f / 30, 0}};
  BarText prompt;  // the round's prompt text, in the left third
  BarText time;    // the time text at the left end; a game with it runs the round clock

  double nextRoundDelay = 0;  // seconds from the end of a round to the next one (0: at once)
  double questionDelay = 0;   // seconds from the end of the last round to the question

  struct Question {
    StageShare height{0, 1.f / 3};
    StageShare messageSize{1.f / 50, 0};
    // The buttons: the theme's unless a caption font is named; then they share the box's
    // width, `buttonGap` apart.
    const char* buttonFont = nullptr;
    StageShare buttonSize;
    uint32_t buttonColor = 0x000000;
    StageShare buttonGap;
  } question;
};

}  // namespace quorvel
