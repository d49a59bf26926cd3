/*
 * Lays out a palette column on the left and a picture beside it, with a canvas over both and the
 * tools on top. Taps on the tools only change shared state: the selected colour, the brush size or
 * the canvas. Moving touches read that state when they paint, so a change of colour or brush
 * affects later circles and leaves the painted ones alone. All measures follow from the stage size
 * except the brush squares and diameters.
 */
#include "objects/games/coloring/coloring.h"

#include <cstdio>

#include "engine/canvas.h"
#include "engine/touch.h"
#include "objects/activities/frame/draw_shuffle.h"
#include "objects/common/store_image.h"
#include "objects/common/touch_util.h"
#include "ui/image_loader.h"

namespace quorvel {

void Coloring::onStageReady() {
  const float w = stageW(), h = stageH();
  const float W = w * 0.8f, H = h - h / 6;
  // P is the width of the palette column: six squares and six gaps fill it. A stage 600 high gives
  // H = 500, P = 200, g = 10 and side = 23.3.
  const float P = H / 2.5f, g = P / 20, side = (P - 6 * g) / 6;
  setName("coloringPage");

  // The page's own size, whatever is shown on it.
  auto frame = eng::Quad::make(W, H);
  frame->setVisible(false);
  addChild(frame);

  picture = ui::ImageLoader::make();
  picture->setName("picture");
  picture->setBoxSize(W - P, H);
  picture->setPosition(P, 0);
  picture->setSource("media/images/" + value().text());
  addChild(picture);

  // The canvas covers the whole page: paint may lie over the palette and the tools too.
  canvas = eng::Canvas::make(eng::Rect{-P, 0, W, H});
  canvas->setName("canvas");
  // The canvas origin lies at the picture's left edge, and its area starts at -P, which is the
  // page's left edge again. Points over the palette therefore have a negative x.
  canvas->setPosition(P, 0);
  addChild(canvas);

  // The tools, above the painting.
  for (int i = 0; i < kSwatches; i++) {
    // The first 13 swatches take the fixed colours and the other 35 are drawn afresh for each
    // page.
    const uint32_t c = i < int(std::size(kFixedColors)) ? kFixedColors[i] : uint32_t(drawRandom() * 0xFFFFFF);
    auto s = eng::Quad::make(side, side, c);
    s->setName("swatch" + std::to_string(i + 1));
    // Six to a row: i = 13 is column 1, row 2, which with g = 10 and side = 23.3 lies at about
    // (43, 77).
    s->setPosition(g + float(i % 6) * (side + g), g + float(i / 6) * (side + g));
    // The colour is captured by value. The guide does not exist yet here; the handler reads the
    // member when the tap comes.
    onTap(*s, [this, c] {
      selectedColor = c;
      guide->setColor(c);
    });
    addChild(s);
    swatches.push_back(s);
  }
  const float paletteH = H / 1.8f;
  guide = eng::Quad::make(P / 2, P / 4, selectedColor);
  guide->setName("guide");
  // Eight rows of swatches end at 8 * (side + g), about 267 for H = 500; the guide starts at about
  // 283, just below.
  guide->setPosition(P / 4, 1.02f * paletteH);
  addChild(guide);

  eraser = namedStoreImage("eraserTool");
  setWidthKeepingAspect(*eraser, P / 2);
  eraser->setPosition(guide->x(), guide->y() + 1.2f * P / 4);
  // Clears the paint and its count together, so circles() matches what is on the canvas. Colour
  // and brush size stay.
  onTap(*eraser, [this] {
    canvas->clear();
    circles_ = 0;
  });
  addChild(eraser);

  // The brush buttons: a row, middle-aligned, gap and left inset g.
  float tallest = 0;
  for (auto& b : kBrushes) tallest = std::max(tallest, b.side);
  const float rowTop = eraser->y() + 1.2f * eraser->height();
  float x = g;
  for (size_t i = 0; i < std::size(kBrushes); i++) {
    const Brush b = kBrushes[i];
    auto q = eng::Quad::make(b.side, b.side, 0x000000);
    q->setName("brush" + std::to_string(i + 1));
    // Smaller squares are lowered by half the difference: a side of 10 beside the tallest, 40,
    // moves down by 15.
    q->setPosition(x, rowTop + (tallest - b.side) / 2);
    // The square's side is only the button's size; the last one is 40 wide but paints circles 28
    // across.
    onTap(*q, [this, b] { brushSize = b.diameter; });
    addChild(q);
    brushes.push_back(q);
    x += b.side + g;
  }

  // Touches that began on any visible part of the page paint while they move.
  on(eng::kTouch, [this](eng::Event& e) {
    if (const eng::Touch* t = static_cast<eng::TouchEvent&>(e).getTouch(this, eng::TouchPhase::Moved))
      paintAt(t->location(canvas.get()));
  });
}

void Coloring::paintAt(eng::Vec2 canvasPoint) {
  // drawCircle() takes a radius, hence the half: the starting brush of 20 paints with radius 10.
  canvas->drawCircle(canvasPoint.x, canvasPoint.y, brushSize / 2, selectedColor);
  circles_++;
}

void Coloring::describeExtra(std::string& out) const {
  char buf[64];
  std::snprintf(buf, sizeof buf, " color=0x%06X brush=%g circles=%d", unsigned(selectedColor), double(brushSize),
                circles_);
  out += buf;
}

}  // namespace quorvel
