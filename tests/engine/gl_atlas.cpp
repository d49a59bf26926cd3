// Atlas descriptions: regions, trim frames and what is skipped.
#include <gtest/gtest.h>

#include "engine/texture.h"

using namespace eng;

TEST(AtlasXml, ReadsRegionsAndTrimFramesInDocumentOrder) {
  auto regions = parseAtlasXml(R"(<?xml version="1.0"?>
<TextureAtlas imagePath="sheet.png">
  <SubTexture name="walk_10" x="0" y="0" width="30" height="40"/>
  <SubTexture name="walk_2" x="30" y="0" width="20" height="36" frameX="-5" frameY="-2" frameWidth="32" frameHeight="42"/>
  <SubTexture x="0" y="50" width="5" height="5"/>
  <SubTexture name="empty" x="0" y="50" width="0" height="5"/>
  <SubTexture name="button" x="60.5" y="1" width="10" height="12"/>
</TextureAtlas>)");
  ASSERT_EQ(regions.size(), 3u);  // no name or no area: skipped
  // Nothing is sorted by name, or button would come first; walk_10 stays ahead of walk_2 because
  // it was written first.
  EXPECT_EQ(regions[0].name, "walk_10");
  // An entry without frame attributes reports an empty frame, which marks the region as untrimmed.
  EXPECT_TRUE(regions[0].frame.isEmpty());
  EXPECT_EQ(regions[1].name, "walk_2");
  EXPECT_FLOAT_EQ(regions[1].region.x, 30);
  EXPECT_FLOAT_EQ(regions[1].region.h, 36);
  // The offsets are negative because the frame is placed relative to the region: the 20x36 picture
  // sits 5 right and 2 down in a 32x42 frame, leaving 7 free on the right and 4 below.
  EXPECT_FLOAT_EQ(regions[1].frame.x, -5);
  EXPECT_FLOAT_EQ(regions[1].frame.y, -2);
  EXPECT_FLOAT_EQ(regions[1].frame.w, 32);
  EXPECT_FLOAT_EQ(regions[1].frame.h, 42);
  EXPECT_FLOAT_EQ(regions[2].region.x, 60.5f);
}

TEST(AtlasXml, MalformedOrForeignDocumentsGiveNothing) {
  // Empty input, input cut off inside a tag, and a foreign root element: the last gives nothing
  // even though its SubTexture has a name and an area.
  for (const char* doc : {"", "<TextureAtlas><SubTexture name=\"a\"", "<Other><SubTexture name=\"a\" width=\"1\" height=\"1\"/></Other>"}) {
    SCOPED_TRACE(doc);
    EXPECT_TRUE(parseAtlasXml(doc).empty());
  }
}

TEST(AtlasXml, SizesAndPlacesThatAreNotFiniteNumbersAreSkipped) {
  // NaN passes `w <= 0`; infinities and overflowing numbers are no size either.
  struct Case {
    const char* attrs;
    bool kept;
  } cases[] = {
      {R"(x="0" y="0" width="8" height="8")", true},
      {R"(x="0" y="0" width="nan" height="8")", false},
      {R"(x="0" y="0" width="8" height="NAN")", false},
      {R"(x="0" y="0" width="inf" height="8")", false},
      {R"(x="0" y="0" width="8" height="-inf")", false},
      {R"(x="0" y="0" width="1e40" height="8")", false},
      {R"(x="0" y="0" width="-3" height="8")", false},
      {R"(x="nan" y="0" width="8" height="8")", false},
      {R"(x="0" y="-infinity" width="8" height="8")", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.attrs);
    // With one entry per document the count alone tells whether it was kept. The width 1e40 is a
    // valid decimal but lies beyond the largest float, about 3.4e38.
    auto regions = parseAtlasXml(std::string("<TextureAtlas><SubTexture name=\"a\" ") + c.attrs + "/></TextureAtlas>");
    ASSERT_EQ(regions.size(), c.kept ? 1u : 0u);
  }
  // A trim frame that is no finite size leaves the region untrimmed.
  for (const char* frame : {R"(frameX="0" frameY="0" frameWidth="nan" frameHeight="8")",
                            R"(frameX="inf" frameY="0" frameWidth="8" frameHeight="8")",
                            R"(frameX="0" frameY="0" frameWidth="8" frameHeight="1e39")"}) {
    SCOPED_TRACE(frame);
    auto regions = parseAtlasXml(std::string(R"(<TextureAtlas><SubTexture name="a" x="0" y="0" width="8" height="8" )") +
                                 frame + "/></TextureAtlas>");
    // A bad region drops the whole entry, while a bad frame drops only the frame, so the 8x8
    // region must still be there.
    ASSERT_EQ(regions.size(), 1u);
    EXPECT_TRUE(regions[0].frame.isEmpty());
    EXPECT_FLOAT_EQ(regions[0].region.w, 8);
  }
}
