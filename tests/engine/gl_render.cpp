// The renderer and the drawing of the display tree, checked by the pixels of headless frames.
#include <gtest/gtest.h>

#include <cstdio>
#include <numbers>

#include "engine/renderer.h"
#include "engine/shader.h"
#include "engine/window.h"
#include "tests/engine/gl_scene.h"

using namespace eng;
using gltest::near;
using gltest::Px;

namespace {

struct RenderTest : gltest::GlScene {};

// Four texels: red, green / blue, white.
TexturePtr quadrants() { return gltest::textureOf(2, 2, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF}); }

}  // namespace

TEST_F(RenderTest, SmallSceneShowsItsColours) {
  stage().setColor(0x204060);
  auto quad = Quad::make(40, 30, 0xFF0000);
  quad->setPosition(10, 10);
  stage().addChild(quad);

  // A 2x2 texture stretched over 40x40: each texel covers a 20x20 corner.
  auto img = Image::make(quadrants());
  img->setPosition(60, 10);
  img->setScale(20);
  stage().addChild(img);

  // Half-transparent black over white: mid grey, the premultiplied way.
  auto under = Quad::make(20, 20, 0xFFFFFF);
  under->setPosition(110, 10);
  stage().addChild(under);
  auto over = Quad::make(20, 20, 0x000000);
  over->setPosition(110, 10);
  over->setAlpha(0.5f);
  stage().addChild(over);

  // Alpha multiplies down the tree; a hidden parent hides its children.
  auto faded = std::make_shared<Container>();
  faded->setAlpha(0.5f);
  auto fadedChild = Quad::make(20, 20, 0x0000FF);
  fadedChild->setAlpha(0.5f);
  faded->addChild(fadedChild);
  faded->setPosition(10, 60);
  stage().addChild(faded);
  auto hidden = std::make_shared<Container>();
  hidden->addChild(Quad::make(20, 20, 0x00FF00));
  hidden->setPosition(40, 60);
  hidden->setVisible(false);
  stage().addChild(hidden);

  shoot();
  EXPECT_TRUE(near(at(2, 2), 0x204060));
  EXPECT_TRUE(near(at(12, 12), 0xFF0000));
  EXPECT_TRUE(near(at(49, 39), 0xFF0000));
  EXPECT_TRUE(near(at(50, 40), 0x204060));  // right and bottom edges are exclusive
  EXPECT_TRUE(near(at(65, 15), 0xFF0000));
  EXPECT_TRUE(near(at(95, 15), 0x00FF00));
  EXPECT_TRUE(near(at(65, 45), 0x0000FF));
  EXPECT_TRUE(near(at(95, 45), 0xFFFFFF));
  EXPECT_TRUE(near(at(80, 30), 0x808080, 40));  // linear filtering blends at the centre
  EXPECT_TRUE(near(at(120, 20), 0x808080, 2));
  // 0.25 blue over the background.
  EXPECT_TRUE(near(at(15, 65), int(0x20 * 0.75), int(0x40 * 0.75), int(0x60 * 0.75 + 255 * 0.25), 2));
  EXPECT_TRUE(near(at(45, 65), 0x204060));
  EXPECT_EQ(at(2, 2).a, 255);
}

TEST_F(RenderTest, ClipRectCutsTheNodeAndItsChildrenInStageSpace) {
  auto box = std::make_shared<Container>();
  box->setPosition(20, 20);
  box->setScale(2);
  box->addChild(Quad::make(40, 40, 0x00AA00));
  box->setClipRect(Rect{5, 5, 10, 20});  // stage 30..50 x 30..70
  stage().addChild(box);
  auto after = Quad::make(10, 10, 0x0000FF);
  after->setPosition(100, 100);
  stage().addChild(after);  // the clip is gone for the next sibling
  shoot();
  EXPECT_TRUE(near(at(30, 30), 0x00AA00));
  EXPECT_TRUE(near(at(49, 69), 0x00AA00));
  EXPECT_TRUE(near(at(29, 40), 0xFFFFFF));
  EXPECT_TRUE(near(at(50, 40), 0xFFFFFF));
  EXPECT_TRUE(near(at(40, 70), 0xFFFFFF));
  EXPECT_TRUE(near(at(105, 105), 0x0000FF));
}

