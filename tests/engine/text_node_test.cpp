// The text node: box and auto-size, alignment in the box, re-layout on change, drawing and
// the texture cache (on an offscreen GL surface).
#include <gtest/gtest.h>

#include "engine/renderer.h"
#include "engine/stage.h"
#include "engine/text.h"
#include "engine/window.h"
#include "text_fonts.h"

namespace {

using eng::HAlign;
using eng::Text;
using eng::TextAutoSize;
using eng::TextFormat;
using eng::VAlign;

std::shared_ptr<Text> makeText(float w, float h, std::string s, TextFormat f = {}) {
  if (f.font.empty()) f.font = "Sans";
  auto t = Text::make(w, h, std::move(s), std::move(f));
  t->setFontRegistry(&texttest::fonts());
  return t;
}

TEST(TextNode, BoundsAreTheBoxOrFollowTheText) {
  struct Case {
    TextAutoSize mode;
    bool widthIsText, heightIsText;
  };
  for (Case c : {Case{TextAutoSize::None, false, false}, Case{TextAutoSize::Width, true, false},
                 Case{TextAutoSize::Height, false, true}, Case{TextAutoSize::Both, true, true}}) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    auto t = makeText(400, 300, "Hello there", {.size = 24, .autoSize = c.mode});
    eng::Rect r = t->localRect();
    EXPECT_GT(t->textWidth(), 50);
    EXPECT_LT(t->textWidth(), 400);
    EXPECT_FLOAT_EQ(r.w, c.widthIsText ? t->textWidth() : 400);
    EXPECT_FLOAT_EQ(r.h, c.heightIsText ? t->textHeight() : 300);
    // The node's size in its parent is those bounds.
    t->setScale(2);
    EXPECT_FLOAT_EQ(t->width(), r.w * 2);
  }
  // A box whose width follows the text never wraps.
  auto t = makeText(30, 30, "one two three", {.size = 24, .wordWrap = true, .autoSize = TextAutoSize::Width});
  EXPECT_EQ(t->numLines(), 1u);
  t->setAutoSize(TextAutoSize::Height);
  EXPECT_GT(t->numLines(), 1u);
  EXPECT_FLOAT_EQ(t->localRect().h, t->textHeight());
}

TEST(TextNode, TextBlockIsAlignedInTheBox) {
  struct Case {
    HAlign h;
    VAlign v;
    float x, y;  // expected position of the text block, as fractions of the free space
  };
  const Case cases[] = {{HAlign::Left, VAlign::Top, 0, 0},
                        {HAlign::Center, VAlign::Center, 0.5f, 0.5f},
                        {HAlign::Right, VAlign::Bottom, 1, 1}};
  for (const auto& c : cases) {
    auto t = makeText(300, 200, "Hi", {.size = 20, .hAlign = c.h, .vAlign = c.v});
    eng::Rect b = t->textBounds();
    EXPECT_NEAR(b.x, (300 - t->textWidth()) * c.x, 0.01);
    EXPECT_NEAR(b.y, (200 - t->textHeight()) * c.y, 0.01);
    EXPECT_FLOAT_EQ(b.w, t->textWidth());
  }
}

TEST(TextNode, ChangesLayOutAgain) {
  auto t = makeText(200, 100, "short", {.size = 20, .wordWrap = true});
  EXPECT_EQ(t->numLines(), 1u);
  t->setText("a much longer text that cannot fit on one line of this box");
  size_t lines = t->numLines();
  EXPECT_GT(lines, 2u);
  t->setBoxWidth(100);
  EXPECT_GT(t->numLines(), lines);
  float w = t->textWidth();
  t->setText("short");
  t->setSize(40);
  EXPECT_GT(t->textWidth(), 0);
  EXPECT_EQ(t->numLines(), 1u);
  float w20 = makeText(200, 100, "short", {.size = 20})->textWidth();
  EXPECT_NEAR(t->textWidth(), 2 * w20, 3);
  EXPECT_NE(t->textWidth(), w);
  t->setBold(true);
  EXPECT_GT(t->textWidth(), 2 * w20 + 1);
}

class TextDraw : public ::testing::Test {
 protected:
  void SetUp() override {
    win = std::make_unique<eng::Window>(kW, kH, true);
    ASSERT_TRUE(win->ok()) << win->error();
    ASSERT_TRUE(r.init());
  }
  // Frame with the node drawn; returns the pixels.
  std::vector<uint8_t> draw(eng::Node& n) {
    r.beginFrame(kW, kH, 0xFFFFFF);
    n.draw(r, {});
    r.endFrame();
    return r.readPixels(0, 0, kW, kH);
  }
  // Bounding box of pixels that are clearly not the white background.
  static eng::Rect inkBox(const std::vector<uint8_t>& px, bool (*ink)(const uint8_t*)) {
    int l = kW, t = kH, rr = -1, b = -1;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x)
        if (ink(&px[(y * kW + x) * 4])) {
          l = std::min(l, x);
          t = std::min(t, y);
          rr = std::max(rr, x);
          b = std::max(b, y);
        }
    return rr < 0 ? eng::Rect{} : eng::Rect{float(l), float(t), float(rr - l + 1), float(b - t + 1)};
  }
  static constexpr int kW = 200, kH = 100;
  std::unique_ptr<eng::Window> win;
  eng::Renderer r;
};

