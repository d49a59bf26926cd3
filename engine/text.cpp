/*
 * Lays out a string on demand and draws it as a single tinted texture. Setters change the format
 * or box and clear two validity flags; the next measurement rebuilds the layout, and the next
 * render rebuilds the picture from it. The layout is held in raster pixels, so its scale and the
 * picture's own scale convert back to node units. Changes that affect only placement or tint leave
 * both caches standing.
 */
#include "engine/text.h"

#include "engine/gl_context.h"
#include "engine/renderer.h"
#include "engine/stage.h"

#include <algorithm>

namespace eng {

namespace {
// A text's picture is at most this many stage sides long and this many stages large.
constexpr float kPictureStageSides = 3;
// On a 1920 x 1080 stage the limits come to 5760 pixels a side and 8,294,400 pixels in area, about
// 33 MB at four bytes a pixel.
constexpr float kPictureStageAreas = 4;
constexpr float kNoStageSide = 2048;  // drawn off the stage: a stage of this size is assumed
}  // namespace

Text::Text(float boxWidth, float boxHeight, std::string text, TextFormat format)
    : text_(std::move(text)), fmt_(std::move(format)), boxW_(boxWidth), boxH_(boxHeight) {}

// The old texture stays in tex_ until render() replaces it, so cachedTexture() can still return
// the previous picture.
void Text::invalidate() {
  layoutValid_ = false;
  texValid_ = false;
}

void Text::setText(std::string t) {
  if (t == text_) return;
  text_ = std::move(t);
  invalidate();
}

void Text::setFormat(TextFormat f) {
  // Colour and vertical alignment only move or tint the cached picture.
  bool relayout = f.font != fmt_.font || f.size != fmt_.size || f.bold != fmt_.bold || f.italic != fmt_.italic ||
                  f.hAlign != fmt_.hAlign || f.wordWrap != fmt_.wordWrap || f.autoSize != fmt_.autoSize ||
                  f.tabStop != fmt_.tabStop || f.lineSpacing != fmt_.lineSpacing;
  // The comparison above must come before this move, which overwrites the old values.
  fmt_ = std::move(f);
  if (relayout) invalidate();
}

void Text::setFont(std::string name) {
  if (name == fmt_.font) return;
  fmt_.font = std::move(name);
  invalidate();
}

void Text::setSize(float s) {
  if (s == fmt_.size) return;
  fmt_.size = s;
  invalidate();
}

void Text::setBold(bool b) {
  if (b == fmt_.bold) return;
  fmt_.bold = b;
  invalidate();
}

void Text::setItalic(bool i) {
  if (i == fmt_.italic) return;
  fmt_.italic = i;
  invalidate();
}

void Text::setHAlign(HAlign a) {
  if (a == fmt_.hAlign) return;
  fmt_.hAlign = a;
  invalidate();
}

void Text::setWordWrap(bool w) {
  if (w == fmt_.wordWrap) return;
  fmt_.wordWrap = w;
  invalidate();
}

void Text::setAutoSize(TextAutoSize a) {
  if (a == fmt_.autoSize) return;
  fmt_.autoSize = a;
  invalidate();
}

void Text::setBoxWidth(float w) {
  if (w == boxW_) return;
  boxW_ = w;
  // Only wrapping and alignment depend on the width; a left-aligned single line keeps its pixels.
  if (!widthFollowsText() && (fmt_.wordWrap || fmt_.hAlign != HAlign::Left)) invalidate();
}

// The registry is not owned and must outlive its use here; null goes back to the shared one.
void Text::setFontRegistry(FontRegistry* fonts) {
  fonts_ = fonts;
  invalidate();
}

TextStyle Text::style() const { return {fmt_.font, fmt_.size, fmt_.bold, fmt_.italic}; }

// When the width follows the text, the format's wrap and alignment are not passed on, as there is
// no fixed width to apply them to.
TextFlow Text::flow() const {
  TextFlow f;
  f.tabStop = fmt_.tabStop;
  f.lineSpacing = fmt_.lineSpacing;
  if (!widthFollowsText()) {
    f.width = boxW_;
    f.wrap = fmt_.wordWrap;
    f.align = fmt_.hAlign;
  }
  return f;
}

// The reference points into the cache, so its contents change when a later call lays the text out
// again.
const TextLayout& Text::layout() const {
  if (!layoutValid_) {
    layout_ = layoutText(fonts_ ? *fonts_ : FontRegistry::shared(), text_, style(), flow());
    layoutValid_ = true;
  }
  return layout_;
}

float Text::textWidth() const { return layout().width(); }
float Text::textHeight() const { return layout().height(); }
size_t Text::numLines() const { return layout().lines.size(); }

Rect Text::localRect() const {
  const TextLayout& l = layout();
  return {0, 0, widthFollowsText() ? l.width() : boxW_, heightFollowsText() ? l.height() : boxH_};
}

// A 40-unit text centred in a 100-unit box starts at y = 30; in a 20-unit box it starts at -10 and
// overflows both edges equally.
Rect Text::textBounds() const {
  const TextLayout& l = layout();
  float boxH = heightFollowsText() ? l.height() : boxH_;
  float y = 0;
  if (fmt_.vAlign == VAlign::Center) y = (boxH - l.height()) / 2;
  else if (fmt_.vAlign == VAlign::Bottom) y = boxH - l.height();
  float x = 0;
  if (!l.lines.empty()) {
    x = l.lines.front().x;
    for (const auto& line : l.lines) x = std::min(x, line.x);
  }
  // Line positions are raster pixels and need scaling, while y is already in node units.
  return {x * l.scale, y, l.width(), l.height()};
}

void Text::render(Renderer& r, const RenderState& state) {
  if (text_.empty()) return;
  const TextLayout& l = layout();
  if (!texValid_ || texGeneration_ != glctx::generation()) {
    // The picture is bounded by what the stage can show: a text larger than a few stages is
    // drawn from a smaller picture, never from hundreds of megabytes.
    const Stage* st = stage();
    // The floor of 1 keeps the picture limits positive on a stage with a zero side.
    const float stageW = st ? std::max(1.f, float(st->stageWidth())) : kNoStageSide;
    const float stageH = st ? std::max(1.f, float(st->stageHeight())) : kNoStageSide;
    BoundedTextImage b = rasterizeBounded(fonts_ ? *fonts_ : FontRegistry::shared(), text_, style(), flow(), l,
                                          kPictureStageSides * std::max(stageW, stageH),
                                          kPictureStageAreas * stageW * stageH);
    const TextImage& img = b.picture;
    texScale_ = b.unitsPerPixel;
    tex_ = Texture::fromImage(img.image, "text");
    texX_ = img.x;
    texY_ = img.y;
    texGeneration_ = glctx::generation();
    // Set even when no texture came back, so text without visible pixels is not rasterised again
    // every frame.
    texValid_ = true;
  }
  if (!tex_) return;
  Rect tb = textBounds();
  float s = texScale_;
  // Horizontal alignment is already inside texX_, through the line positions, so adding tb.x would
  // count it twice. Vertical alignment is not in the picture and comes from tb.y.
  Matrix m = state.matrix * Matrix{s, 0, 0, s, texX_ * s, tb.y + texY_ * s};
  r.drawTexture(*tex_, m, tex_->width(), tex_->height(), fmt_.color, state.alpha);
}

void Text::onDispose() {
  tex_.reset();
  texValid_ = false;
}

}  // namespace eng
