#pragma once
// The type table: every slide type the player knows, what it builds, which events it hears,
// whether the mascot hides first, where the object goes, and the game teardown before it is
// replaced. One row per type; each activity adds its builder to its own row.
#include <memory>
#include <string>

#include "app/lesson_content.h"
#include "engine/geom.h"

namespace quorvel {

class SlideObject;

enum class Placement {
  Area,           // in the content area, 0.8 w by (h - h/6)
  VideoBox,       // in the area, not resized, with the player's play/pause button (video)
  OverArea,       // in the area, not resized: it lays itself over the area (clip, picture)
  ReadingBox,     // in the area, 0.8 w by (h - h/16)
  Screen,         // on the player screen at (w/54.64, h/13), (w - w/27.32) by (h - h/6)
  OwnSize,        // in the area, not resized
};

// The content area's top-left corner on the player screen of a w x h stage. Fixed: the colouring
// page maps stage points into its canvas by it.
inline eng::Vec2 contentAreaOrigin(float w, float h) { return {w / 6, h / 13}; }

// What the player does to a game before it replaces it or leaves; each step on its own.
struct Teardown {
  bool stopTimers = false;  // the game's stopTimers()
  bool stopSound = false;   // the game's stopSound()
  bool markRemoved = false; // the game's `removed` flag: it starts no further round
  bool dispose = false;     // the game is taken off the stage and disposed at once
};

struct SlideEvents {
  bool right = false, react = false, stopSpeak = false;
};

using SlideBuilder = std::shared_ptr<SlideObject> (*)(const SlideValue&);

struct SlideType {
  const char* type;
  SlideBuilder build;  // null: nothing is built (not yet available)
  SlideEvents events;
  bool hidesMascot;
  Placement placement;
  Teardown teardown;
};

// The row of a type (exact case), or null for a type the table does not hold.
const SlideType* findSlideType(const std::string& type);
// Applies a row's teardown to the object built for it (nothing for objects that are no game).
void tearDownGame(const SlideType& row, SlideObject& obj);
// Tests replace a row's builder (null restores the table's own).
void overrideSlideBuilder(const std::string& type, SlideBuilder build);
size_t slideTypeCount();
// Row i of the table, 0 <= i < slideTypeCount(), in the table's order.
const SlideType& slideTypeAt(size_t i);

}  // namespace quorvel
