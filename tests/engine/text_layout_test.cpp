// Text layout and rasterising (no GL): measuring, wrapping, shaping, bidi order, fallback.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/text_layout.h"
#include "text_fonts.h"

namespace {

using eng::HAlign;
using eng::TextFlow;
using eng::TextLayout;
using eng::TextStyle;

TextLayout lay(const std::string& text, const std::string& font = "Sans", float size = 30, TextFlow flow = {}) {
  TextStyle st;
  st.font = font;
  st.size = size;
  return eng::layoutText(texttest::fonts(), text, st, flow);
}

float widthOf(const std::string& text, const std::string& font = "Sans", float size = 30) {
  return lay(text, font, size).width();
}

// The run holding a code point index of the source, or null.
const eng::TextRun* runAt(const TextLayout& l, size_t index) {
  for (const auto& line : l.lines)
    for (const auto& r : line.runs)
      if (index >= r.start && index < r.end) return &r;
  return nullptr;
}

// The face that draws the code point at `index` of a text asked for in a font.
struct FaceCase {
  const char* font;
  const char* text;
  size_t index;
  const char* face;
};

void expectFaces(eng::FontRegistry& reg, std::initializer_list<FaceCase> cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.font) + " / " + c.text);
    TextStyle st;
    st.font = c.font;
    st.size = 30;
    const TextLayout l = eng::layoutText(reg, c.text, st, {});
    const eng::TextRun* r = runAt(l, c.index);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->face->name(), c.face);
  }
}

// Left edge in raster pixels of the run holding a code point.
float xAt(const TextLayout& l, size_t index) {
  for (const auto& line : l.lines)
    for (const auto& r : line.runs)
      if (index >= r.start && index < r.end) return line.x + r.x;
  ADD_FAILURE() << "no run holds index " << index;
  return -1;
}

// Text of each line, from the line ranges (code points of a UTF-8 source).
std::vector<std::u32string> lineTexts(const TextLayout& l, const std::u32string& src) {
  std::vector<std::u32string> out;
  for (const auto& line : l.lines) out.push_back(src.substr(line.start, line.end - line.start));
  return out;
}

// Mean alpha difference of `small` laid over `big` with its left edge at column x0.
double alphaDiff(const eng::PixelImage& big, int x0, const eng::PixelImage& small) {
  int h = std::min(big.height, small.height);
  double sum = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < small.width; ++x) {
      int bx = x0 + x;
      int a = bx >= 0 && bx < big.width ? big.rgba[(y * big.width + bx) * 4 + 3] : 0;
      sum += std::abs(a - small.rgba[(y * small.width + x) * 4 + 3]);
    }
  return sum / (h * small.width);
}

eng::TextImage raster(const TextLayout& l, uint32_t rgb = 0xFFFFFF) {
  return eng::rasterizeText(texttest::fonts(), l, rgb);
}

TEST(TextMeasure, RealSizesScaleTheNextWholeSize) {
  TextLayout whole = lay("Hello there", "Sans", 21);
  TextLayout real = lay("Hello there", "Sans", 20.4f);
  EXPECT_EQ(real.pixelSize, 21);
  EXPECT_NEAR(real.width(), whole.width() * 20.4f / 21, 1e-3);
  EXPECT_NEAR(real.height(), whole.height() * 20.4f / 21, 1e-3);
  // And sizes grow with the size asked for.
  EXPECT_GT(lay("Hello there", "Sans", 40).width(), whole.width() * 1.8f);
}

TEST(TextMeasure, EmptyTextAndEmptyLines) {
  TextLayout empty = lay("");
  EXPECT_TRUE(empty.lines.empty());
  EXPECT_EQ(empty.width(), 0);
  EXPECT_EQ(empty.height(), 0);

  TextLayout one = lay("A");
  TextLayout three = lay("A\n\nB");
  ASSERT_EQ(three.lines.size(), 3u);
  EXPECT_GT(three.height(), one.height() * 2.9f);
  EXPECT_TRUE(three.lines[1].runs.empty());
  EXPECT_GT(three.lines[2].y, three.lines[1].y);
  // Carriage returns of "\r\n" texts are dropped, not drawn.
  EXPECT_EQ(lay("A\r\nB").lines.size(), 2u);
  EXPECT_FLOAT_EQ(lay("A\r\nB").width(), lay("A\nB").width());
}

