#pragma once
// Laying out and rasterising text without GL: bidirectional runs, per-run font fallback,
// shaping (Arabic joins, right-to-left runs), word wrapping and alignment. The result is a
// PixelImage the text node uploads.
//
// Sizes are real numbers: the text is laid out at the next whole pixel size and every measure
// is scaled back by size / pixelSize, so measured sizes follow the real size.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/fonts.h"
#include "engine/texture.h"

namespace eng {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Center, Bottom };

// The share of the spare room that goes before the content: 0, a half or all of it.
inline float alignFactor(HAlign a) { return a == HAlign::Left ? 0.f : (a == HAlign::Center ? 0.5f : 1.f); }
inline float alignFactor(VAlign a) { return a == VAlign::Top ? 0.f : (a == VAlign::Center ? 0.5f : 1.f); }

struct TextStyle {
  std::string font{};  // "" (or an unknown name): the registry's default font
  float size = 12;
  bool bold = false;
  bool italic = false;
};

struct TextFlow {
  float width = 0;    // wrapping and alignment width in text units; <= 0: the widest line
  bool wrap = false;  // break lines to fit the width (explicit "\n" breaks always)
  HAlign align = HAlign::Left;
  // A tab ("\t") moves on to the next tab stop of its line, every `tabStop` text units from the
  // line's start (<= 0: every eight spaces of the asked face). Wrapping measures a tab as the
  // face advances it, so tabs are meant for unwrapped text.
  float tabStop = 0;
  // Extra space between two lines, in text units (the face's own line gap comes first).
  float lineSpacing = 0;
};

// A piece of a line drawn with one face in one direction. Positions in raster pixels.
struct TextRun {
  FacePtr face;
  std::string utf8;
  bool rtl = false;
  bool arabic = false;     // shaped with the Arabic script
  size_t start = 0;        // code point range in the source text
  size_t end = 0;
  float x = 0, width = 0;  // within the line
};

struct TextLine {
  std::vector<TextRun> runs;  // visual order, left to right
  size_t start = 0, end = 0;  // code point range in the source text (without the break)
  float x = 0, y = 0;         // top-left of the line in raster pixels
  float width = 0, height = 0, ascent = 0;
};

struct TextLayout {
  std::vector<TextLine> lines;
  int pixelSize = 0;  // whole size the glyphs are drawn at
  float scale = 1;    // text units per raster pixel (size / pixelSize)
  float rasterWidth = 0, rasterHeight = 0;
  // Measured size of the text in text units.
  float width() const { return rasterWidth * scale; }
  float height() const { return rasterHeight * scale; }
};

// Lays out UTF-8 text (invalid bytes become U+FFFD). Empty text has no lines and zero size.
TextLayout layoutText(FontRegistry& fonts, std::string_view utf8, const TextStyle& style, const TextFlow& flow);

// The laid-out text in one colour, premultiplied. (x, y) is the image's top-left relative to
// the layout's origin in raster pixels (glyphs may overhang the measured box).
struct TextImage {
  PixelImage image;
  float x = 0, y = 0;
};
// The picture is clipped to maxWidth x maxHeight pixels from its top-left (at most
// kMaxTextRaster a side); runs beyond the clip are not drawn.
constexpr int kMaxTextRaster = 8192;
TextImage rasterizeText(FontRegistry& fonts, const TextLayout& layout, uint32_t rgb = 0xFFFFFF,
                        int maxWidth = kMaxTextRaster, int maxHeight = kMaxTextRaster);

// The white picture of a text whose layout is `layout` (laid out from the same text, style and
// flow), at most maxSide pixels a side and maxArea pixels in all: a text larger than that is
// laid out again at a smaller size for its picture, and what still does not fit is clipped.
// One pixel of the picture covers `unitsPerPixel` text units.
struct BoundedTextImage {
  TextImage picture;
  float unitsPerPixel = 1;
};
BoundedTextImage rasterizeBounded(FontRegistry& fonts, std::string_view utf8, const TextStyle& style,
                                  const TextFlow& flow, const TextLayout& layout, float maxSide, float maxArea);

}  // namespace eng
