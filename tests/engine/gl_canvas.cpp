// The drawing canvas: circles, erasing, clearing, touches on painted parts, copying pixels.
#include <gtest/gtest.h>

#include "engine/canvas.h"
#include "tests/engine/gl_scene.h"

using namespace eng;
using gltest::near;

namespace {
struct CanvasTest : gltest::GlScene {};
}  // namespace

TEST_F(CanvasTest, CirclesEraseAndClear) {
  // The canvas covers local x from -20: circles left of its origin show too.
  auto cv = Canvas::make(Rect{-20, 0, 100, 60});
  cv->setPosition(40, 20);
  stage().addChild(cv);
  cv->drawCircle(-10, 10, 8, 0xFF0000);
  cv->drawCircle(30, 30, 20, 0x00FF00);
  cv->eraseCircle(30, 30, 6);
  shoot();
  EXPECT_TRUE(near(at(30, 30), 0xFF0000));  // centre of the first circle, left of the origin
  EXPECT_TRUE(near(at(30, 40), 0xFFFFFF));  // outside it
  EXPECT_TRUE(near(at(70 - 15, 50), 0x00FF00));
  EXPECT_TRUE(near(at(70, 50), 0xFFFFFF));  // erased hole
  EXPECT_TRUE(near(at(70 + 21, 50), 0xFFFFFF));

  // Touches land on painted pixels only.
  EXPECT_EQ(stage().hitTestStage({30, 30}), cv.get());
  EXPECT_EQ(stage().hitTestStage({55, 50}), cv.get());
  EXPECT_NE(stage().hitTestStage({70, 50}), cv.get());
  EXPECT_NE(stage().hitTestStage({100, 30}), cv.get());

  // Circles added after a clear survive it; those before do not.
  cv->drawCircle(0, 0, 4, 0x0000FF);
  cv->clear();
  cv->drawCircle(60, 40, 5, 0x0000FF);
  shoot();
  EXPECT_TRUE(near(at(30, 30), 0xFFFFFF));
  EXPECT_TRUE(near(at(40, 20), 0xFFFFFF));
  EXPECT_TRUE(near(at(100, 60), 0x0000FF));
  EXPECT_NE(stage().hitTestStage({30, 30}), cv.get());
}

TEST_F(CanvasTest, CopiedPixelsBecomeATexture) {
  auto cv = Canvas::make(40, 40);
  cv->drawCircle(20, 20, 10, 0xFF0000);
  // Not on the stage and never drawn: the copy still sees the circle.
  auto copy = cv->copyPixels(Rect{10, 10, 20, 30});
  ASSERT_NE(copy, nullptr);
  EXPECT_FLOAT_EQ(copy->width(), 20);
  EXPECT_FLOAT_EQ(copy->height(), 30);
  auto shown = Image::make(copy);
  shown->setPosition(100, 50);
  stage().addChild(shown);

  // From a sub-texture of a sheet: its own pixel coordinates, the rest of the sheet unseen.
  auto sheet = gltest::textureOf(4, 1, {0xFF00FF00, 0xFF0000FF, 0xFF0000FF, 0xFFFFFF00});
  auto sub = Texture::sub(sheet, Rect{1, 0, 3, 1}, Rect{}, "part");
  auto piece = Canvas::copyPixels(*sub, Rect{1, 0, 3, 1});  // one texel beyond its right edge
  ASSERT_NE(piece, nullptr);
  auto pieceImg = Image::make(piece);
  pieceImg->setScale(10);
  stage().addChild(pieceImg);
  EXPECT_EQ(Canvas::copyPixels(*sub, Rect{0, 0, 0, 5}), nullptr);
  shoot();
  EXPECT_TRUE(near(at(110, 60), 0xFF0000));       // circle centre at copy (10, 10)
  EXPECT_TRUE(near(at(101, 51), 0xFFFFFF));       // copy corner, outside the circle
  EXPECT_TRUE(near(at(110, 75), 0xFFFFFF));       // below the circle, inside the copy
  EXPECT_FLOAT_EQ(piece->width(), 3);
  EXPECT_TRUE(near(at(4, 5), 0x0000FF, 8));
  EXPECT_TRUE(near(at(15, 5), 0xFFFF00, 15));
  EXPECT_TRUE(near(at(27, 5), 0xFFFFFF));  // transparent: nothing beyond the sub-texture
}
