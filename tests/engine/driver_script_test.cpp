// The driver's script words and selectors.
#include <gtest/gtest.h>

#include "tools/drive/script.h"

using namespace drive;

TEST(DriverScript, WordsQuotesAndEscapes) {
  auto w = splitWords(R"(tap "text=Let's \"go\"\\now"  # comment)", nullptr);
  ASSERT_TRUE(w);
  ASSERT_EQ(w->size(), 2u);
  EXPECT_EQ((*w)[1].text, "text=Let's \"go\"\\now");
  auto nl = splitWords(R"(type "a\nb")", nullptr);
  EXPECT_EQ((*nl)[1].text, "a\nb");
  std::string err;
  EXPECT_FALSE(splitWords(R"(tap "open)", &err));
  EXPECT_FALSE(splitWords(R"(tap "bad\q")", &err));
  // An empty list counts as success here, unlike the two failures above, which give no result.
  EXPECT_TRUE(splitWords("   # only a comment", nullptr)->empty());
}

TEST(DriverScript, SelectorsAndTheirIndex) {
  struct Case {
    const char* line;
    Selector::Kind kind;
    const char* value;
    int index;
  };
  const Case cases[] = {
      {"find name=box", Selector::Kind::Name, "box", 0},
      {"find name=box#2", Selector::Kind::Name, "box", 2},
      {R"(find "text=Lesson 1"#3)", Selector::Kind::Text, "Lesson 1", 3},
      {R"(find "text=Item #2")", Selector::Kind::Text, "Item #2", 0},  // a # inside quotes is text
      {"find texture=happyFace", Selector::Kind::Texture, "happyFace", 0},
  };
  for (const auto& c : cases) {
    auto w = splitWords(c.line, nullptr);
    auto s = parseSelector((*w)[1]);
    ASSERT_TRUE(s) << c.line;
    EXPECT_EQ(s->kind, c.kind) << c.line;
    EXPECT_EQ(s->value, c.value) << c.line;
    EXPECT_EQ(s->index, c.index) << c.line;
  }
  EXPECT_FALSE(parseSelector({"colour=red", 0}));
  // Index 0 is what a selector without a # suffix gets, so a written #0 is refused.
  EXPECT_FALSE(parseSelector({"name=box#0", 0}));
  // Quote, backslash and newline come out as the escapes that splitWords reads back.
  EXPECT_EQ(quote("a\"b\\c\nd"), R"("a\"b\\c\nd")");
}
