// Filters: what each one does to the pixels around and inside a node.
#include <gtest/gtest.h>

#include "engine/filter.h"
#include "tests/engine/gl_scene.h"

using namespace eng;
using gltest::near;
using gltest::Px;

namespace {
struct FilterTest : gltest::GlScene {};
}  // namespace

TEST_F(FilterTest, GlowSpreadsTheColourAroundTheShapeOnly) {
  stage().setColor(0x000000);
  auto box = Quad::make(30, 30, 0x0000FF);
  box->setPosition(60, 40);
  box->setFilter(GlowFilter::make(0xFFFFFF, 20, 1));
  stage().addChild(box);
  shoot();
  Px inside = at(75, 55), edge = at(57, 55), near3 = at(52, 55), far = at(10, 10);
  EXPECT_TRUE(near(inside, 0x0000FF)) << "the node stays on top of its glow";
  EXPECT_GT(edge.r, 60);  // just outside: bright halo
  EXPECT_GT(edge.r, near3.r);  // fading with distance
  EXPECT_GT(near3.r, 0);
  EXPECT_TRUE(near(far, 0x000000));
  // Symmetric: the halo below matches the halo to the left.
  EXPECT_NEAR(at(75, 72).r, at(57, 55).r, 12);

  box->setFilter(nullptr);
  shoot();
  EXPECT_TRUE(near(at(57, 55), 0x000000));
}

TEST_F(FilterTest, DropShadowFallsDownRightWithItsDefaults) {
  auto shadowed = DropShadowFilter::make();
  EXPECT_FLOAT_EQ(shadowed->distance(), 4);
  EXPECT_FLOAT_EQ(shadowed->angle(), 0.785f);
  EXPECT_EQ(shadowed->color(), 0x000000u);
  EXPECT_FLOAT_EQ(shadowed->alpha(), 0.5f);
  EXPECT_FLOAT_EQ(shadowed->blur(), 1);
  auto box = Quad::make(20, 20, 0xFF0000);
  box->setPosition(40, 40);
  box->setFilter(shadowed);
  stage().addChild(box);
  shoot();
  // About (2.8, 2.8) down right: half-dark white below and right, nothing above and left.
  EXPECT_TRUE(near(at(50, 50), 0xFF0000));
  EXPECT_TRUE(near(at(50, 61), 0x808080, 16));
  EXPECT_TRUE(near(at(61, 50), 0x808080, 16));
  EXPECT_TRUE(near(at(50, 38), 0xFFFFFF));
  EXPECT_TRUE(near(at(38, 50), 0xFFFFFF));
}

TEST_F(FilterTest, TintAndColourMatrixChangeColoursAsTheMatrixSays) {
  struct Case {
    const char* what;
    uint32_t source;  // opaque
    std::shared_ptr<ColorMatrixFilter> filter;
    uint32_t expected;
  };
  auto desaturate = ColorMatrixFilter::make();
  desaturate->adjustSaturation(-1);
  auto saturateThenTint = ColorMatrixFilter::make();
  saturateThenTint->adjustSaturation(0.5f);
  saturateThenTint->tint(0x00FF00, 1);
  const Case cases[] = {
      // The hint card: 0.3 of the colour kept, plus 0.7 of cyan times the colour's luminance.
      {"cyan tint on white", 0xFFFFFF, TintFilter::make(0x00FFFF, 0.7f), 0x4DFFFF},
      {"cyan tint on grey", 0x808080, TintFilter::make(0x00FFFF, 0.7f), 0x268080},
      {"no saturation", 0xFF0000, desaturate, 0x4C4C4C},
      // Saturation keeps the luminance, which the full tint then carries.
      {"saturate, then tint fully", 0xFF0000, saturateThenTint, 0x004C00},
  };
  int i = 0;
  for (const Case& c : cases) {
    auto img = Image::make(gltest::textureOf(1, 1, {0xFF000000 | c.source}));
    img->setScale(20);
    img->setPosition(float(i * 30), 0);
    img->setFilter(c.filter);
    stage().addChild(img);
    ++i;
  }
  shoot();
  i = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(near(at(i * 30 + 10, 10), c.expected, 2));
    auto ch = [](uint32_t v, int shift) { return float((v >> shift) & 0xFF) / 255.f; };
    auto out = c.filter->apply({ch(c.source, 16), ch(c.source, 8), ch(c.source, 0), 1});
    EXPECT_NEAR(out[0] * 255, ch(c.expected, 16) * 255, 1.5);
    EXPECT_NEAR(out[1] * 255, ch(c.expected, 8) * 255, 1.5);
    ++i;
  }
}

TEST_F(FilterTest, FilterOnAContainerTreatsItsChildrenAsOnePicture) {
  // Two overlapping half-transparent quads under one tint: the tint applies to the combined
  // picture, and the group's alpha to the result.
  auto group = std::make_shared<Container>();
  auto a = Quad::make(40, 40, 0xFF0000);
  auto b = Quad::make(40, 40, 0x0000FF);
  b->setX(20);
  group->addChild(a);
  group->addChild(b);
  group->setPosition(20, 20);
  auto desaturate = ColorMatrixFilter::make();
  desaturate->adjustSaturation(-1);
  group->setFilter(desaturate);
  group->setAlpha(0.5f);
  stage().addChild(group);
  auto hidden = Quad::make(10, 10, 0x00FF00);
  hidden->setVisible(false);
  hidden->setPosition(150, 110);
  group->addChild(hidden);  // counts toward the bounds, draws nothing
  shoot();
  // Grey of red (76) at half over white; grey of blue (29) where blue covers red.
  EXPECT_TRUE(near(at(30, 40), 166, 166, 166, 3));
  EXPECT_TRUE(near(at(50, 40), 142, 142, 142, 3));
  EXPECT_TRUE(near(at(70, 40), 142, 142, 142, 3));
  EXPECT_TRUE(near(at(155, 115), 0xFFFFFF));
  EXPECT_TRUE(near(at(10, 10), 0xFFFFFF));
}

TEST_F(FilterTest, FilteredNodesMovedOffTheFrameOrEmptyDrawNothing) {
  auto gone = Quad::make(20, 20, 0xFF0000);
  gone->setPosition(-500, -500);
  gone->setFilter(GlowFilter::make(0xFF0000, 20, 1));
  stage().addChild(gone);
  auto empty = std::make_shared<Container>();
  empty->setFilter(DropShadowFilter::make());
  stage().addChild(empty);
  shoot();
  EXPECT_TRUE(near(at(0, 0), 0xFFFFFF));
  EXPECT_TRUE(near(at(W - 1, H - 1), 0xFFFFFF));
}
