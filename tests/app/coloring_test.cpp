// The colouring page on the real application, placed where the player puts it: the layout,
// picking a colour, strokes with each brush (one circle per moved report, under the finger,
// not joined), a tap that paints nothing, the tools usable after paint went over them, the
// eraser, touches that begin off the page, and disposal in the middle of a stroke.
#include <gtest/gtest.h>

#include "app/slide_types.h"
#include "engine/canvas.h"
#include "objects/games/coloring/coloring.h"
#include "tests/app/slide_fixture.h"
#include "ui/image_loader.h"

using namespace quorvel;

namespace {

const float kW = 1280, kH = 800;
const float W = kW * 0.8f, H = kH - kH / 6, P = H / 2.5f, g = P / 20;

struct ColoringTest : slidetest::SlideTest {
  std::shared_ptr<Coloring> page;

  void build(const std::string& picture = "house.png") {
    // Placed at the content area's origin, as the player places it.
    const eng::Vec2 o = contentAreaOrigin(kW, kH);
    host->setPosition(o.x, o.y);
    page = std::dynamic_pointer_cast<Coloring>(findSlideType("coloring")->build(slide(picture)));
    ASSERT_TRUE(page);
    mount(page);
    frame();
  }
  // A finger put down at `from`, moved in `moves` even steps to `to` (a frame each), lifted.
  void stroke(eng::Vec2 from, eng::Vec2 to, int moves, bool lift = true) {
    settle();
    stage().fingerDown(0, from.x, from.y);
    frame();
    for (int i = 1; i <= moves; i++) {
      stage().fingerMove(0, from.x + (to.x - from.x) * float(i) / float(moves),
                         from.y + (to.y - from.y) * float(i) / float(moves));
      frame();
    }
    if (!lift) return;
    stage().fingerUp(0, to.x, to.y);
    frame();
  }
  // Whether paint covers the stage point.
  bool painted(eng::Vec2 p) { return page->canvas->isPainted(page->canvas->globalToLocal(p)); }
  eng::Vec2 onPicture(float u, float v) {
    eng::Rect b = page->picture->bounds(nullptr);
    return {b.x + u * b.w, b.y + v * b.h};
  }
};

}  // namespace

TEST_F(ColoringTest, Layout) {
  build();
  const float side = (P - 6 * g) / 6;
  ASSERT_EQ(page->swatches.size(), 48u);
  slidetest::expectRect(page->swatches[0]->bounds(page.get()), g, g, side, side);
  slidetest::expectRect(page->swatches[47]->bounds(page.get()), g + 5 * (side + g), g + 7 * (side + g), side, side);
  for (size_t i = 0; i < std::size(Coloring::kFixedColors); i++)
    EXPECT_EQ(page->swatches[i]->color(), Coloring::kFixedColors[i]) << i;
  slidetest::expectRect(page->guide->bounds(page.get()), P / 4, 1.02f * H / 1.8f, P / 2, P / 4);
  EXPECT_EQ(page->guide->color(), 0xFF0000u);
  const eng::Rect e = page->eraser->bounds(page.get());
  EXPECT_NEAR(e.w, P / 2, 0.5);
  EXPECT_NEAR(e.x, P / 4, 0.5);
  EXPECT_NEAR(e.y, 1.02f * H / 1.8f + 1.2f * P / 4, 0.5);
  slidetest::expectRect(page->picture->bounds(page.get()), P, 0, W - P, H, 1);
  ASSERT_EQ(page->brushes.size(), 5u);
  const float sides[] = {10, 15, 20, 30, 40};
  float x = g;
  for (size_t i = 0; i < 5; i++) {
    const eng::Rect b = page->brushes[i]->bounds(page.get());
    EXPECT_NEAR(b.w, sides[i], 0.01) << i;
    EXPECT_NEAR(b.x, x, 0.5) << i;
    EXPECT_NEAR(b.y + b.h / 2, e.y + 1.2f * e.h + 20, 0.5) << i;  // middle-aligned on the tallest
    x += sides[i] + g;
  }
  // The page keeps its own size, and the tools lie above the painting.
  EXPECT_NEAR(page->bounds(page.get()).w, W, 0.5);
  EXPECT_NEAR(page->bounds(page.get()).h, H, 0.5);
  for (const eng::Node* tool : {static_cast<eng::Node*>(page->swatches[20].get()), static_cast<eng::Node*>(page->guide.get()),
                                static_cast<eng::Node*>(page->eraser.get()), static_cast<eng::Node*>(page->brushes[0].get())})
    EXPECT_GT(page->childIndex(tool), page->childIndex(page->canvas.get()));
  EXPECT_GT(page->childIndex(page->canvas.get()), page->childIndex(page->picture.get()));

  // The other 35 colours are drawn anew at every build.
  std::vector<uint32_t> first;
  for (auto& s : page->swatches) first.push_back(s->color());
  page->removeFromParent(true);
  build();
  int same = 0;
  for (size_t i = 13; i < 48; i++) same += page->swatches[i]->color() == first[i];
  EXPECT_LT(same, 3);
  for (size_t i = 0; i < 13; i++) EXPECT_EQ(page->swatches[i]->color(), first[i]);
}