TEST(TextMeasure, SlantedRunsSitAtTheirAdvances) {
  // A synthesised slant overhangs its run's box; runs after it must not move right by it.
  const std::string mixed = "cat \u0642\u0637\u0629 12, dog";
  TextStyle up{"Sans", 30, false, false}, slanted{"Sans", 30, false, true};
  TextLayout a = eng::layoutText(texttest::fonts(), mixed, up, {});
  TextLayout b = eng::layoutText(texttest::fonts(), mixed, slanted, {});
  ASSERT_GT(b.lines[0].runs.size(), 3u);
  EXPECT_NEAR(b.width(), a.width(), 2);
}

TEST(TextMeasure, LeadingAndTrailingBlanksOfALineCount) {
  // A score such as " 0/0 " stays centred on its blanks.
  EXPECT_GT(widthOf(" 0/0 "), widthOf("0/0") + 2);
}

TEST(TextMeasure, InvalidUtf8IsReplacedNotDropped) {
  TextLayout l = lay("a\xC3(b\xF0\x9F");
  ASSERT_EQ(l.lines.size(), 1u);
  EXPECT_EQ(l.lines[0].end - l.lines[0].start, 5u);  // a, U+FFFD, (, b, U+FFFD
}

struct WrapCase {
  const char* name;
  std::u32string text;
  float widthOfPrefix;  // box width: the width of this many leading characters (plus a little)
  HAlign align;
  std::vector<std::u32string> lines;
};

std::string utf8(const std::u32string& s) {
  std::string out;
  for (char32_t c : s) {
    if (c < 0x80) {
      out += char(c);
    } else if (c < 0x800) {
      out += char(0xC0 | (c >> 6));
      out += char(0x80 | (c & 0x3F));
    } else {
      out += char(0xE0 | (c >> 12));
      out += char(0x80 | ((c >> 6) & 0x3F));
      out += char(0x80 | (c & 0x3F));
    }
  }
  return out;
}

