#include "engine/text_layout.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>
#include <fribidi.h>

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

std::u32string decodeUtf8(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    bool ok = len > 0;
    int taken = 1;  // bytes of the attempted sequence, replaced by one U+FFFD when invalid
    for (int k = 1; ok && k < len; ++k) {
      unsigned char cc = i + k < s.size() ? static_cast<unsigned char>(s[i + k]) : 0;
      if ((cc & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (cc & 0x3F);
      ++taken;
    }
    // Overlong forms, surrogates and out-of-range values are invalid too.
    static constexpr char32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
    if (ok && (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
    if (!ok) {
      out.push_back(0xFFFD);
      i += taken;
    } else {
      out.push_back(cp);
      i += len;
    }
  }
  return out;
}

void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string encodeUtf8(const char32_t* s, size_t n) {
  std::string out;
  out.reserve(n);
  for (size_t i = 0; i < n; ++i) appendUtf8(out, s[i]);
  return out;
}

bool isArabicScript(char32_t c) {
  return (c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) || (c >= 0x0870 && c <= 0x08FF) ||
         (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF);
}

bool isBreakSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

void prepareFont(TTF_Font* f, bool rtl, bool arabic) {
  TTF_SetFontDirection(f, rtl ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
  TTF_SetFontScriptName(f, arabic ? "Arab" : "Latn");
}

int measure(const FontFace& f, const std::string& utf8, bool rtl, bool arabic) {
  if (utf8.empty()) return 0;
  prepareFont(f.measureTtf(), rtl, arabic);
  int w = 0, h = 0;
  if (TTF_SizeUTF8(f.measureTtf(), utf8.c_str(), &w, &h) != 0) return 0;
  return w;
}

// A maximal range of one paragraph drawn with one face at one embedding level.
struct Segment {
  size_t start, end;
  FacePtr face;
  FriBidiLevel level;
  bool arabic;
};

class ParagraphLayout {
 public:
  ParagraphLayout(FontRegistry& fonts, const std::u32string& text, size_t offset, const FacePtr& requested, int px,
                  float tabStop)
      : text_(text), offset_(offset), requested_(requested), tabStop_(tabStop) {
    size_t n = text.size();
    if (n == 0) return;
    std::vector<FriBidiCharType> types(n);
    std::vector<FriBidiBracketType> brackets(n);
    levels_.resize(n);
    auto* str = reinterpret_cast<const FriBidiChar*>(text.data());
    fribidi_get_bidi_types(str, static_cast<FriBidiStrIndex>(n), types.data());
    fribidi_get_bracket_types(str, static_cast<FriBidiStrIndex>(n), types.data(), brackets.data());
    FriBidiParType base = FRIBIDI_PAR_ON;
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), static_cast<FriBidiStrIndex>(n), &base,
                                            levels_.data()) == 0)
      std::fill(levels_.begin(), levels_.end(), 0);

    // Fallback faces take the look of the asked face (a heavy or slanted file included).
    bool bold = requested_->looksBold(), italic = requested_->looksItalic();
    FacePtr arabicFb = fonts.arabicFallback(px, bold, italic);
    FacePtr latinFb = fonts.latinFallback(px, bold, italic);
    FacePtr ownLatinFb = fonts.latinFallbackOf(requested_->name(), px, bold, italic);
    FacePtr prev;
    for (size_t i = 0; i < n; ++i) {
      char32_t c = text[i];
      bool arabic = isArabicScript(c);
      bool strong = arabic || FRIBIDI_IS_STRONG(types[i]);
      // Neutral characters (spaces, digits, punctuation, marks) stay with the face before them
      // when it can draw them, so runs are not split needlessly.
      const FacePtr* order[5] = {strong ? nullptr : &prev, &requested_, arabic ? &arabicFb : &ownLatinFb,
                                 arabic ? &ownLatinFb : &latinFb, arabic ? &latinFb : &arabicFb};
      FacePtr chosen;
      for (const FacePtr* cand : order)
        if (cand && *cand && (*cand)->hasGlyph(c)) {
          chosen = *cand;
          break;
        }
      if (!chosen) chosen = requested_;
      prev = chosen;
      if (!segments_.empty() && segments_.back().face == chosen && segments_.back().level == levels_[i]) {
        segments_.back().end = i + 1;
        segments_.back().arabic |= arabic;
      } else {
        segments_.push_back({i, i + 1, chosen, levels_[i], arabic});
      }
    }
  }

  // Width of [a, b) in raster pixels, each segment piece shaped on its own.
  int width(size_t a, size_t b) const {
    int w = 0;
    for (auto s = segmentAt(a); s != segments_.end() && s->start < b; ++s) {
      size_t lo = std::max(a, s->start), hi = std::min(b, s->end);
      if (lo < hi) w += measure(*s->face, encodeUtf8(text_.data() + lo, hi - lo), s->level & 1, s->arabic);
    }
    return w;
  }

  // The segment that holds position a (segments cover the paragraph in order).
  std::vector<Segment>::const_iterator segmentAt(size_t a) const {
    auto it = std::upper_bound(segments_.begin(), segments_.end(), a,
                               [](size_t pos, const Segment& s) { return pos < s.end; });
    return it;
  }

  // The largest m in (a, b] with width(a, m) <= maxWidth (a + 1 when even one letter is too
  // wide). The search gallops out from a guess of the answer and bisects the last step, so it
  // measures O(answer) letters a few times, never the rest of the text.
  size_t fittingEnd(size_t a, size_t b, size_t guess, float maxWidth) const {
    auto fits = [&](size_t m) { return static_cast<float>(width(a, m)) <= maxWidth; };
    size_t lo = a + 1;  // always taken
    size_t hi = std::min(b, a + std::max<size_t>(guess, 1));
    if (hi > lo && !fits(hi)) {
      // Answer in [lo, hi): bisect, growing the fitting side.
    } else {
      lo = hi;
      for (;;) {
        if (lo == b) return b;
        hi = std::min(b, a + 2 * (lo - a));
        if (!fits(hi)) break;
        lo = hi;
      }
    }
    // fits(lo) (or lo == a + 1), !fits(hi)
    while (lo + 1 < hi) {
      size_t mid = lo + (hi - lo) / 2;
      if (fits(mid)) lo = mid;
      else hi = mid;
    }
    return lo;
  }

  // Line ranges [start, end) and whether each one ends at a soft break.
  std::vector<std::pair<size_t, size_t>> breakLines(float maxWidth, std::vector<bool>& soft) const {
    std::vector<std::pair<size_t, size_t>> lines;
    size_t n = text_.size();
    if (maxWidth <= 0 || n == 0) {
      lines.push_back({0, n});
      soft.push_back(false);
      return lines;
    }
    size_t lineStart = 0, i = 0;
    float lineW = 0, pendingSpace = 0;
    while (i < n) {
      size_t j = i;
      while (j < n && !isBreakSpace(text_[j])) ++j;
      size_t k = j;
      while (k < n && isBreakSpace(text_[k])) ++k;
      float wordW = static_cast<float>(width(i, j));
      if (i > lineStart && lineW + pendingSpace + wordW > maxWidth) {
        lines.push_back({lineStart, i});
        soft.push_back(true);
        lineStart = i;
        lineW = pendingSpace = 0;
      }
      if (i == lineStart && wordW > maxWidth && j - i > 1) {
        // A word wider than the whole line: cut it where it stops fitting, piece by piece,
        // measuring only about a line's worth of letters for each piece.
        size_t guess = 1;
        while (i < j) {
          size_t cut = fittingEnd(i, j, guess, maxWidth);
          if (cut == j) break;
          lines.push_back({i, cut});
          soft.push_back(true);
          guess = cut - i;
          i = cut;
        }
        lineStart = i;
        wordW = static_cast<float>(width(i, j));
      }
      lineW += pendingSpace + wordW;
      pendingSpace = static_cast<float>(width(j, k));
      i = k;
    }
    lines.push_back({lineStart, n});
    soft.push_back(false);
    return lines;
  }

  // The runs of [a, b) in visual order, positioned from x = 0.
  TextLine makeLine(size_t a, size_t b) const {
    TextLine line;
    line.start = offset_ + a;
    line.end = offset_ + b;
    std::vector<FriBidiLevel> runLevels;
    for (auto it = segmentAt(a); it != segments_.end() && it->start < b; ++it) {
      const Segment& s = *it;
      size_t lo = std::max(a, s.start), hi = std::min(b, s.end);
      // Every tab is a run of its own: its width is the way to the next tab stop.
      for (size_t p = lo; p < hi;) {
        size_t q = p;
        if (text_[p] == U'\t') q = p + 1;
        else
          while (q < hi && text_[q] != U'\t') ++q;
        TextRun r;
        r.face = s.face;
        r.utf8 = encodeUtf8(text_.data() + p, q - p);
        r.rtl = s.level & 1;
        r.arabic = s.arabic;
        r.start = offset_ + p;
        r.end = offset_ + q;
        line.runs.push_back(std::move(r));
        runLevels.push_back(s.level);
        p = q;
      }
    }
    // Visual order: from the highest level down to the lowest odd one, reverse every maximal
    // sequence of runs at that level or above.
    if (!runLevels.empty()) {
      FriBidiLevel hiLevel = *std::max_element(runLevels.begin(), runLevels.end());
      FriBidiLevel loOdd = 255;
      for (auto l : runLevels)
        if (l & 1) loOdd = std::min(loOdd, l);
      for (int lvl = hiLevel; lvl >= loOdd && lvl > 0; --lvl) {
        for (size_t i = 0; i < line.runs.size();) {
          if (runLevels[i] < lvl) {
            ++i;
            continue;
          }
          size_t j = i;
          while (j < line.runs.size() && runLevels[j] >= lvl) ++j;
          std::reverse(line.runs.begin() + i, line.runs.begin() + j);
          std::reverse(runLevels.begin() + i, runLevels.begin() + j);
          i = j;
        }
      }
    }
    float x = 0;
    int ascent = 0, descent = 0;
    for (auto& r : line.runs) {
      r.x = x;
      if (r.utf8 == "\t") {
        const float stop = tabStop_ > 0 ? tabStop_ : 8.f * static_cast<float>(measure(*requested_, " ", false, false));
        r.width = stop > 0 ? (std::floor(x / stop + 1e-4f) + 1) * stop - x : 0;
      } else {
        r.width = static_cast<float>(measure(*r.face, r.utf8, r.rtl, r.arabic));
      }
      x += r.width;
      ascent = std::max(ascent, r.face->ascent());
      descent = std::max(descent, r.face->descent());
    }
    if (line.runs.empty() && requested_) {
      ascent = requested_->ascent();
      descent = requested_->descent();
    }
    line.width = x;
    line.ascent = static_cast<float>(ascent);
    line.height = static_cast<float>(ascent + descent);
    return line;
  }

  size_t size() const { return text_.size(); }

 private:
  const std::u32string& text_;
  size_t offset_;
  FacePtr requested_;
  float tabStop_;  // raster pixels; <= 0: eight spaces
  std::vector<FriBidiLevel> levels_;
  std::vector<Segment> segments_;
};

}  // namespace

