// Renderer pieces on an offscreen window: pixel checks of what is drawn.
#include <gtest/gtest.h>

#include "engine/renderer.h"
#include "engine/window.h"

namespace {

struct Px {
  int r, g, b, a;
};

class Offscreen : public ::testing::Test {
 protected:
  void SetUp() override {
    win = std::make_unique<eng::Window>(64, 48, true);
    ASSERT_TRUE(win->ok()) << win->error();
    ASSERT_TRUE(r.init());
  }
  Px at(int x, int y) {
    auto p = r.readPixels(x, y, 1, 1);
    return {p[0], p[1], p[2], p[3]};
  }
  std::unique_ptr<eng::Window> win;
  eng::Renderer r;
};

TEST_F(Offscreen, ClearsAndDrawsSolidRect) {
  r.beginFrame(64, 48, 0x102030);
  r.drawRect(eng::Matrix::translation(10, 5), 20, 10, 0xFF0000, 1);
  r.endFrame();
  Px bg = at(0, 0), in = at(15, 8), out = at(31, 8);
  EXPECT_EQ(bg.r, 0x10);
  EXPECT_EQ(bg.b, 0x30);
  EXPECT_EQ(in.r, 255);
  EXPECT_EQ(in.g, 0);
  EXPECT_EQ(out.r, 0x10);
}

}  // namespace