TEST_F(RenderTest, BlendModesCombineWithWhatIsBelow) {
  struct Case {
    BlendMode mode;
    uint32_t below, above;
    uint32_t expected;
  };
  const Case cases[] = {
      {BlendMode::Add, 0x402000, 0x204080, 0x606080},
      {BlendMode::Multiply, 0xFF8040, 0x808080, 0x804020},
      {BlendMode::Screen, 0x800000, 0x800000, 0xC00000},
      {BlendMode::Normal, 0x123456, 0xABCDEF, 0xABCDEF},
  };
  int i = 0;
  for (const Case& c : cases) {
    auto below = Quad::make(20, 20, c.below);
    below->setPosition(float(i * 30), 0);
    auto above = Quad::make(20, 20, c.above);
    above->setPosition(float(i * 30), 0);
    above->setBlendMode(c.mode);
    stage().addChild(below);
    stage().addChild(above);
    ++i;
  }
  // A parent's mode holds for its children.
  auto parent = std::make_shared<Container>();
  parent->setBlendMode(BlendMode::Add);
  parent->addChild(Quad::make(20, 20, 0x000040));
  parent->setPosition(0, 40);
  auto base = Quad::make(20, 20, 0x400000);
  base->setPosition(0, 40);
  stage().addChild(base);
  stage().addChild(parent);
  shoot();
  i = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(near(at(i * 30 + 10, 10), c.expected, 3));
    ++i;
  }
  EXPECT_TRUE(near(at(10, 50), 0x400040));
}

TEST_F(RenderTest, EraseCutsThroughATarget) {
  RenderTarget rt(20, 20);
  Renderer& r = renderer();
  r.beginFrame(W, H, 0x000000);
  r.pushTarget(rt, {0, 0});
  r.drawRect(Matrix{}, 20, 20, 0xFF0000, 1);
  r.pushBlend(BlendMode::Erase);
  r.drawRect(Matrix::translation(10, 0), 10, 20, 0xFFFFFF, 1);
  r.popBlend();
  auto px = r.readPixels(0, 0, 20, 1);
  r.popTarget();
  r.endFrame();
  EXPECT_EQ(px[5 * 4 + 3], 255);
  EXPECT_EQ(px[5 * 4 + 0], 255);
  EXPECT_EQ(px[15 * 4 + 3], 0);
}

TEST_F(RenderTest, TargetsMapStagePointsWithTheirOriginAndNest) {
  Renderer& r = renderer();
  RenderTarget outer(40, 40), inner(10, 10);
  r.beginFrame(W, H, 0x000000);
  r.pushTarget(outer, {100, 50});
  r.drawRect(Matrix::translation(110, 60), 5, 5, 0x00FF00, 1);  // target pixel (10, 10)
  r.pushTarget(inner, {0, 0});
  r.drawRect(Matrix{}, 10, 10, 0x0000FF, 1);
  r.popTarget();
  // Back in the outer target: its origin and content are intact.
  r.drawTexture(*inner.texture(), Matrix::translation(120, 50), 10, 10, 0xFFFFFF, 1);
  auto px = r.readPixels(0, 0, 40, 40);
  r.popTarget();
  r.drawTexture(*outer.texture(), Matrix::translation(0, 0), 40, 40, 0xFFFFFF, 1);
  r.endFrame();
  auto inTarget = [&](int x, int y) {
    const uint8_t* p = &px[size_t(y * 40 + x) * 4];
    return Px{p[0], p[1], p[2], p[3]};
  };
  EXPECT_TRUE(near(inTarget(12, 12), 0x00FF00));
  EXPECT_TRUE(near(inTarget(9, 9), 0x000000));
  EXPECT_TRUE(near(inTarget(25, 5), 0x0000FF));
  pixels = r.readPixels(0, 0, W, H);
  // The target's top row shows at the top of the frame: no flip on the way.
  EXPECT_TRUE(near(at(12, 12), 0x00FF00));
  EXPECT_TRUE(near(at(25, 5), 0x0000FF));
}

