#pragma once
// What a slide may ask of the teacher mascot: "react" plays the clip named by reactType
// ("speak", "happy" or "sad"), "stopSpeak" rewinds her. Slides send these; the player hears them.
#include <string>

namespace quorvel {

struct MascotReaction {
  // The reaction asked for next (empty at start).
  static inline std::string reactType;
  static constexpr const char* REACT = "react";
  static constexpr const char* STOPSPEAK = "stopSpeak";
};

}  // namespace quorvel