TextLayout layoutText(FontRegistry& fonts, std::string_view utf8, const TextStyle& style, const TextFlow& flow) {
  TextLayout out;
  float size = style.size > 0 ? style.size : 1;
  out.pixelSize = std::max(1, static_cast<int>(std::ceil(size - 1e-4f)));
  out.scale = size / static_cast<float>(out.pixelSize);
  if (utf8.empty()) return out;

  std::lock_guard lock(fonts.mutex());
  FacePtr requested = fonts.face(style.font, out.pixelSize, style.bold, style.italic);
  if (!requested) return out;

  std::u32string all = decodeUtf8(utf8);
  std::erase(all, U'\r');
  float maxWidth = flow.wrap && flow.width > 0 ? flow.width / out.scale : 0;
  int gap = std::max(0, requested->lineSkip() - requested->ascent() - requested->descent());

  float y = 0, widest = 0;
  size_t start = 0;
  while (start <= all.size()) {
    size_t nl = all.find(U'\n', start);
    size_t end = nl == std::u32string::npos ? all.size() : nl;
    std::u32string para = all.substr(start, end - start);
    ParagraphLayout pl(fonts, para, start, requested, out.pixelSize, flow.tabStop / out.scale);
    std::vector<bool> soft;
    auto ranges = pl.breakLines(maxWidth, soft);
    for (size_t i = 0; i < ranges.size(); ++i) {
      auto [a, b] = ranges[i];
      // Spaces where a line wraps do not count towards its width.
      if (soft[i])
        while (b > a && isBreakSpace(para[b - 1])) --b;
      TextLine line = pl.makeLine(a, b);
      if (!out.lines.empty()) y += static_cast<float>(gap) + flow.lineSpacing / out.scale;
      line.y = y;
      y += line.height;
      widest = std::max(widest, line.width);
      out.lines.push_back(std::move(line));
    }
    if (nl == std::u32string::npos) break;
    start = nl + 1;
  }
  out.rasterWidth = widest;
  out.rasterHeight = y;

  float alignWidth = flow.width > 0 ? flow.width / out.scale : widest;
  for (auto& line : out.lines) {
    switch (flow.align) {
      case HAlign::Left: line.x = 0; break;
      case HAlign::Center: line.x = (alignWidth - line.width) / 2; break;
      case HAlign::Right: line.x = alignWidth - line.width; break;
    }
  }
  return out;
}

