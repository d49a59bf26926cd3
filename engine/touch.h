#pragma once
// Touches: mouse pointer and fingers, with phases hover, began, moved, ended.
#include <optional>
#include <vector>

#include "engine/event.h"
#include "engine/geom.h"

namespace eng {

class Node;

enum class TouchPhase { Hover, Began, Moved, Ended };

struct Touch {
  int id = 0;
  TouchPhase phase = TouchPhase::Hover;
  float globalX = 0, globalY = 0;
  float previousX = 0, previousY = 0;
  Node* target = nullptr;  // valid during dispatch
  bool mouse = false;      // from the mouse pointer (else a finger)
  Vec2 location(const Node* space) const;
};

// Event type "touch"; bubbles. A node receives it for touches whose target is the node or one
// of its descendants, and once with no such touch when the mouse pointer leaves it.
struct TouchEvent : Event {
  TouchEvent() : Event("touch", true) {}
  std::vector<Touch> touches;
  // The touch on `node` (its target is node or a descendant), optionally in a phase; null if none.
  const Touch* getTouch(const Node* node, std::optional<TouchPhase> phase = {}) const;
  bool interactsWith(const Node* node) const { return getTouch(node) != nullptr; }
};

inline const char* kTouch = "touch";

}  // namespace eng
