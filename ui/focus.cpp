#include "ui/focus.h"

#include <SDL.h>

#include <memory>

#include "engine/stage.h"
#include "engine/touch.h"
#include "ui/text_input.h"

namespace ui {

namespace {

struct State {
  std::weak_ptr<eng::Node> node;
  EditableText* input = nullptr;
  std::weak_ptr<eng::Node> stage;
  eng::ListenerId listener = 0;
  uint64_t setDuring = 0;  // the stage's touch count when the focus was set
};

State& state() {
  static State s;
  return s;
}

bool sdlVideo() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

void unhookStage() {
  State& s = state();
  if (auto st = s.stage.lock()) st->off(s.listener);
  s.stage.reset();
  s.listener = 0;
}

void hookStage(eng::Stage* stage) {
  State& s = state();
  if (!stage) return;
  if (s.stage.lock().get() == stage) return;
  unhookStage();
  s.stage = stage->weak_from_this();
  s.listener = stage->on(eng::kTouch, [](eng::Event& e) {
    auto* te = dynamic_cast<eng::TouchEvent*>(&e);
    EditableText* cur = Focus::current();
    if (!te || !cur) return;
    auto* st = cur->stage();
    if (st && st->touchSerial() == state().setDuring) return;  // this touch gave the focus
    for (auto& t : te->touches) {
      if (t.phase != eng::TouchPhase::Began) continue;
      if (!te->getTouch(cur, eng::TouchPhase::Began)) Focus::clear();
      return;
    }
  });
}

}  // namespace

EditableText* Focus::current() {
  State& s = state();
  auto n = s.node.lock();
  if (!n || n->isDisposed() || !n->stage()) return nullptr;
  return s.input;
}

void Focus::set(EditableText* t) {
  State& s = state();
  // The input that had the focus, if it still lives (it may have just left the stage).
  auto heldNode = s.node.lock();
  EditableText* old = heldNode && !heldNode->isDisposed() ? s.input : nullptr;
  if (old == t && t && current() == t) {
    s.setDuring = t->stage()->touchSerial();  // asked again: kept through this touch too
    return;
  }
  s.node.reset();
  s.input = nullptr;
  if (old) old->focusChanged(false);
  if (!t || t->isDisposed() || !t->isSelectable() || !t->stage()) {
    // Also when the input that had the focus is gone already: the keyboard must not stay up.
    if (sdlVideo()) SDL_StopTextInput();
    return;
  }
  s.node = t->weak_from_this();
  s.input = t;
  s.setDuring = t->stage()->touchSerial();
  hookStage(t->stage());
  if (sdlVideo()) {
    eng::Rect r = t->bounds(nullptr);
    SDL_Rect rect{int(r.x), int(r.y), int(r.w), int(r.h)};
    SDL_SetTextInputRect(&rect);
    SDL_StartTextInput();  // brings up the on-screen keyboard where there is one
  }
  t->focusChanged(true);
}

void Focus::clear() { set(nullptr); }

void Focus::release(EditableText* t) {
  if (t && state().input == t) set(nullptr);
}

bool Focus::typeText(const std::string& utf8) {
  EditableText* t = current();
  if (!t) return false;
  t->typeText(utf8);
  return true;
}

bool Focus::key(const std::string& name) {
  EditableText* t = current();
  if (!t) return false;
  t->key(name);
  return true;
}

}  // namespace ui