TEST_F(RenderTest, QCoordinateGivesPerspectiveCorrectTexturing) {
  // Left half red, right half blue; the right edge is three times nearer (q = 3).
  std::vector<uint32_t> halves(64, 0xFFFF0000);
  std::fill(halves.begin() + 32, halves.end(), 0xFF0000FF);
  auto tex = gltest::textureOf(64, 1, halves);
  Renderer& r = renderer();
  r.beginFrame(W, H, 0xFFFFFF);
  uint32_t c = premultipliedColor(0xFFFFFF, 1);
  Vertex v[4] = {{0, 0, 0, 0, 1, c}, {100, 0, 3, 0, 3, c}, {0, 20, 0, 1, 1, c}, {100, 20, 3, 3, 3, c}};
  r.drawQuad(tex->glId(), v);
  r.endFrame();
  pixels = r.readPixels(0, 0, W, H);
  // Affine mapping would put the colour change at x = 50; with q it is at x = 25.
  EXPECT_TRUE(near(at(15, 10), 0xFF0000));
  EXPECT_TRUE(near(at(35, 10), 0x0000FF));
  EXPECT_TRUE(near(at(60, 10), 0x0000FF));
}

TEST_F(RenderTest, QuadsBatchUntilTheTextureChanges) {
  auto a = gltest::textureOf(1, 1, {0xFFFF0000});
  auto b = gltest::textureOf(1, 1, {0xFF00FF00});
  Renderer& r = renderer();
  r.beginFrame(W, H, 0);
  // Solid quads ride along with any texture.
  for (int i = 0; i < 50; ++i) {
    r.drawTexture(*a, Matrix::translation(float(i), 0), 4, 4, 0xFFFFFF, 1);
    r.drawRect(Matrix::translation(float(i), 10), 4, 4, 0x0000FF, 1);
  }
  r.endFrame();
  EXPECT_EQ(r.drawCalls(), 1);
  r.beginFrame(W, H, 0);
  for (int i = 0; i < 10; ++i) r.drawTexture(i % 2 ? *a : *b, Matrix::translation(float(i), 0), 4, 4, 0xFFFFFF, 1);
  r.drawRect(Matrix::translation(-100, -100), 10, 10, 0, 1);  // off the frame: dropped
  r.endFrame();
  EXPECT_EQ(r.drawCalls(), 10);
}

// A deferred picture is uploaded when it is first drawn, in the middle of the renderer's
// batching: the quads drawn before and after it keep their own texture.
TEST_F(RenderTest, DeferredPicturesUploadWhenFirstDrawnWithoutDisturbingTheBatch) {
  auto red = gltest::textureOf(1, 1, {0xFFFF0000});
  auto green = Texture::deferred(gltest::imageOf(1, 1, {0xFF00FF00}), "green");
  auto never = Texture::deferred(gltest::imageOf(1, 1, {0xFF0000FF}), "never");
  auto atlas = Texture::deferred(gltest::imageOf(2, 1, {0xFF0000FF, 0xFFFFFF00}), "atlas");
  auto yellow = Texture::sub(atlas, Rect{1, 0, 1, 1}, Rect{}, "yellow");
  ASSERT_TRUE(green && never && yellow);
  EXPECT_FALSE(green->base()->uploaded());
  EXPECT_TRUE(green->base()->opaque()) << "known before the upload, for what it hides";
  EXPECT_FLOAT_EQ(green->width(), 1);
  for (auto [tex, x] : {std::pair{red, 0}, {green, 20}, {red, 40}, {yellow, 60}, {red, 80}}) {
    auto img = Image::make(tex);
    img->setScale(10);
    img->setPosition(float(x), 0);
    stage().addChild(img);
  }
  shoot();
  EXPECT_TRUE(near(at(5, 5), 0xFF0000));
  EXPECT_TRUE(near(at(25, 5), 0x00FF00));
  EXPECT_TRUE(near(at(45, 5), 0xFF0000));
  EXPECT_TRUE(near(at(65, 5), 0xFFFF00));
  EXPECT_TRUE(near(at(85, 5), 0xFF0000));
  EXPECT_TRUE(green->base()->uploaded());
  EXPECT_TRUE(atlas->base()->uploaded());
  EXPECT_FALSE(never->base()->uploaded());
  // Later frames draw them from the uploaded textures.
  auto again = Image::make(green);
  again->setScale(10);
  again->setPosition(100, 0);
  stage().addChild(again);
  shoot();
  EXPECT_TRUE(near(at(105, 5), 0x00FF00));
  EXPECT_TRUE(near(at(25, 5), 0x00FF00));
}

