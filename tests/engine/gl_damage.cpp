// Damage-limited drawing: after every change of a scene the picture equals a full redraw, only
// the area that changed is drawn, nothing at all when nothing changed, and changes under an
// opaque background draw nothing.
#include <gtest/gtest.h>

#include <functional>

#include "engine/canvas.h"
#include "engine/filter.h"
#include "engine/particles.h"
#include "engine/sprite3d.h"
#include "engine/text.h"
#include "tests/engine/gl_scene.h"
#include "tests/engine/text_fonts.h"

using namespace eng;

namespace {

// A scene with one node for each way of drawing, set apart so that a change to one can be held to
// a small area. The tests change these nodes in place and call drawAndCompare after each step.
struct DamageTest : gltest::GlScene {
  std::shared_ptr<Quad> box;
  std::shared_ptr<Image> picture;
  std::shared_ptr<Text> label;
  std::shared_ptr<Container> clipped, glowing;
  std::shared_ptr<Quad> inClip, inGlow;
  std::shared_ptr<Canvas> canvas;
  std::shared_ptr<Sprite3D> card;
  TexturePtr checker, plain;

  void SetUp() override {
    // The base fixture has to run first, since the stage and engine used below come from it.
    GlScene::SetUp();
    stage().setColor(0x203040);
    // The half-transparent and fully transparent texels keep this texture from counting as opaque;
    // plain, below, is opaque throughout.
    checker = gltest::textureOf(4, 4, {0xFFFF0000, 0x8000FF00, 0xFF0000FF, 0x00000000});
    plain = gltest::textureOf(2, 2, {0xFF808080});
    box = Quad::make(20, 10, 0xFFCC00);
    box->setPosition(10, 10);
    stage().addChild(box);
    picture = Image::make(checker);
    picture->setScale(5);
    picture->setPosition(40, 8);
    stage().addChild(picture);
    label = Text::make(60, 20, "Hello", TextFormat{"Sans", 14, 0xFFFFFF});
    label->setFontRegistry(&texttest::fonts());
    label->setPosition(90, 4);
    stage().addChild(label);
    clipped = std::make_shared<Container>();
    clipped->setClipRect(Rect{0, 0, 30, 30});
    clipped->setPosition(10, 60);
    // The child spans -10 to 40 on both axes and so overhangs the 30x30 clip on every side; only
    // the clip bounds what it shows.
    inClip = Quad::make(50, 50, 0x00FFFF);
    inClip->setPosition(-10, -10);
    clipped->addChild(inClip);
    stage().addChild(clipped);
    glowing = std::make_shared<Container>();
    // The glow paints outside the 12x12 quad, so damage taken from the quad's own bounds would
    // leave stale halo pixels behind.
    glowing->setFilter(GlowFilter::make(0xFF00FF, 6, 1));
    glowing->setPosition(60, 70);
    inGlow = Quad::make(12, 12, 0xFFFFFF);
    glowing->addChild(inGlow);
    stage().addChild(glowing);
    canvas = Canvas::make(30, 30);
    canvas->setPosition(120, 60);
    stage().addChild(canvas);
    card = Sprite3D::make();
    auto face = Image::make(checker);
    face->setScale(4);
    card->addChild(face);
    // The face is 4 texels at scale 4, 16 units wide, so this pivot turns the card about its
    // centre.
    card->setPivot(8, 8);
    card->setPosition(130, 100);
    stage().addChild(card);
  }

  // Draws a frame as the product does; the picture must equal a full redraw of it.
  void drawAndCompare(const std::string& what) {
    engine->render();
    size_t differing = 0;
    // The comparison comes after the normal render, so a pixel that the limited drawing failed to
    // refresh shows up as a difference. The returned rectangle is used only to report where.
    Rect d = engine->compareWithFullRedraw(&differing);
    EXPECT_EQ(differing, 0u) << what << ": differs from the full redraw at x=" << d.x << " y=" << d.y << " w=" << d.w
                             << " h=" << d.h;
  }
};

}  // namespace

