// Fuzz target: text layout and rasterising in the embedded fonts. The first four bytes choose
// the font, size, style, wrap, alignment and width; the rest is the text, any bytes (invalid
// UTF-8, Arabic, bidi controls). Lines come in order, a line that is one piece of a word fits
// the width, and the picture stays within the bounds it was given.
#include <cmath>
#include <string>

#include "app/embedded_fonts.h"
#include "engine/fonts.h"
#include "engine/text_layout.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

const char* kFonts[] = {"Sans Font", "JF Font", "URW Font", "Lemon Font", "RAVIE Font", "ARIALBLACK Font", "BABYBLOCK Font",
                        "no such font"};
// A few sizes, whole and not (each size opens faces that stay cached, as in the program).
const float kSizes[] = {1, 9.5f, 12, 18, 24, 30.5f, 48, 96};
// Small bounds keep each picture (and each run) cheap; larger texts are drawn smaller or cut.
constexpr float kSide = 384, kArea = 96 * 1024;

eng::FontRegistry& fonts() {
  static eng::FontRegistry reg;
  return reg;
}

// Blanks a line may break at (and a paragraph's last line keeps at its end).
bool hasBlank(const eng::TextLine& line) {
  for (const auto& r : line.runs)
    if (r.utf8.find_first_of(" \t") != std::string::npos || r.utf8.find("\u3000") != std::string::npos) return true;
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  FUZZ_CHECK(quorvel::registerEmbeddedFonts(fonts()), "the embedded fonts did not register");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  eng::TextStyle style;
  style.font = kFonts[data[0] % 8];
  style.size = kSizes[data[1] % 8];
  style.bold = data[2] & 1;
  style.italic = data[2] & 2;
  eng::TextFlow flow;
  flow.wrap = data[2] & 4;
  flow.align = eng::HAlign((data[2] >> 3) % 3);
  flow.width = float(data[3]) * 4;
  const std::string text(reinterpret_cast<const char*>(data) + 4, size - 4);

  eng::TextLayout l = eng::layoutText(fonts(), text, style, flow);
  FUZZ_CHECK(std::isfinite(l.rasterWidth) && l.rasterWidth >= 0 && std::isfinite(l.rasterHeight) && l.rasterHeight >= 0,
             "size %g x %g", l.rasterWidth, l.rasterHeight);
  const float maxWidth = flow.wrap && flow.width > 0 ? flow.width / l.scale : 0;
  size_t next = 0;
  for (const auto& line : l.lines) {
    FUZZ_CHECK(line.start >= next && line.end >= line.start, "line [%zu, %zu) after %zu", line.start, line.end, next);
    next = line.end;
    FUZZ_CHECK(std::isfinite(line.width) && std::isfinite(line.x) && std::isfinite(line.y), "a line is not placed");
    size_t points = 0;
    for (const auto& r : line.runs)
      for (unsigned char c : r.utf8) points += (c & 0xC0) != 0x80;
    // A line that is one piece of a word is measured exactly as it was fitted.
    if (maxWidth > 0 && points > 1 && !hasBlank(line))
      FUZZ_CHECK(line.width <= maxWidth + 0.01f, "a piece of %zu letters is %g wide in %g", points, line.width, maxWidth);
  }

  auto b = eng::rasterizeBounded(fonts(), text, style, flow, l, kSide, kArea);
  const auto& img = b.picture.image;
  FUZZ_CHECK(img.width <= int(kSide) && img.height <= int(kSide) && float(img.width) * float(img.height) <= kArea,
             "picture %d x %d", img.width, img.height);
  FUZZ_CHECK(img.rgba.size() == size_t(img.width) * size_t(img.height) * 4, "picture bytes %zu", img.rgba.size());
  FUZZ_CHECK(std::isfinite(b.unitsPerPixel) && b.unitsPerPixel > 0, "scale %g", b.unitsPerPixel);
  for (size_t i = 0; i < img.rgba.size(); i += 4 * 61)
    FUZZ_CHECK(img.rgba[i] == img.rgba[i + 3], "white picture not premultiplied at %zu", i / 4);
  return 0;
}
