#include "app/embedded_fonts.h"

#include "app/embedded.h"

namespace quorvel {

namespace {
struct FontEntry {
  const char* name;  // name the course asks for
  const char* file;  // embedded file
  eng::FontTraits traits;
};

// One file per role; weights and postures a file lacks are synthesised.
const FontEntry kFonts[] = {
    {"Sans Font", "font/ComicNeue-Regular.otf", {}},
    {"JF Font", "font/NotoSansArabic-Regular.ttf", {}},
    {"URW Font", "font/NotoKufiArabic-Regular.ttf", {}},
    {"Lemon Font", "font/Comfortaa-Bold.ttf", {.bold = true}},
    // A heavy slanted script already: asking for italic or bold adds nothing.
    {"RAVIE Font", "font/lobster.otf", {.bold = true, .italic = true}},
    {"Arial Font", "font/LiberationSans-Regular.ttf", {}},
    {"ARIALBLACK Font", "font/LiberationSans-Regular.ttf", {.alwaysBold = true}},
    // Rounded, even-width bold digits read well on small number tiles.
    {"BABYBLOCK Font", "font/Comfortaa-Bold.ttf", {.bold = true}},
};
}  // namespace

bool registerEmbeddedFonts(eng::FontRegistry& fonts) {
  bool all = true;
  for (const auto& f : kFonts) {
    const EmbeddedFile* e = findEmbedded(f.file);
    if (!e || !fonts.registerFont(f.name, e->data, e->size, f.traits)) all = false;
  }
  fonts.setArabicFallback("JF Font");
  fonts.setLatinFallback("Arial Font");
  // English titles in the Arabic face read in the course's Latin face, like every other title.
  fonts.setLatinFallbackOf("JF Font", "Sans Font");
  fonts.setDefaultFont("Sans Font");
  return all;
}

}  // namespace quorvel