TEST_F(DamageTest, EveryKindOfChangeDrawsOnlyAroundItAndMatchesTheFullRedraw) {
  drawAndCompare("first frame");
  EXPECT_EQ(engine->drawnArea(), double(W) * H) << "the first frame is drawn whole";
  drawAndCompare("unchanged");
  EXPECT_EQ(engine->drawnArea(), 0) << "nothing changed, nothing drawn";

  PixelImage red;
  // The size matches the 2x2 texture whose pixels it later replaces; the loop sets red and alpha
  // to 255 in each four-byte pixel.
  red.width = red.height = 2;
  red.rgba.assign(2 * 2 * 4, 0);
  for (size_t i = 0; i < red.rgba.size(); i += 4) red.rgba[i] = red.rgba[i + 3] = 255;
  auto other = Quad::make(8, 8, 0x00FF00);
  // At 14..22 by 12..20 this lies wholly inside the box once the box has moved to x 14, so raising
  // the box above it really changes the picture.
  other->setPosition(14, 12);

  struct Change {
    const char* what;
    std::function<void()> apply;
    // The limits allow about a pixel of margin on each side. The box moving from x 10 to 14 sweeps
    // 24x10, which gives 26x12; a colour change in place gives 22x12.
    double maxArea;  // stage pixels the frame may draw
  };
  // The changes build on one another, so their order matters: raising the box needs the added
  // node, and replacing the pixels of plain shows only after the picture has switched to it.
  const Change changes[] = {
      {"a quad moves", [&] { box->setX(14); }, 26 * 12},
      {"a quad changes colour", [&] { box->setColor(0x00FF00); }, 22 * 12},
      {"a quad fades", [&] { box->setAlpha(0.5f); }, 22 * 12},
      {"a node is added on top", [&] { stage().addChild(other); }, 10 * 10},
      {"the quad below rises above it", [&] { stage().setChildIndex(box, stage().numChildren()); }, 22 * 12},
      {"a node is removed", [&] { other->removeFromParent(); }, 10 * 10},
      {"an image turns", [&] { picture->setRotation(0.3f); }, 40 * 40},
      {"an image gets another texture", [&] { picture->setTexture(plain); }, 40 * 40},
      {"a texture's pixels are replaced", [&] { plain->base()->replacePixels(red); }, 40 * 40},
      {"a text changes", [&] { label->setText("Bye"); }, 70 * 30},
      {"a text changes colour", [&] { label->setColor(0xFF0000); }, 70 * 30},
      {"a clipped child moves under its clip", [&] { inClip->setX(-5); }, 32 * 32},
      {"the clip moves", [&] { clipped->setClipRect(Rect{5, 5, 30, 30}); }, 40 * 40},
      {"a child of a glowing container moves", [&] { inGlow->setX(3); }, 40 * 40},
      {"the glow changes colour", [&] { static_cast<GlowFilter&>(*glowing->filter()).setColor(0x00FF00); }, 40 * 40},
      {"a canvas is painted on", [&] { canvas->drawCircle(10, 10, 6, 0xFF0000); }, 32 * 32},
      {"a card turns in 3D", [&] { card->setRotationY(0.6f); }, 40 * 40},
      {"a node is hidden", [&] { box->setVisible(false); }, 22 * 12},
  };
  for (const Change& c : changes) {
    c.apply();
    drawAndCompare(c.what);
    // The comparison alone would miss some changes: the clipped child moved to x -5 still fills
    // its clip with one colour, so the pixels stay equal, yet the move must count as damage.
    EXPECT_GT(engine->drawnArea(), 0) << c.what << ": nothing drawn";
    EXPECT_LE(engine->drawnArea(), c.maxArea) << c.what << ": more drawn than changed";
    // A second frame without a change shows that the damage was used up by the first and does not
    // linger.
    drawAndCompare(std::string(c.what) + ", a frame later");
    EXPECT_EQ(engine->drawnArea(), 0) << c.what << ": drawn again a frame later";
  }
}

TEST_F(DamageTest, ChangesUnderAnOpaqueBackgroundDrawNothing) {
  auto under = Quad::make(30, 30, 0xFF0000);
  stage().addChildAt(under, 0);
  auto background = Image::make(gltest::textureOf(2, 2, {0xFF336699}));
  // Two texels scaled by half the stage size cover the stage exactly; a gap at an edge would let
  // the quad below matter.
  background->setScaleX(float(W) / 2);
  background->setScaleY(float(H) / 2);
  stage().addChildAt(background, 1);
  drawAndCompare("first frame");
  // The quad moves and turns but stays within what the background hides, so its damage must be
  // discarded rather than drawn.
  under->setPosition(50, 50);
  under->setRotation(0.5f);
  drawAndCompare("under the background");
  EXPECT_EQ(engine->drawnArea(), 0);

  // Once the background is no longer opaque, what lies below shows again.
  background->setAlpha(0.9f);
  drawAndCompare("background translucent");
  EXPECT_GT(engine->drawnArea(), 0);
  under->setX(20);
  drawAndCompare("below a translucent background");
  EXPECT_GT(engine->drawnArea(), 0);
}

