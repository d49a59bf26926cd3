// A container turned in 3D: mirroring, perspective, nesting and facing.
#include <gtest/gtest.h>

#include <numbers>

#include "engine/sprite3d.h"
#include "tests/engine/gl_scene.h"

using namespace eng;
using gltest::near;

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

struct Sprite3DTest : gltest::GlScene {
  // A 40x40 picture, left half red, right half blue, centred on (x, y).
  std::shared_ptr<Sprite3D> card(float x, float y) {
    auto s = Sprite3D::make();
    std::vector<uint32_t> halves(16, 0xFFFF0000);
    for (int row = 0; row < 4; ++row)
      for (int col = 2; col < 4; ++col) halves[size_t(row * 4 + col)] = 0xFF0000FF;
    auto img = Image::make(gltest::textureOf(4, 4, halves));
    img->setScale(10);
    s->addChild(img);
    s->setPivot(20, 20);
    s->setPosition(x, y);
    stage().addChild(s);
    return s;
  }
  // Rows painted (not white) in column x.
  int columnHeight(int x) const {
    int n = 0;
    for (int y = 0; y < H; ++y)
      if (!near(at(x, y), 0xFFFFFF, 10)) ++n;
    return n;
  }
};

}  // namespace

TEST_F(Sprite3DTest, FlatAndHalfTurnedCards) {
  auto flat = card(30, 60);
  auto turned = card(90, 60);
  turned->setRotationY(kPi);
  EXPECT_TRUE(flat->isFrontFacing());
  EXPECT_FALSE(turned->isFrontFacing());
  shoot();
  EXPECT_TRUE(near(at(15, 60), 0xFF0000));
  EXPECT_TRUE(near(at(45, 60), 0x0000FF));
  // A half turn about the vertical axis shows the picture mirrored, same size.
  EXPECT_TRUE(near(at(75, 60), 0x0000FF));
  EXPECT_TRUE(near(at(105, 60), 0xFF0000));
  EXPECT_TRUE(near(at(69, 60), 0xFFFFFF));
  EXPECT_TRUE(near(at(111, 60), 0xFFFFFF));
}

TEST_F(Sprite3DTest, TurnedFaceInsideATurnedCardReadsTheRightWayRound) {
  // The face layer is turned by half a turn inside the card; turning the card shows it unmirrored.
  auto outer = Sprite3D::make();
  auto face = card(20, 20);
  face->removeFromParent();
  face->setRotationY(kPi);
  outer->addChild(face);
  outer->setPivot(20, 20);
  outer->setPosition(80, 60);
  outer->setRotationY(kPi);
  stage().addChild(outer);
  shoot();
  EXPECT_TRUE(near(at(65, 60), 0xFF0000));
  EXPECT_TRUE(near(at(95, 60), 0x0000FF));
}

TEST_F(Sprite3DTest, PartTurnIsForeshortenedWithTheNearSideLarger) {
  auto s = card(80, 60);
  s->setRotationY(0.8f);
  s->setAlpha(0.5f);
  shoot();
  int left = -1, right = -1;
  for (int x = 0; x < W; ++x)
    if (columnHeight(x) > 0) {
      if (left < 0) left = x;
      right = x;
    }
  ASSERT_GE(left, 0);
  int width = right - left + 1;
  EXPECT_LT(width, 36);  // 40 * cos(0.8) is about 28, give or take the perspective
  EXPECT_GT(width, 20);
  // One side comes nearer, the other goes away: their heights differ clearly.
  int hl = columnHeight(left + 1), hr = columnHeight(right - 1);
  EXPECT_GT(std::abs(hl - hr), 4) << hl << " vs " << hr;
  // Half alpha: red at half strength over white.
  EXPECT_TRUE(near(at(left + 3, 60), 255, 128, 128, 6));
}
