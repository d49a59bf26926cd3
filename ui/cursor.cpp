/*
 * Remembers the wanted pointer shape in one shared variable and hands changes to SDL; touch
 * listeners on nodes drive it.
 */
#include "ui/cursor.h"

#include <SDL.h>

#include "engine/touch.h"

namespace ui {

namespace {
CursorKind g_kind = CursorKind::Arrow;
}

void setCursor(CursorKind k) {
  if (k == g_kind) return;
  // Recorded before the video check, so currentCursor() answers without a window too.
  g_kind = k;
  if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
  // System cursors live for the run; SDL frees them when video shuts down.
  static SDL_Cursor* arrow = nullptr;
  static SDL_Cursor* hand = nullptr;
  SDL_Cursor*& c = k == CursorKind::Hand ? hand : arrow;
  if (!c) c = SDL_CreateSystemCursor(k == CursorKind::Hand ? SDL_SYSTEM_CURSOR_HAND : SDL_SYSTEM_CURSOR_ARROW);
  if (c) SDL_SetCursor(c);
}

CursorKind currentCursor() { return g_kind; }

void useHandCursor(eng::Node& node) {
  eng::Node* self = &node;
  node.on(eng::kTouch, [self](eng::Event& e) {
    auto* te = dynamic_cast<eng::TouchEvent*>(&e);
    if (!te) return;
    const eng::Touch* t = te->getTouch(self);
    if (t && t->mouse) setCursor(CursorKind::Hand);
    else if (!t) {
      // No touch on this node: a mouse found elsewhere restores the arrow, while fingers leave it.
      for (auto& other : te->touches)
        if (other.mouse) setCursor(CursorKind::Arrow);
    }
  });
}

}  // namespace ui