TextImage rasterizeText(FontRegistry& fonts, const TextLayout& layout, uint32_t rgb, int maxWidth, int maxHeight) {
  TextImage out;
  maxWidth = std::clamp(maxWidth, 1, kMaxTextRaster);
  maxHeight = std::clamp(maxHeight, 1, kMaxTextRaster);
  struct Piece {
    SDL_Surface* surf;
    int x, y;
  };
  std::vector<Piece> pieces;
  // Runs that start beyond the clip (measured from the layout's top-left, with room for
  // glyphs that overhang) are not drawn at all.
  float clipLeft = INFINITY, clipTop = INFINITY;
  for (const auto& line : layout.lines) {
    clipTop = std::min(clipTop, line.y);
    for (const auto& run : line.runs) clipLeft = std::min(clipLeft, line.x + run.x);
  }
  const float overhang = static_cast<float>(layout.pixelSize);
  int left = INT32_MAX, top = INT32_MAX, right = INT32_MIN, bottom = INT32_MIN;
  {
    std::lock_guard lock(fonts.mutex());
    for (const auto& line : layout.lines) {
      if (line.y > clipTop + static_cast<float>(maxHeight) + overhang) break;
      for (const auto& run : line.runs) {
        if (line.x + run.x > clipLeft + static_cast<float>(maxWidth) + overhang) continue;
        if (std::all_of(run.utf8.begin(), run.utf8.end(), [](char c) { return c == ' ' || c == '\t'; })) continue;
        prepareFont(run.face->ttf(), run.rtl, run.arabic);
        SDL_Surface* s = TTF_RenderUTF8_Blended(run.face->ttf(), run.utf8.c_str(), SDL_Color{255, 255, 255, 255});
        if (!s) continue;
        int x = static_cast<int>(std::lround(line.x + run.x));
        int y = static_cast<int>(std::lround(line.y + line.ascent)) - run.face->ascent();
        pieces.push_back({s, x, y});
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x + s->w);
        bottom = std::max(bottom, y + s->h);
      }
    }
  }
  if (pieces.empty()) return out;
  right = std::min(right, left + maxWidth);
  bottom = std::min(bottom, top + maxHeight);
  int w = right - left, h = bottom - top;

  // Coverage first, composited "over" where runs overlap, then coloured.
  std::vector<uint8_t> cover(static_cast<size_t>(w) * h, 0);
  for (const auto& p : pieces) {
    SDL_Surface* s = p.surf;
    if (s->format->BytesPerPixel == 4 && SDL_LockSurface(s) == 0) {
      int ashift = s->format->Ashift;
      int x0 = std::max(0, left - p.x), x1 = std::min(s->w, right - p.x);
      int y0 = std::max(0, top - p.y), y1 = std::min(s->h, bottom - p.y);
      for (int sy = y0; sy < y1; ++sy) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + sy * s->pitch);
        uint8_t* dst = cover.data() + static_cast<size_t>(p.y - top + sy) * w + (p.x - left);
        for (int sx = x0; sx < x1; ++sx) {
          unsigned a = (row[sx] >> ashift) & 0xFF;
          unsigned d = dst[sx];
          if (d == 0) {
            dst[sx] = static_cast<uint8_t>(a);
          } else if (a) {
            unsigned v = a * 255 + d * (255 - a) + 128;
            dst[sx] = static_cast<uint8_t>((v + (v >> 8)) >> 8);  // v / 255, rounded
          }
        }
      }
      SDL_UnlockSurface(s);
    }
    SDL_FreeSurface(s);
  }
  uint8_t lut[3][256];
  for (unsigned a = 0; a < 256; ++a)
    for (int c = 0; c < 3; ++c) lut[c][a] = static_cast<uint8_t>(((rgb >> (16 - 8 * c)) & 0xFF) * a / 255);
  out.image.width = w;
  out.image.height = h;
  out.image.rgba.resize(static_cast<size_t>(w) * h * 4);
  uint8_t* px = out.image.rgba.data();
  for (size_t i = 0; i < cover.size(); ++i, px += 4) {
    unsigned a = cover[i];
    px[0] = lut[0][a];
    px[1] = lut[1][a];
    px[2] = lut[2][a];
    px[3] = static_cast<uint8_t>(a);
  }
  out.x = static_cast<float>(left);
  out.y = static_cast<float>(top);
  return out;
}