// A colour picked, then a stroke with each brush: one circle per moved report, under the
// finger, of the brush's diameter (not its button's side) in the picked colour.
TEST_F(ColoringTest, StrokesWithEachBrush) {
  build();
  tap(*page->swatches[2]);
  EXPECT_EQ(page->selectedColor, 0x0000FFu);
  EXPECT_EQ(page->guide->color(), 0x0000FFu);
  EXPECT_EQ(page->brushSize, 20);  // before any brush is chosen

  const float diameters[] = {5, 8, 15, 20, 28};
  for (size_t i = 0; i < 5; i++) {
    SCOPED_TRACE(i);
    tap(*page->brushes[i]);
    EXPECT_EQ(page->brushSize, diameters[i]);
    const int before = page->circles();
    const float v = 0.15f + 0.15f * float(i);
    const eng::Vec2 a = onPicture(0.2f, v), b = onPicture(0.8f, v);
    stroke(a, b, 6);
    EXPECT_EQ(page->circles(), before + 6);
    // The last circle lies under the finger, as wide as the brush.
    const float r = diameters[i] / 2;
    EXPECT_TRUE(painted(b));
    EXPECT_TRUE(painted({b.x + r - 1, b.y}));
    EXPECT_FALSE(painted({b.x, b.y + r + 1.5f}));
    // Circles are not joined: a fast stroke leaves gaps.
    const float step = (b.x - a.x) / 6;
    EXPECT_FALSE(painted({b.x - step / 2, b.y}));
    // Where the stroke began nothing was painted: the finger went down there without moving.
    EXPECT_FALSE(painted(a));
  }
  EXPECT_EQ(page->canvas->area().w, W);  // one canvas, whatever was painted
}

TEST_F(ColoringTest, ATapPaintsNothing) {
  build();
  stroke(onPicture(0.5f, 0.5f), onPicture(0.5f, 0.5f), 0);
  tap(*page->swatches[4]);
  click(*page->picture);
  EXPECT_EQ(page->circles(), 0);
  EXPECT_FALSE(painted(onPicture(0.5f, 0.5f)));
}

// Paint goes over the palette, the guide, the eraser and the brushes; every one of them stays
// on top and takes its taps. The eraser clears every circle at once.
TEST_F(ColoringTest, ToolsStayUsableUnderPaint) {
  build();
  tap(*page->brushes[4]);
  const eng::Node* tools[] = {page->swatches[19].get(), page->swatches[30].get(), page->guide.get(),
                              page->eraser.get(), page->brushes[0].get()};
  for (const eng::Node* t : tools) {
    stroke(onPicture(0.5f, 0.5f), centre(*t), 12);
    EXPECT_TRUE(painted(centre(*t)));  // paint lies there, beneath the tool
    EXPECT_EQ(stage().hitTestStage(centre(*t)), t);
  }
  tap(*page->swatches[19]);
  EXPECT_EQ(page->selectedColor, page->swatches[19]->color());
  EXPECT_EQ(page->guide->color(), page->swatches[19]->color());
  tap(*page->brushes[0]);
  EXPECT_EQ(page->brushSize, 5);
  // A stroke that starts on a tool paints too.
  const int before = page->circles();
  stroke(centre(*page->swatches[0]), onPicture(0.3f, 0.3f), 4);
  EXPECT_EQ(page->circles(), before + 4);

  tap(*page->eraser);
  EXPECT_EQ(page->circles(), 0);
  EXPECT_FALSE(painted(centre(*page->guide)));
  EXPECT_FALSE(painted(onPicture(0.5f, 0.5f)));
  EXPECT_FALSE(painted(onPicture(0.3f, 0.3f)));
  // Painting goes on after the eraser.
  stroke(onPicture(0.4f, 0.4f), onPicture(0.6f, 0.4f), 3);
  EXPECT_EQ(page->circles(), 3);
  EXPECT_TRUE(painted(onPicture(0.6f, 0.4f)));
}

// A touch that begins where the page shows nothing paints nothing; one that began on the page
// paints wherever it goes, kept within the page.
TEST_F(ColoringTest, TouchesBeginningOffThePage) {
  build();
  // Right of the guide, left of the picture: nothing there.
  const eng::Rect gb = page->guide->bounds(nullptr);
  const eng::Vec2 empty{gb.x + gb.w + P / 10, gb.y + gb.h / 2};
  ASSERT_FALSE(page->contains(stage().hitTestStage(empty)));
  stroke(empty, onPicture(0.5f, 0.5f), 5);
  EXPECT_EQ(page->circles(), 0);
  EXPECT_FALSE(painted(onPicture(0.5f, 0.5f)));

  stroke(onPicture(0.85f, 0.7f), {kW + 50, kH + 50}, 5);
  EXPECT_EQ(page->circles(), 5);
}

// Disposed mid-stroke: the finger moves on and lifts; nothing paints, nothing is touched.
TEST_F(ColoringTest, DisposedMidStroke) {
  build();
  const eng::Vec2 a = onPicture(0.2f, 0.5f), b = onPicture(0.8f, 0.5f);
  stroke(a, b, 3, false);
  EXPECT_EQ(page->circles(), 3);
  page->removeFromParent(true);
  stage().fingerMove(0, b.x, b.y + 10);
  frame();
  EXPECT_EQ(page->circles(), 3);
  page.reset();
  stage().fingerMove(0, b.x, b.y + 20);
  frame();
  stage().fingerUp(0, b.x, b.y + 20);
  frame();

  // A mouse stroke disposed likewise.
  build();
  stage().mouseMove(a.x, a.y);
  stage().mouseDown(a.x, a.y);
  frame();
  stage().mouseMove(b.x, b.y);
  frame();
  EXPECT_EQ(page->circles(), 1);
  page->removeFromParent(true);
  page.reset();
  stage().mouseMove(a.x, a.y);
  frame();
  stage().mouseUp(a.x, a.y);
  frame();
}
