// The product: the course in a full-screen window, on real time.
#include <SDL.h>

#include <chrono>
#include <string>
#include <thread>

#include "app/application.h"
#include "engine/engine.h"
#include "engine/window.h"
#include "ui/input.h"

namespace {

std::string keyName(SDL_Keycode k) {
  switch (k) {
    case SDLK_BACKSPACE: return "Backspace";
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return "Enter";
    case SDLK_DELETE: return "Delete";
    case SDLK_LEFT: return "Left";
    case SDLK_RIGHT: return "Right";
    case SDLK_HOME: return "Home";
    case SDLK_END: return "End";
    case SDLK_TAB: return "Tab";
    case SDLK_ESCAPE: return "Escape";
    default: return "";
  }
}

}  // namespace

int main(int, char**) {
  // Mouse and touch stay apart: each becomes its own kind of touch.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  // The sound opens, and the assets and the music decode on worker threads, while the window
  // and GL are set up.
  const std::string appDir = quorvel::defaultAppDir();
  quorvel::prepare(appDir);
  eng::Engine::Options o;
  o.headless = false;
  o.title = quorvel::WINDOW_TITLE;
  eng::Engine engine(o);
  if (!engine.window() || !engine.window()->ok()) {
    SDL_Log("cannot open the window");
    // The decoding prepare() began stops before the sound system it decodes with goes.
    quorvel::shutdown();
    return 1;
  }
  engine.openUrl = [](const std::string& url) { SDL_OpenURL(url.c_str()); };
  // SDL starts with text input on where there is no on-screen keyboard; it stays off until an
  // input takes the focus.
  SDL_StopTextInput();

  std::string storage;
  if (char* p = SDL_GetPrefPath("Nuvak", "quorvel")) {
    storage = p;
    SDL_free(p);
  }
  quorvel::launch({appDir, storage, false});

  auto& stage = engine.stage();
  const auto frameTime = std::chrono::duration<double>(1.0 / 24.0);
  auto last = std::chrono::steady_clock::now();
  bool running = true;
  while (running && !engine.quitRequested()) {
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
      int dw = stage.stageWidth(), dh = stage.stageHeight();
      int ww = 0, wh = 0;
      SDL_GetWindowSize(static_cast<SDL_Window*>(engine.window()->sdlWindow()), &ww, &wh);
      float sx = ww > 0 ? float(dw) / ww : 1, sy = wh > 0 ? float(dh) / wh : 1;  // high-DPI
      switch (ev.type) {
        case SDL_QUIT: running = false; break;
        case SDL_MOUSEMOTION:
          if (ev.motion.which != SDL_TOUCH_MOUSEID) stage.mouseMove(ev.motion.x * sx, ev.motion.y * sy);
          break;
        case SDL_MOUSEBUTTONDOWN:
          if (ev.button.which != SDL_TOUCH_MOUSEID && ev.button.button == SDL_BUTTON_LEFT)
            stage.mouseDown(ev.button.x * sx, ev.button.y * sy);
          break;
        case SDL_MOUSEBUTTONUP:
          if (ev.button.which != SDL_TOUCH_MOUSEID && ev.button.button == SDL_BUTTON_LEFT)
            stage.mouseUp(ev.button.x * sx, ev.button.y * sy);
          break;
        case SDL_FINGERDOWN: stage.fingerDown(int(ev.tfinger.fingerId), ev.tfinger.x * dw, ev.tfinger.y * dh); break;
        case SDL_FINGERMOTION: stage.fingerMove(int(ev.tfinger.fingerId), ev.tfinger.x * dw, ev.tfinger.y * dh); break;
        case SDL_FINGERUP: stage.fingerUp(int(ev.tfinger.fingerId), ev.tfinger.x * dw, ev.tfinger.y * dh); break;
        case SDL_MOUSEWHEEL: {
          eng::Vec2 p = stage.mousePosition();
          ui::scrollAt(stage, p, 0, -float(ev.wheel.y) * ui::kWheelNotch);
          break;
        }
        case SDL_TEXTINPUT:
          if (auto& f = engine.hooks().typeText) f(ev.text.text);
          break;
        case SDL_KEYDOWN: {
          std::string k = keyName(ev.key.keysym.sym);
          if (!k.empty())
            if (auto& f = engine.hooks().key) f(k);
          break;
        }
        case SDL_WINDOWEVENT:
          switch (ev.window.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED:
              // One stage unit is one drawable pixel; built screens are not laid out again.
              stage.setSize(engine.window()->drawableWidth(), engine.window()->drawableHeight());
              break;
            case SDL_WINDOWEVENT_EXPOSED:
              // Only what changes is drawn: an uncovered window shows its kept picture again.
              engine.requestPresent();
              break;
            case SDL_WINDOWEVENT_LEAVE: stage.mouseLeave(); break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
              if (auto& f = engine.hooks().deactivate) f();
              break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
              if (auto& f = engine.hooks().activate) f();
              break;
          }
          break;
        default: break;
      }
    }
    auto now = std::chrono::steady_clock::now();
    double dt = std::chrono::duration<double>(now - last).count();
    last = now;
    engine.frame(std::min(dt, 0.25));
    auto next = now + frameTime;
    std::this_thread::sleep_until(next - std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                             std::chrono::duration<double>(0)));
  }
  quorvel::shutdown();
  return 0;
}