TEST_F(RenderTest, TrimmedSubTextureKeepsItsPlaceInTheUntrimmedFrame) {
  // 4x2 sheet: left 2x2 red, right 2x2 blue. The sub-texture is the blue part, trimmed out of
  // a 4x4 frame at offset (1, 2).
  auto sheet = gltest::textureOf(4, 2, {0xFFFF0000, 0xFFFF0000, 0xFF0000FF, 0xFF0000FF});
  auto sub = Texture::sub(sheet, Rect{2, 0, 2, 2}, Rect{-1, -2, 4, 4}, "blue");
  EXPECT_FLOAT_EQ(sub->width(), 4);
  EXPECT_FLOAT_EQ(sub->height(), 4);
  EXPECT_FLOAT_EQ(sub->u0(), 0.5f);
  EXPECT_FLOAT_EQ(sub->u1(), 1.0f);
  auto img = Image::make(sub);
  img->setScale(10);  // 40x40 on the stage; blue at 10..30 x 20..40
  stage().addChild(img);
  shoot();
  EXPECT_TRUE(near(at(15, 25), 0x0000FF));
  EXPECT_TRUE(near(at(28, 38), 0x0000FF));
  EXPECT_TRUE(near(at(5, 25), 0xFFFFFF));
  EXPECT_TRUE(near(at(15, 15), 0xFFFFFF));
  EXPECT_FLOAT_EQ(img->width(), 40);
}

TEST_F(RenderTest, ScreenshotRoundTripsThroughPngAndDecodePremultiplies) {
  std::string path = ::testing::TempDir() + "gl_roundtrip.png";
  // Straight colour (200, 100, 50) at alpha 128 and an opaque white pixel.
  std::vector<uint8_t> straight = {200, 100, 50, 128, 255, 255, 255, 255};
  ASSERT_TRUE(writePng(path, 2, 1, straight));
  PixelImage img = decodeImageFile(path);
  std::remove(path.c_str());
  ASSERT_TRUE(img.valid());
  EXPECT_EQ(img.width, 2);
  EXPECT_EQ(img.rgba[0], 100);  // 200 * 128 / 255
  EXPECT_EQ(img.rgba[1], 50);
  EXPECT_EQ(img.rgba[2], 25);
  EXPECT_EQ(img.rgba[3], 128);
  EXPECT_EQ(img.rgba[4], 255);

  const char junk[] = "not a picture";
  EXPECT_FALSE(decodeImage(junk, sizeof junk).valid());
  EXPECT_FALSE(decodeImageFile("/nonexistent/x.png").valid());
  EXPECT_EQ(Texture::fromImage(PixelImage{}), nullptr);
  EXPECT_EQ(Texture::loadFile("/nonexistent/x.png"), nullptr);
}

TEST_F(RenderTest, BrokenShaderReportsAnError) {
  ShaderProgram bad("void main() { gl_FragColor = nope; }");
  EXPECT_FALSE(bad.build());
  EXPECT_NE(bad.error().find("fragment"), std::string::npos);
}

TEST(GlContextTest, TexturesOutliveTheirContextSafely) {
  TexturePtr kept, pending;
  {
    Window win(8, 8, true);
    ASSERT_TRUE(win.ok()) << win.error();
    kept = gltest::textureOf(1, 1, {0xFFFFFFFF});
    ASSERT_NE(kept, nullptr);
    pending = Texture::deferred(gltest::imageOf(1, 1, {0xFFFFFFFF}));
    ASSERT_NE(pending, nullptr);
  }
  // Nor is a picture kept for a later upload.
  EXPECT_EQ(pending->glId(), 0u);
  pending.reset();
  // The context is gone: dropping the texture makes no GL call (it would crash or touch the
  // next context's objects), and nothing can be uploaded.
  kept.reset();
  EXPECT_EQ(gltest::textureOf(1, 1, {0xFFFFFFFF}), nullptr);
  Window again(8, 8, true);
  ASSERT_TRUE(again.ok());
  EXPECT_NE(gltest::textureOf(1, 1, {0xFFFFFFFF}), nullptr);
}
