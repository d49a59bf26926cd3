#pragma once
// Shared by the menu screens and their widgets: clips that answer a resting touch, and the
// ways a menu opens the next screen.
#include <string>

#include "engine/node.h"

namespace quorvel {

// Sent by a menu widget the child has picked: its menu stops its own tweens.
inline constexpr const char* kRemoveTweens = "removeTweens";

// A clip that plays once up to its last frame and holds it while a touch or the pointer rests
// on it, and goes back to its first frame when no touch is left on it.
// fromSecondFrame: every touch event on the clip starts it again at frame index 1 (a pointer
// that keeps moving never lets it reach its end); otherwise it plays on from where it stands.
void playWhileTouched(eng::Clip& clip, bool fromSecondFrame = false);

// The clip of a texture sequence of the store, stopped on its first frame, one-shot.
std::shared_ptr<eng::Clip> menuClip(const std::string& sequence, double fps);

// Has the navigator show a screen with a slide of 1 s: forward slides left, back slides right.
void openScreen(const char* screenId, bool forward);

// The exit button of every screen: all sound stops and the application ends.
void quitCourse();

// A lesson chosen on a menu: writes the choice, stops the music (the child's mute choice
// stays) and opens the lesson player. Only the lessons menu sets isFromLessons, and only
// "Let's Play" shows the games.
void openLessonPlayer(const std::string& lessonID, bool fromLessons);

}  // namespace quorvel