TEST(TextWrap, BreaksAtSpacesWithinTheWidth) {
  const WrapCase cases[] = {
      {"two words a line", U"one two one two one", 7, HAlign::Left, {U"one two", U"one two", U"one"}},
      {"spaces at a break do not push a word down", U"one two   three", 7, HAlign::Left, {U"one two", U"three"}},
      {"explicit breaks stay", U"one\ntwo three four five", 13, HAlign::Center, {}},
      {"a word longer than the line is cut", U"abcdefghijklmnop xy", 6, HAlign::Right, {}},
      {"mixed Arabic and Latin", U"cat \u0642\u0637\u0629 dog \u0643\u0644\u0628 bird", 8, HAlign::Left, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    float boxW = widthOf(utf8(c.text.substr(0, static_cast<size_t>(c.widthOfPrefix))), "Sans", 30) + 1;
    TextFlow flow{boxW, true, c.align};
    TextLayout l = lay(utf8(c.text), "Sans", 30, flow);
    if (!c.lines.empty()) {
      EXPECT_EQ(lineTexts(l, c.text), c.lines);
    }
    EXPECT_GT(l.lines.size(), 1u);
    // Every line fits (a trailing space at a break does not count), and together the lines
    // hold the whole text in order.
    size_t next = 0;
    for (const auto& line : l.lines) {
      EXPECT_LE(line.width, boxW / l.scale + 0.5f);
      EXPECT_EQ(line.start, next);
      next = line.end;
      while (next < c.text.size() && (c.text[next] == U' ' || c.text[next] == U'\n')) ++next;
      switch (c.align) {
        case HAlign::Left: EXPECT_EQ(line.x, 0); break;
        case HAlign::Center: EXPECT_NEAR(line.x + line.width / 2, boxW / l.scale / 2, 0.01); break;
        case HAlign::Right: EXPECT_NEAR(line.x + line.width, boxW / l.scale, 0.01); break;
      }
    }
    EXPECT_EQ(next, c.text.size());
    EXPECT_LE(l.width(), boxW + 0.5f);
  }
}

TEST(TextWrap, AnOverlongWordIsCutIntoTheLongestPiecesThatFit) {
  // Letters of one face, of one face and digits, and of two scripts (so pieces cross runs).
  std::u32string latin, digits, mixed;
  for (int i = 0; i < 400; ++i) {
    latin += char32_t(U"mailwxyz"[i % 8]);
    digits += char32_t(U"ab0123"[i % 6]);
    mixed += i % 10 < 5 ? char32_t(U"cat"[i % 3]) : char32_t(U"\u0642\u0637\u0629"[i % 3]);
  }
  struct Case {
    const char* name;
    std::u32string word;
    float width;
    bool maximal;  // no piece could take one more letter (Latin shaping widens monotonically)
  } cases[] = {
      {"Latin, wide", latin, 200, true},
      {"Latin, a few letters", latin, 40, true},
      {"narrower than a letter", latin, 5, true},
      {"letters and digits", digits, 123, true},
      {"two scripts", mixed, 150, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::u32string text = c.word + U" end";
    TextLayout l = lay(utf8(text), "Sans", 30, TextFlow{c.width, true, HAlign::Left});
    ASSERT_GT(l.lines.size(), 2u);
    size_t next = 0;
    for (size_t i = 0; i < l.lines.size(); ++i) {
      const auto& line = l.lines[i];
      while (next < text.size() && text[next] == U' ') ++next;
      ASSERT_EQ(line.start, next);
      ASSERT_GT(line.end, line.start);
      next = line.end;
      if (line.end >= c.word.size()) continue;  // the word's last piece
      // A piece of the word: it fits unless it is a single letter, and one more letter does not.
      const std::u32string piece = c.word.substr(line.start, line.end - line.start);
      if (piece.size() > 1) {
        EXPECT_LE(widthOf(utf8(piece)), c.width) << "line " << i;
      }
      if (c.maximal) {
        EXPECT_GT(widthOf(utf8(c.word.substr(line.start, piece.size() + 1))), c.width) << "line " << i;
      }
    }
    EXPECT_EQ(next, text.size());
  }
}

TEST(TextWrap, WithoutWrapOnlyExplicitBreaksSplit) {
  TextFlow narrow{20, false, HAlign::Left};
  TextLayout l = lay("one two three four", "Sans", 30, narrow);
  ASSERT_EQ(l.lines.size(), 1u);
  EXPECT_GT(l.width(), 100);
  EXPECT_EQ(lay("one two\nthree", "Sans", 30, narrow).lines.size(), 2u);
}

TEST(TextTabs, ATabMovesOnToTheNextStopOfItsLine) {
  // Size 30 lays out at 30 pixels, so text units are raster pixels here.
  TextFlow stops{};
  stops.tabStop = 100;
  const float wide = widthOf("abcdefghijklmn");
  ASSERT_GT(wide, 100);
  ASSERT_LT(wide, 200);
  struct Case {
    std::string text;
    size_t at;  // the code point whose run is looked at
    float x;
  };
  const Case cases[] = {
      {"a\tb", 2, 100},                  // to the first stop
      {"a\t\tb", 3, 200},               // each tab one stop further
      {"\tb", 1, 100},                   // a tab at a stop goes a whole stop on
      {"abcdefghijklmn\tb", 15, 200},    // past a stop, to the next one
      {"x\nab\tc", 5, 100},             // stops count from each line's start
  };
  for (const Case& c : cases) {
    TextLayout l = lay(c.text, "Sans", 30, stops);
    const eng::TextRun* r = runAt(l, c.at);
    ASSERT_NE(r, nullptr) << c.text;
    EXPECT_NEAR(r->x, c.x, 0.5) << c.text;
  }
  // Without a stop of its own, a tab goes to eight spaces.
  const TextLayout plain = lay("a\tb");
  const eng::TextRun* r = runAt(plain, 2);
  ASSERT_NE(r, nullptr);
  EXPECT_NEAR(r->x, 8 * (widthOf("a a") - widthOf("aa")), 1);
  // Tabs draw nothing: no box of a missing glyph between "a" and "b".
  TextLayout l = lay("a\tb", "Sans", 30, stops);
  auto img = eng::rasterizeText(texttest::fonts(), l);
  ASSERT_TRUE(img.image.valid());
  const int from = int(widthOf("a") + 4 - img.x), to = int(96 - img.x);
  for (int y = 0; y < img.image.height; ++y)
    for (int x = from; x < to; ++x) ASSERT_EQ(img.image.rgba[(size_t(y) * img.image.width + x) * 4 + 3], 0) << x;
}

TEST(TextLines, LineSpacingAddsToEveryGapBetweenLines) {
  TextFlow spaced{};
  spaced.lineSpacing = 12;
  TextLayout plain = lay("one\ntwo\nthree"), wide = lay("one\ntwo\nthree", "Sans", 30, spaced);
  ASSERT_EQ(wide.lines.size(), 3u);
  EXPECT_NEAR(wide.lines[0].y, plain.lines[0].y, 0.01);
  EXPECT_NEAR(wide.lines[1].y, plain.lines[1].y + 12, 0.01);
  EXPECT_NEAR(wide.lines[2].y, plain.lines[2].y + 24, 0.01);
  EXPECT_NEAR(wide.height(), plain.height() + 24, 0.01);
  // One line has no gap to widen.
  EXPECT_NEAR(lay("one", "Sans", 30, spaced).height(), lay("one").height(), 0.01);
}

TEST(TextShaping, ArabicWordJoinsAndRunsRightToLeft) {
  // سلسلة: joined forms are much narrower than the five letters drawn apart.
  const std::string word = "\u0633\u0644\u0633\u0644\u0629";
  float isolated = 0;
  for (const char* letter : {"\u0633", "\u0644", "\u0633", "\u0644", "\u0629"}) isolated += widthOf(letter, "Arabic");
  TextLayout shaped = lay(word, "Arabic");
  EXPECT_LT(shaped.width(), isolated * 0.8f);
  auto img = raster(shaped);
  EXPECT_LT(img.image.width, isolated * 0.8f);

  // Within a run the first word of the text is drawn at the right.
  TextLayout first = lay("\u0642\u0637\u0629", "Arabic");
  TextLayout phrase = lay("\u0642\u0637\u0629 \u0643\u0628\u064A\u0631\u0629", "Arabic");
  ASSERT_EQ(phrase.lines[0].runs.size(), 1u);
  EXPECT_TRUE(phrase.lines[0].runs[0].rtl);
  auto a = raster(first), b = raster(phrase);
  double atRight = alphaDiff(b.image, b.image.width - a.image.width, a.image);
  double atLeft = alphaDiff(b.image, 0, a.image);
  EXPECT_LT(atRight * 3, atLeft);
}

TEST(TextBidi, MixedTextRunsInVisualOrder) {
  // Indices are code points of the source text.
  struct Case {
    const char* text;
    std::vector<size_t> leftToRight;  // one code point of each part, in the order seen on screen
  };
  const Case cases[] = {
      // Latin paragraph: the Arabic word and the number after it read right to left as a unit,
      // so the number stands between "cat" and the word.
      {"cat \u0642\u0637\u0629 12", {0, 8, 4}},
      // Arabic paragraph: the Latin word is at the left end.
      {"\u0642\u0637\u0629 cat", {4, 0}},
      // Arabic paragraph with a number in the middle.
      {"\u0642\u0637\u0629 12 \u0643\u0644\u0628", {7, 4, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    TextLayout l = lay(c.text, "Arabic");
    ASSERT_EQ(l.lines.size(), 1u);
    for (size_t i = 1; i < c.leftToRight.size(); ++i)
      EXPECT_LT(xAt(l, c.leftToRight[i - 1]), xAt(l, c.leftToRight[i]));
  }
}

TEST(TextBidi, DigitsKeepTheirOrderInThePicture) {
  TextLayout mixed = lay("cat \u0642\u0637\u0629 12", "Arabic");
  const eng::TextRun* digits = runAt(mixed, 8);
  ASSERT_NE(digits, nullptr);
  EXPECT_FALSE(digits->rtl);
  auto full = raster(mixed);
  int x0 = static_cast<int>(std::lround(mixed.lines[0].x + digits->x - full.x));
  auto twelve = raster(lay("12", digits->face->name()));
  auto twentyOne = raster(lay("21", digits->face->name()));
  double asTwelve = alphaDiff(full.image, x0, twelve.image);
  double asTwentyOne = alphaDiff(full.image, x0, twentyOne.image);
  EXPECT_LT(asTwelve * 3, asTwentyOne);
}

TEST(TextFallback, EachScriptFindsAFaceThatHasIt) {
  expectFaces(texttest::fonts(),
              {
                  {"Sans", "hi \u0642\u0637\u0629", 3, "Arabic"},  // Latin face, Arabic word
                  {"Sans", "hi \u0642\u0637\u0629", 0, "Sans"},
                  {"Kufi", "\u0642\u0637\u0629 cat", 4, "Latin"},  // Arabic face, Latin word
                  {"Kufi", "\u0642\u0637\u0629 cat", 0, "Kufi"},   // the asked face first when it has the glyph
                  {"Arabic", "\u0642\u0637\u0629 12", 4, "Arabic"},  // digits it has stay with it
                  {"Kufi", "\u0642\u0637\u0629, \u0643\u0644\u0628", 3, "Latin"},  // a comma Kufi lacks
                  {"No Such Font", "hello", 0, "Sans"},  // unknown names get the default (first) font
              });
  // The fallback draws real glyphs: the Arabic word in a Latin face has ink and joins.
  TextLayout l = lay("\u0633\u0644\u0633\u0644\u0629", "Sans");
  auto img = raster(l, 0x123456);
  ASSERT_TRUE(img.image.valid());
  int inked = 0;
  for (size_t i = 3; i < img.image.rgba.size(); i += 4) inked += img.image.rgba[i] > 128;
  EXPECT_GT(inked, 100);
  EXPECT_NEAR(l.width(), widthOf("\u0633\u0644\u0633\u0644\u0629", "Arabic"), 0.5);
}

TEST(TextFallback, ANameCanHaveALatinFaceOfItsOwn) {
  eng::FontRegistry reg;
  ASSERT_TRUE(reg.registerFontFile("Sans", texttest::kSans) && reg.registerFontFile("Arabic", texttest::kArabic) &&
              reg.registerFontFile("Kufi", texttest::kKufi) && reg.registerFontFile("Latin", texttest::kLatin));
  reg.setArabicFallback("Arabic");
  reg.setLatinFallback("Latin");
  reg.setLatinFallbackOf("Arabic", "Sans");
  expectFaces(reg, {
                       {"Arabic", "\u0642\u0637\u0629 cat", 4, "Sans"},    // its own Latin face
                       {"Arabic", "\u0642\u0637\u0629 cat", 0, "Arabic"},  // Arabic stays with the asked face
                       {"Arabic", "Look \u03a9", 5, "Latin"},  // what its own face lacks: the shared one
                       {"Kufi", "\u0642\u0637\u0629 cat", 4, "Latin"},  // other names keep the shared one
                   });
}

TEST(TextFallback, WithoutFallbacksTheAskedFaceDrawsEverything) {
  eng::FontRegistry reg;
  ASSERT_TRUE(reg.registerFontFile("Sans", texttest::kSans));
  TextStyle st;
  st.font = "Sans";
  TextLayout l = eng::layoutText(reg, "hi \u0642\u0637\u0629", st, {});
  ASSERT_EQ(l.lines.size(), 1u);
  for (const auto& r : l.lines[0].runs) EXPECT_EQ(r.face->name(), "Sans");
}

TEST(FontRegistry, RejectsWhatIsNotAFont) {
  eng::FontRegistry reg;
  static const char junk[] = "this is not a font file at all, just some bytes";
  EXPECT_FALSE(reg.registerFont("Junk", junk, sizeof junk));
  EXPECT_FALSE(reg.registerFontFile("Gone", "/nonexistent/font.ttf"));
  EXPECT_FALSE(reg.contains("Junk"));
  EXPECT_FALSE(reg.contains("Gone"));
  EXPECT_EQ(reg.face("Junk", 20, false, false), nullptr);  // nothing registered at all
  EXPECT_TRUE(eng::layoutText(reg, "text", {}, {}).lines.empty());
}

TEST(FontRegistry, WeightAndPostureFromFilesOrSynthesised) {
  eng::FontRegistry reg;
  ASSERT_TRUE(reg.registerFontFile("Family", texttest::kSans));
  ASSERT_TRUE(reg.registerFontFile("Family", texttest::kSansBold, {.bold = true}));
  ASSERT_TRUE(reg.registerFontFile("BoldFile", texttest::kSansBold, {.bold = true}));
  ASSERT_TRUE(reg.registerFontFile("Regular", texttest::kSans));
  ASSERT_TRUE(reg.registerFontFile("Heavy", texttest::kSans, {.alwaysBold = true}));
  auto w = [&](const char* font, bool bold, bool italic = false) {
    TextStyle st{font, 30, bold, italic};
    return eng::layoutText(reg, "Hello world", st, {}).width();
  };
  // A bold file serves bold requests as it is.
  EXPECT_FLOAT_EQ(w("Family", true), w("BoldFile", false));
  EXPECT_FLOAT_EQ(w("Family", false), w("Regular", false));
  // Without a bold file, bold is synthesised (heavier, wider); "always bold" needs no request.
  EXPECT_GT(w("Regular", true), w("Regular", false));
  EXPECT_FLOAT_EQ(w("Heavy", false), w("Regular", true));
  // Fallback runs take the look of the asked face: Arabic in a heavy face is heavy too.
  ASSERT_TRUE(reg.registerFontFile("Arabic", texttest::kArabic));
  reg.setArabicFallback("Arabic");
  TextStyle heavy{"Heavy", 30, false, false}, regular{"Regular", 30, false, false};
  auto heavyArabic = eng::layoutText(reg, "\u0642\u0637\u0629", heavy, {});
  ASSERT_EQ(heavyArabic.lines[0].runs.size(), 1u);
  EXPECT_EQ(heavyArabic.lines[0].runs[0].face->name(), "Arabic");
  EXPECT_GT(heavyArabic.width(), eng::layoutText(reg, "\u0642\u0637\u0629", regular, {}).width());
  // Synthesised italic slants the same glyphs: same advance, different pixels.
  TextStyle up{"Regular", 30, false, false}, slanted{"Regular", 30, false, true};
  auto a = raster(eng::layoutText(reg, "l", up, {})), b = raster(eng::layoutText(reg, "l", slanted, {}));
  EXPECT_NE(a.image.rgba, b.image.rgba);
}

TEST(TextRaster, ColourIsPremultipliedCoverage) {
  TextLayout l = lay("Hi", "Sans", 40);
  auto img = raster(l, 0xFF8000);
  ASSERT_TRUE(img.image.valid());
  bool opaque = false, partial = false;
  for (size_t i = 0; i < img.image.rgba.size(); i += 4) {
    const uint8_t* p = &img.image.rgba[i];
    EXPECT_EQ(p[0], p[3]);  // red = 1 * alpha
    EXPECT_NEAR(p[1], 128 * p[3] / 255, 1);
    EXPECT_EQ(p[2], 0);
    opaque |= p[3] == 255;
    partial |= p[3] > 0 && p[3] < 255;
  }
  EXPECT_TRUE(opaque);
  EXPECT_TRUE(partial);  // anti-aliased edges
  // The picture covers the measured text (glyphs may overhang a little, not more).
  EXPECT_NEAR(img.image.width, l.rasterWidth, 4);
  EXPECT_NEAR(img.image.height, l.rasterHeight, 4);
  EXPECT_FALSE(raster(lay("   ")).image.valid());
}

TEST(TextRaster, ThePictureIsClippedToTheSizeAsked) {
  std::string text;
  for (int i = 0; i < 50; ++i) text += "a line of text that is long\n";
  TextLayout l = lay(text, "Sans", 30);
  ASSERT_GT(l.rasterWidth, 300);
  ASSERT_GT(l.rasterHeight, 1000);
  auto whole = raster(l);
  auto clipped = eng::rasterizeText(texttest::fonts(), l, 0xFFFFFF, 120, 80);
  ASSERT_TRUE(clipped.image.valid());
  EXPECT_EQ(clipped.image.width, 120);
  EXPECT_EQ(clipped.image.height, 80);
  EXPECT_EQ(clipped.x, whole.x);
  EXPECT_EQ(clipped.y, whole.y);
  // The clipped picture is the top-left corner of the whole one.
  for (int y = 0; y < 80; y += 7)
    for (int x = 0; x < 120; x += 5)
      ASSERT_EQ(clipped.image.rgba[(y * 120 + x) * 4 + 3], whole.image.rgba[(y * whole.image.width + x) * 4 + 3]);
}

}  // namespace