TEST_F(DamageTest, ParticlesAndTheFullRedrawSwitch) {
  ParticleConfig cfg;
  cfg.maxParticles = 30;
  cfg.lifespan = 0.5f;
  cfg.speed = 60;
  cfg.angleVar = 180;
  auto emitter = ParticleSystem::make(cfg, checker);
  emitter->setPosition(80, 60);
  stage().addChild(emitter);
  emitter->start(-1);
  // Six steps of 1/24 s make 0.25 s, half the configured lifespan, with the particles changing
  // place before each comparison.
  for (int i = 0; i < 6; i++) {
    engine->advance(1.0 / 24);
    drawAndCompare("particles, frame " + std::to_string(i));
  }
  emitter->stop(true);
  engine->advance(1.0 / 24);
  // The area the particles last covered has to be repainted even though nothing is left there to
  // draw.
  drawAndCompare("particles cleared");

  engine->setFullRedraw(true);
  // The scene stands still in both rounds, so a full area can come only from the switch.
  for (int i = 0; i < 2; i++) {
    engine->render();
    EXPECT_EQ(engine->drawnArea(), double(W) * H) << "the full redraw draws everything, every frame";
  }
  engine->setFullRedraw(false);
  drawAndCompare("back to damage-limited");
  EXPECT_EQ(engine->drawnArea(), double(W) * H) << "the first frame after the switch is drawn whole";
  drawAndCompare("and then");
  EXPECT_EQ(engine->drawnArea(), 0);
}

TEST_F(DamageTest, APictureKeptInATargetReachesTheFrameBufferWhole) {
  // As for a window, whose back buffer is undefined after a swap.
  renderer().setPictureTarget(true);
  drawAndCompare("first frame");
  box->setX(30);
  label->setText("Moved");
  drawAndCompare("a change");
  ASSERT_GT(engine->drawnArea(), 0);
  // The change must be drawn in part only; a whole redraw would not show that the untouched rest
  // of the picture also reaches the frame buffer.
  ASSERT_LT(engine->drawnArea(), double(W) * H);
  engine->render();  // nothing new: the frame buffer keeps what was copied to it
  auto kept = renderer().readPicture(W, H);
  auto shown = renderer().readPixels(0, 0, W, H);  // the frame buffer the picture was copied to
  ASSERT_EQ(kept.size(), shown.size());
  size_t differing = 0;
  // Red, green and blue are compared and the alpha byte is left out.
  for (size_t i = 0; i < kept.size(); i += 4)
    differing += kept[i] != shown[i] || kept[i + 1] != shown[i + 1] || kept[i + 2] != shown[i + 2];
  EXPECT_EQ(differing, 0u);
}

TEST_F(DamageTest, AChangeReachingBeyondAnOpaquePictureIsDrawnInPiecesThatMatchTheFullRedraw) {
  // As a playing video: an opaque picture whose pixels change every frame over an opaque
  // background, a bar beside it that moves, and a translucent label across the picture's edge.
  auto background = Image::make(gltest::textureOf(2, 2, {0xFF336699}));
  background->setScaleX(float(W) / 2);
  background->setScaleY(float(H) / 2);
  stage().addChildAt(background, 0);
  auto frame = gltest::textureOf(4, 4, {0xFF102030});
  auto video = Image::make(frame);
  video->setScale(15);
  // The 60x60 picture spans x 40.5 to 100.5, so its left and right edges fall in the middle of a
  // pixel, where it cannot hide the background completely.
  video->setPosition(40.5f, 30);
  stage().addChild(video);
  auto bar = Quad::make(6, 6, 0xFF8800);
  // The bar starts 2 units below the picture's bottom edge at y 90, so its damage lies outside the
  // opaque picture.
  bar->setPosition(40, 92);
  stage().addChild(bar);
  auto caption = Quad::make(30, 12, 0xFFFFFF);
  caption->setAlpha(0.5f);
  caption->setPosition(85, 80);
  stage().addChild(caption);
  drawAndCompare("first frame");

  PixelImage next;
  next.width = next.height = 4;
  // The replacement is declared opaque, in keeping with the alpha of 255 written below, so that
  // the video goes on hiding what lies under it.
  next.opaque = true;
  for (int i = 0; i < 5; i++) {
    next.rgba.assign(4 * 4 * 4, 255);
    // Red rises by 40 from one frame to the next and reaches at most 160 + 60 = 220, so the cast
    // to a byte never wraps.
    for (size_t k = 0; k < next.rgba.size(); k += 4) next.rgba[k] = uint8_t(40 * i + k);
    ASSERT_TRUE(frame->base()->replacePixels(next));
    // In round 0 the bar and caption keep their starting places and only the video's pixels
    // change; from round 1 on all three change together.
    bar->setX(40 + 8 * float(i));
    caption->setY(80 - float(i));
    drawAndCompare("frame " + std::to_string(i));
    EXPECT_GT(engine->drawnArea(), 60 * 60) << "the picture is drawn";
    EXPECT_LT(engine->drawnArea(), 0.7 * W * H) << "only around what changed";
  }
}
