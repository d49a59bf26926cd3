#pragma once
// A logic-only engine (no GL) on virtual time for the UI kit tests, with touch helpers.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "engine/fonts.h"
#include "engine/stage.h"
#include "tests/engine/text_fonts.h"

namespace uitest {

inline eng::Engine::Options logicOnly(int w = 1280, int h = 800) {
  eng::Engine::Options o;
  o.width = w;
  o.height = h;
  o.withGraphics = false;
  o.virtualTime = true;
  o.virtualAudio = true;
  o.seed = 1;
  return o;
}

// Labels measure with the shared registry; give it the kit's default face.
inline void registerKitFont() {
  auto& reg = eng::FontRegistry::shared();
  if (!reg.contains("Sans Font")) reg.registerFontFile("Sans Font", texttest::kSans);
}

struct UiTest : ::testing::Test {
  eng::Engine engine{logicOnly()};
  eng::Stage& stage = engine.stage();

  void SetUp() override { registerKitFont(); }

  // Runs frames of 1/24 s for the given time.
  void run(double seconds) {
    const int n = int(seconds * 24 + 0.5);
    for (int i = 0; i < n; i++) engine.advance(1.0 / 24);
  }
  // A finger tap at a stage point: began, a frame, ended, a frame.
  void tap(eng::Vec2 p, int finger = 1) {
    stage.fingerDown(finger, p.x, p.y);
    run(1.0 / 24);
    stage.fingerUp(finger, p.x, p.y);
    run(1.0 / 24);
  }
  void tap(const eng::Node& n) { tap(centre(n)); }
  static eng::Vec2 centre(const eng::Node& n) {
    eng::Rect b = n.bounds(nullptr);
    return {b.x + b.w / 2, b.y + b.h / 2};
  }
  // A finger drag in `steps` moves of one frame each.
  void drag(eng::Vec2 from, eng::Vec2 to, int steps = 10, int finger = 1) {
    stage.fingerDown(finger, from.x, from.y);
    run(1.0 / 24);
    for (int i = 1; i <= steps; i++) {
      stage.fingerMove(finger, from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps);
      run(1.0 / 24);
    }
    stage.fingerUp(finger, to.x, to.y);
  }
};

inline void expectRect(const eng::Rect& r, float x, float y, float w, float h, float tol = 0.01f) {
  EXPECT_NEAR(r.x, x, tol);
  EXPECT_NEAR(r.y, y, tol);
  EXPECT_NEAR(r.w, w, tol);
  EXPECT_NEAR(r.h, h, tol);
}

}  // namespace uitest