BoundedTextImage rasterizeBounded(FontRegistry& fonts, std::string_view utf8, const TextStyle& style,
                                  const TextFlow& flow, const TextLayout& layout, float maxSide, float maxArea) {
  const float side = std::clamp(maxSide, 1.f, float(kMaxTextRaster));
  const float area = std::max(1.f, maxArea);
  const float w = layout.rasterWidth, h = layout.rasterHeight;
  float fit = 1;
  if (w > side) fit = std::min(fit, side / w);
  if (h > side) fit = std::min(fit, side / h);
  if (w * h > area) fit = std::min(fit, std::sqrt(area / (w * h)));
  BoundedTextImage out;
  TextLayout reduced;
  if (fit < 1) {
    TextStyle smaller = style;
    smaller.size = (style.size > 0 ? style.size : 1) * fit;
    TextFlow narrower = flow;
    narrower.width = flow.width * fit;
    reduced = layoutText(fonts, utf8, smaller, narrower);
  }
  const TextLayout& drawn = fit < 1 ? reduced : layout;
  // What still comes out too large (glyph sizes have a floor of one pixel) is clipped. Glyphs
  // may overhang the measured width by about a glyph, and the clip keeps width x height within
  // the area.
  const int clipW = int(std::min(side, std::ceil(drawn.rasterWidth) + 2.f * float(drawn.pixelSize)));
  const int clipH = int(std::min(side, std::floor(area / float(std::max(1, clipW)))));
  out.picture = rasterizeText(fonts, drawn, 0xFFFFFF, std::max(1, clipW), std::max(1, clipH));
  out.unitsPerPixel = fit < 1 ? drawn.scale / fit : drawn.scale;
  return out;
}

}  // namespace eng