TEST_F(TextDraw, DrawsTintedTextWhereItsBoundsSayAndCachesTheTexture) {
  auto t = makeText(180, 80, "Hello", {.size = 30.5f, .color = 0xFF0000, .hAlign = HAlign::Center,
                                       .vAlign = VAlign::Center});
  t->setPosition(10, 10);
  auto red = [](const uint8_t* p) { return p[0] > 200 && p[1] < 90 && p[2] < 90; };
  auto px = draw(*t);
  eng::Rect ink = inkBox(px, red);
  ASSERT_FALSE(ink.isEmpty());
  eng::Rect tb = t->textBounds();
  // The ink lies within the measured text block (plus antialiasing and side bearings).
  EXPECT_GE(ink.x, 10 + tb.x - 2);
  EXPECT_LE(ink.right(), 10 + tb.x + tb.w + 2);
  EXPECT_GE(ink.y, 10 + tb.y - 2);
  EXPECT_LE(ink.bottom(), 10 + tb.y + tb.h + 2);
  EXPECT_GT(ink.w, tb.w * 0.8f);

  // Colour and position changes reuse the texture; text changes replace it.
  eng::TexturePtr first = t->cachedTexture();
  ASSERT_TRUE(first);
  eng::TextFormat f = t->format();
  f.color = 0x0000FF;
  t->setFormat(f);  // as a control kit restyling its label
  t->setX(0);
  auto blue = [](const uint8_t* p) { return p[2] > 200 && p[0] < 90 && p[1] < 90; };
  px = draw(*t);
  EXPECT_EQ(t->cachedTexture(), first);
  EXPECT_TRUE(inkBox(px, red).isEmpty());
  EXPECT_NEAR(inkBox(px, blue).x, ink.x - 10, 1);
  t->setText("Hello!");
  draw(*t);
  EXPECT_NE(t->cachedTexture(), first);
  t->setText("");
  EXPECT_TRUE(inkBox(draw(*t), blue).isEmpty());
}

TEST_F(TextDraw, ATextLargerThanAFewStagesIsDrawnFromABoundedPicture) {
  // On a 200x100 stage a picture is at most 600 px a side and 80 000 px in all.
  auto small = std::make_shared<eng::Stage>(kW, kH);
  auto large = std::make_shared<eng::Stage>(4000, 4000);
  small->notifyStageRoot();
  large->notifyStageRoot();
  auto red = [](const uint8_t* p) { return p[0] > 200 && p[1] < 220 && p[2] < 220; };
  struct Case {
    const char* name;
    std::string text;
    TextFormat fmt;
    bool samePlace;  // glyphs at a much smaller size are measured less precisely
  } cases[] = {
      {"one long line", std::string(200, 'm'), {.size = 30, .color = 0xFF0000}, false},
      {"a little too wide", "Hello there, hello there, hello there", {.size = 40, .color = 0xFF0000}, true},
      {"many wrapped lines", [] {
         std::string t;
         for (int i = 0; i < 400; ++i) t += "word ";
         return t;
       }(), {.size = 30, .color = 0xFF0000, .wordWrap = true}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto onSmall = makeText(190, 90, c.text, c.fmt);
    auto onLarge = makeText(190, 90, c.text, c.fmt);
    small->addChild(onSmall);
    large->addChild(onLarge);
    auto pxSmall = draw(*onSmall);
    auto pxLarge = draw(*onLarge);
    ASSERT_TRUE(onSmall->cachedTexture());
    float w = onSmall->cachedTexture()->width(), h = onSmall->cachedTexture()->height();
    EXPECT_LE(w, 600);
    EXPECT_LE(h, 600);
    EXPECT_LE(w * h, 80000);
    // The smaller picture is drawn over the place of the whole one.
    eng::Rect a = inkBox(pxSmall, red), b = inkBox(pxLarge, red);
    ASSERT_FALSE(a.isEmpty());
    if (c.samePlace) {
      EXPECT_NEAR(a.x, b.x, 3);
      EXPECT_NEAR(a.y, b.y, 3);
      EXPECT_NEAR(a.right(), b.right(), 3);
      EXPECT_NEAR(a.bottom(), b.bottom(), 3);
    }
    small->removeChildren(true);
    large->removeChildren(true);
  }
}

}  // namespace
