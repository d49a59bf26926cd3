#pragma once
// Helpers for the menu and download tests: showing a screen afresh, taps at a node's centre,
// and frames that do not wait for asynchronous jobs (to watch work that spans frames).
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/start_point.h"
#include "app_fixture.h"
#include "engine/engine.h"
#include "ui/navigator.h"

namespace quorvel::menutest {

inline ui::Navigator& nav() { return *StartPoint::screenNavigator; }
inline std::string screenId() { return nav().currentScreenId(); }

// Shows a screen without a transition: time 0 of its timeline.
template <class S>
std::shared_ptr<S> show(const char* id) {
  EXPECT_TRUE(eng::engine().hooks().showScreen(id));
  return std::dynamic_pointer_cast<S>(nav().activeScreen());
}

template <class S>
std::shared_ptr<S> active() {
  return std::dynamic_pointer_cast<S>(nav().activeScreen());
}

inline eng::Vec2 centre(const eng::Node& n) {
  eng::Rect b = n.bounds(nullptr);
  return {b.x + b.w / 2, b.y + b.h / 2};
}

// A finger down and up at the node's centre, a frame each.
inline void tap(apptest::AppRun& run, const eng::Node& n) {
  auto p = centre(n);
  run.engine().stage().fingerDown(0, p.x, p.y);
  run.frames(1);
  run.engine().stage().fingerUp(0, p.x, p.y);
  run.frames(1);
}

// Frames of 1/24 s that only take the results that have arrived, with a short real pause.
inline void freeFrames(apptest::AppRun& run, int n) {
  for (int i = 0; i < n; i++) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    run.engine().drainPosts();
    run.engine().tickTimers(1.0 / 24);
    run.engine().tickFrame(1.0 / 24);
  }
}

// Free frames until pred holds; false if it did not within the real-time guard.
template <class Pred>
bool freeFramesUntil(apptest::AppRun& run, Pred pred, double seconds = 30) {
  auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!pred()) {
    if (std::chrono::steady_clock::now() > end) return false;
    freeFrames(run, 1);
  }
  return true;
}

}  // namespace quorvel::menutest
