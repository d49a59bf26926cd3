// Reading the lesson content file: slide lists, part labels, the hand-over of a slide, types.
#include <gtest/gtest.h>

#include "app/lesson_content.h"
#include "app/slide_types.h"

using namespace quorvel;

namespace {
// Slides are numbered across the parts of a lesson, so in "lesson 1" the vid is 0, the vocab 1,
// the mcq 2 and the empty MCQ 3. The tests rely on these positions, and on the blanks around
// intro.mp4.
const char* kFixture = R"(<project>
  <unit id="unit10">
    <lesson id="lesson 1">
      <part id="Video">
        <ch type="vid">  intro.mp4  </ch>
      </part>
      <part id="Words">
        <ch type="vocab" title="Look."><voc><en>cat</en></voc></ch>
        <ch type="mcq" title="Choose." sound="choose.mp3"><point><op id="2">a</op></point></ch>
        <ch type="MCQ"/>
      </part>
    </lesson>
    <lesson id="empty"/>
  </unit>
  <unit id="review3"><lesson id="Review 3"><part id="A"><ch type="image">r.png</ch></part></lesson></unit>
</project>)";

// Parses a fresh document on each call, so tests share no tree. EXPECT is used because a fatal
// ASSERT cannot stand in a function that returns a value.
XmlDoc load() {
  auto d = std::make_shared<pugi::xml_document>();
  EXPECT_TRUE(d->load_string(kFixture));
  return d;
}
}  // namespace

TEST(LessonContent, SlidesPartsAndJumps) {
  LessonContent c(load(), "unit10", "lesson 1");
  ASSERT_TRUE(c.valid());
  EXPECT_EQ(c.slideCount(), 4u);
  EXPECT_EQ(c.partIds(), (std::vector<std::string>{"Video", "Words"}));
  EXPECT_EQ(c.jumpIndex(0), 0u);
  EXPECT_EQ(c.jumpIndex(1), 1u);  // a first part of one slide
  EXPECT_EQ(c.slidesInPart(1), 3u);
  // Index 2 counts over the whole lesson: Video holds slide 0 and Words slides 1 to 3.
  EXPECT_EQ(c.partIdOf(2), "Words");
  EXPECT_EQ(c.slideType(2), "mcq");
}

TEST(LessonContent, HandOverForms) {
  LessonContent c(load(), "unit10", "lesson 1");
  // Text only: the bare, trimmed text; the attributes do not travel.
  auto vid = SlideValue::fromSlide(c.slide(0));
  EXPECT_EQ(vid.kind(), SlideValue::Kind::Text);
  EXPECT_EQ(vid.text(), "intro.mp4");
  EXPECT_FALSE(vid.element());
  // With child elements: an element equal to the ch, attributes included, without parent.
  auto mcq = SlideValue::fromText(c.slideText(2));
  ASSERT_EQ(mcq.kind(), SlideValue::Kind::Element);
  EXPECT_EQ(std::string(mcq.element().name()), "ch");
  EXPECT_EQ(mcq.attr("sound"), "choose.mp3");
  EXPECT_EQ(attrOf(mcq.element().child("point").child("op"), "id"), "2");
  // In the fixture another ch follows this one, so a missing sibling shows the element is detached
  // from the lesson's tree.
  EXPECT_FALSE(mcq.element().next_sibling());
  // Neither: the empty text.
  auto empty = SlideValue::fromSlide(c.slide(3));
  EXPECT_EQ(empty.kind(), SlideValue::Kind::Empty);
  EXPECT_EQ(empty.text(), "");
}

TEST(LessonContent, MissingIdsGiveEmptyResults) {
  struct Case {
    const char* unit;
    const char* lesson;
  };
  // In turn: an unknown unit, an unknown lesson, a lesson that exists without parts, and empty
  // ids. With no slides, each index asked for below is out of range.
  for (auto c : {Case{"unit99", "lesson 1"}, Case{"unit10", "lesson 9"}, Case{"unit10", "empty"}, Case{"", ""}}) {
    LessonContent l(load(), c.unit, c.lesson);
    EXPECT_EQ(l.slideCount(), 0u) << c.unit << "/" << c.lesson;
    EXPECT_EQ(l.slideType(0), "");
    EXPECT_EQ(l.partIdOf(5), "");
    EXPECT_EQ(l.jumpIndex(3), 0u);
  }
  LessonContent none(nullptr, "unit10", "lesson 1");
  EXPECT_FALSE(none.valid());
  EXPECT_TRUE(LessonContent::lessonsOf(nullptr, "unit10").empty());
  // The lesson without parts is listed too, while the one in review3 is not.
  EXPECT_EQ(LessonContent::lessonsOf(load(), "unit10").size(), 2u);
}

TEST(SlideTypes, ExactCaseAndTableRows) {
  // Adding or removing a slide type must change this count as well.
  EXPECT_EQ(slideTypeCount(), 41u);
  EXPECT_NE(findSlideType("listenComplete"), nullptr);
  EXPECT_EQ(findSlideType("listencomplete"), nullptr);  // differs only in case
  // The fixture's slide 3 has this type: it counts as a slide although the table has no row for
  // it.
  EXPECT_EQ(findSlideType("MCQ"), nullptr);
  EXPECT_EQ(findSlideType(""), nullptr);
  auto* rocketNew = findSlideType("rocketNew");
  ASSERT_NE(rocketNew, nullptr);
  EXPECT_EQ(rocketNew->placement, Placement::Screen);
  // The two event flags are independent: blend has react without right.
  EXPECT_TRUE(findSlideType("blend")->events.react);
  EXPECT_FALSE(findSlideType("blend")->events.right);
}
