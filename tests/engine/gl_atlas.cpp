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
  EXPECT_EQ(regions[0].name, "walk_10");
  EXPECT_TRUE(regions[0].frame.isEmpty());
  EXPECT_EQ(regions[1].name, "walk_2");
  EXPECT_FLOAT_EQ(regions[1].region.x, 30);
  EXPECT_FLOAT_EQ(regions[1].region.h, 36);
  EXPECT_FLOAT_EQ(regions[1].frame.x, -5);
  EXPECT_FLOAT_EQ(regions[1].frame.y, -2);
  EXPECT_FLOAT_EQ(regions[1].frame.w, 32);
  EXPECT_FLOAT_EQ(regions[1].frame.h, 42);
  EXPECT_FLOAT_EQ(regions[2].region.x, 60.5f);
}

TEST(AtlasXml, MalformedOrForeignDocumentsGiveNothing) {
  for (const char* doc : {"", "<TextureAtlas><SubTexture name=\"a\"", "<Other><SubTexture name=\"a\" width=\"1\" height=\"1\"/></Other>"}) {
    SCOPED_TRACE(doc);
    EXPECT_TRUE(parseAtlasXml(doc).empty());
  }
}
