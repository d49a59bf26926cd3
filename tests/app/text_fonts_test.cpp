// The fonts compiled into the program: every name the course asks for draws Latin and Arabic.
#include <gtest/gtest.h>

#include "app/embedded_fonts.h"
#include "engine/text_layout.h"

namespace {

int inkedPixels(const eng::PixelImage& img) {
  int n = 0;
  for (size_t i = 3; i < img.rgba.size(); i += 4) n += img.rgba[i] > 128;
  return n;
}

TEST(EmbeddedFonts, EveryCourseFontDrawsLatinAndArabic) {
  eng::FontRegistry reg;
  ASSERT_TRUE(quorvel::registerEmbeddedFonts(reg));
  for (const char* name : {"JF Font", "Sans Font", "Lemon Font", "URW Font", "RAVIE Font", "ARIALBLACK Font",
                           "BABYBLOCK Font"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(reg.contains(name));
    for (const char* text : {"Ab 12", "\u0642\u0637\u0629"}) {
      eng::TextStyle st{name, 30, false, false};
      auto layout = eng::layoutText(reg, text, st, {});
      auto img = eng::rasterizeText(reg, layout);
      EXPECT_GT(inkedPixels(img.image), 40) << text;
    }
  }
  // English in the Arabic title face reads in the course's Latin face, as every other title does.
  auto title = eng::layoutText(reg, "Look and choose.", eng::TextStyle{"JF Font", 30, false, false}, {});
  ASSERT_FALSE(title.lines.empty());
  for (const auto& r : title.lines[0].runs) EXPECT_EQ(r.face->name(), "Sans Font");
  // The heavy Arial-slot name is the same file drawn bold.
  eng::TextStyle plain{"Arial Font", 30, false, false}, heavy{"ARIALBLACK Font", 30, false, false};
  EXPECT_GT(eng::layoutText(reg, "Score 10", heavy, {}).width(), eng::layoutText(reg, "Score 10", plain, {}).width());
}

}  // namespace
