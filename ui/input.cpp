/*
 * Connects the engine's hooks to the focus and the navigator, and finds the scroll target by
 * climbing from the hit node.
 */
#include "ui/input.h"

#include "engine/engine.h"
#include "engine/stage.h"
#include "ui/focus.h"
#include "ui/navigator.h"
#include "ui/scroller.h"

namespace ui {

void connectInput(eng::Engine& e) {
  auto& h = e.hooks();
  h.typeText = [](const std::string& t) { Focus::typeText(t); };
  h.key = [](const std::string& k) { Focus::key(k); };
  h.screenId = [] { return Navigator::shownScreenId(); };
}

bool scrollAt(eng::Stage& stage, eng::Vec2 p, float dx, float dy) {
  for (eng::Node* n = stage.hitTestStage(p); n; n = n->parent()) {
    if (auto* s = dynamic_cast<Scrollable*>(n)) {
      // The first match ends the search whether or not it moved, so outer scrollers stay still.
      s->scrollBy(dx, dy);
      return true;
    }
  }
  return false;
}

}  // namespace ui
