#pragma once
// Font registry of the text tests: the same Debian font files the program embeds, read from disk.
#include <string>

#include "engine/fonts.h"

namespace texttest {

inline const char* kSans = "/usr/share/fonts/opentype/comic-neue/ComicNeue-Regular.otf";
inline const char* kSansBold = "/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf";
inline const char* kArabic = "/usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf";
inline const char* kKufi = "/usr/share/fonts/truetype/noto/NotoKufiArabic-Regular.ttf";
inline const char* kLatin = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf";

// "Sans" (Latin only), "Arabic" (Arabic and digits, no Latin letters), "Kufi", "Latin";
// Arabic and Latin are the fallbacks.
inline eng::FontRegistry& fonts() {
  static eng::FontRegistry reg;
  static const bool ready = [] {
    bool ok = reg.registerFontFile("Sans", kSans) && reg.registerFontFile("Arabic", kArabic) &&
              reg.registerFontFile("Kufi", kKufi) && reg.registerFontFile("Latin", kLatin);
    reg.setArabicFallback("Arabic");
    reg.setLatinFallback("Latin");
    return ok;
  }();
  (void)ready;
  return reg;
}

}  // namespace texttest
