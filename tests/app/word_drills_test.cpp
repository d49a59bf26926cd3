// Complete-the-word and rocket word on the real application: the blanking of a letter, the
// drill's cards with their 2 s wait (checks during it judge nothing), the letters' judging of
// the rocket, its words in order to "right", the labels and the mascot requests, and disposal
// during the wait and during a feedback sound.
#include <gtest/gtest.h>

#include "app/slide_types.h"
#include "app/start_point.h"
#include "objects/activities/complete/complete_the_word.h"
#include "objects/activities/rocket/rocket_word.h"
#include "tests/app/slide_fixture.h"
#include "ui/focus.h"

using namespace quorvel;

namespace {

struct DrillTest : slidetest::SlideTest {
  template <class S>
  std::shared_ptr<S> build(const std::string& type, const std::string& markup) {
    auto s = std::dynamic_pointer_cast<S>(findSlideType(type)->build(slide(markup)));
    EXPECT_TRUE(s);
    mount(s);
    frame();
    return s;
  }
  std::shared_ptr<CompleteTheWord> drill() {
    StartPoint::unitID = "unit12";
    StartPoint::lessonID = "lesson 1";
    return build<CompleteTheWord>("completeword",
                                  "<ch type=\"completeword\" sound=\"inst_complete.mp3\"><title>Complete the word.</title></ch>");
  }
  // The blank filled by typing the missing letter right after it.
  static void fill(CompleteTheWord& d) {
    const std::string shown = d.card->title->text(), word = d.list[d.index].word;
    const size_t at = shown.find('_');
    ASSERT_NE(at, std::string::npos);
    d.card->title->setText(shown.substr(0, at + 1) + word.substr(at, 1) + shown.substr(at + 1));
  }
  void tapCheck(ActivityFrame& f) { tap(*f.check); }
};

}  // namespace

TEST(CompleteTheWordBlank, OneBlankAtTheFirstOccurrence) {
  struct Case {
    const char* word;
    size_t pick;
    const char* shown;
  } cases[] = {
      {"tree", 3, "tr_e"},            // the second e picked: the first e goes
      {"ice cream", 3, "_ce cream"},  // the space picked: the first character goes
      {"aAa", 2, "_Aa"},              // case-sensitive
      {"aAa", 1, "a_a"},
      {"cat", 0, "_at"},
      {"cat", 9, "ca_"},  // a pick past the end takes the last character
  };
  for (auto c : cases) EXPECT_EQ(CompleteTheWord::blank(c.word, c.pick), c.shown) << c.word;
}

// The instruction is cut by the first word; a check without typing is wrong and shows the
// word; the typed letter fills the blank and is right; the next card comes 2 s later, and a
// check during the wait judges nothing.
TEST_F(DrillTest, CompleteTheWordCards) {
  auto d = drill();
  ASSERT_EQ(d->list.size(), 10u);  // every word of the lesson's list
  const auto log = played(sounds());
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0], "media/sounds/inst_complete.mp3");
  EXPECT_EQ(log[1], "media/sounds/" + d->list[0].sound);
  EXPECT_EQ(playingCount(), 1);
  EXPECT_TRUE(d->listenAgain->visible());
  EXPECT_EQ(std::count(d->card->title->text().begin(), d->card->title->text().end(), '_'), 1);
  // The title holds the cut instruction: the pointer on it replays nothing.
  hover(*d->titleText);
  EXPECT_TRUE(played(sounds()).empty());
  mouseAway();

  tapCheck(*d);
  EXPECT_EQ(d->scoreTitle->text(), "0/1");
  EXPECT_TRUE(d->sad->visible());
  EXPECT_FALSE(d->happy->visible());
  EXPECT_TRUE(d->card->answer->visible());
  EXPECT_EQ(d->card->answer->text(), d->list[0].word);
  EXPECT_EQ(d->card->title->text().find('_'), std::string::npos);

  // The child types the missing letter back in.
  d->card->title->setText(d->list[0].word);
  EXPECT_EQ(d->card->title->text(), d->list[0].word);
  tapCheck(*d);
  EXPECT_EQ(d->scoreTitle->text(), "1/2");
  EXPECT_TRUE(d->happy->visible());
  EXPECT_TRUE(d->nextPending());
  tapCheck(*d);  // during the wait: nothing judged
  EXPECT_EQ(d->scoreTitle->text(), "1/2");
  run(1.5);
  EXPECT_EQ(d->index, 0u);
  run(0.6);
  EXPECT_EQ(d->index, 1u);
  EXPECT_FALSE(d->happy->visible());
  EXPECT_FALSE(d->card->answer->visible());
  EXPECT_EQ(played(sounds()).back(), "media/sounds/" + d->list[1].sound);
  EXPECT_TRUE(sent.empty());  // the drill asks nothing of the player or the mascot
}

// After the last card's right check nothing follows, and further checks still count.
TEST_F(DrillTest, CompleteTheWordLastCard) {
  auto d = drill();
  for (size_t i = 0; i < d->list.size(); i++) {
    fill(*d);
    tapCheck(*d);
    run(2.1);
  }
  EXPECT_EQ(d->index, d->list.size() - 1);
  EXPECT_FALSE(d->nextPending());
  EXPECT_EQ(d->scoreTitle->text(), "10/10");
  tapCheck(*d);
  EXPECT_EQ(d->scoreTitle->text(), "11/11");
  EXPECT_FALSE(d->nextPending());
}

// The rocket's letters: lower-cased boxes against the word as written, three characters only.
TEST_F(DrillTest, RocketLetters) {
  auto r = build<RocketWord>("rocketWord", "<ch type=\"rocketWord\" title=\"Write.\"><word>cat</word></ch>");
  auto& rocky = *r->rocky;
  struct Case {
    const char* word;
    const char *a, *b, *c;
    bool right;
  } cases[] = {
      {"cat", "c", "a", "t", true}, {"cat", "C", "A", "T", true}, {"cats", "c", "a", "t", true},
      {"Cat", "c", "a", "t", false}, {"Cat", "C", "a", "t", false}, {"ca", "c", "a", "", false},
      {"cat", "c", "", "t", false},  {"cat", "c", "a", "g", false},
  };
  for (auto c : cases) {
    rocky.word.text = c.word;
    rocky.text1->setText(c.a);
    rocky.text2->setText(c.b);
    rocky.text3->setText(c.c);
    EXPECT_EQ(rocky.validateLetters(), c.right) << c.word << " " << c.a << c.b << c.c;
  }
  // Typing: one character a box; the first takes a digit, the others only letters.
  rocky.clear();
  for (auto* box : {&rocky.text1, &rocky.text2}) {
    (*box)->focus();
    (*box)->typeText("7");
    (*box)->typeText("x");
  }
  EXPECT_EQ(rocky.text1->text(), "7");
  EXPECT_EQ(rocky.text2->text(), "x");
  const eng::Rect pic = rocky.picture->bounds(nullptr);
  EXPECT_NEAR(pic.w, 640, 0.5f);
  EXPECT_NEAR(rocky.text1->x(), 640 / 2.8f, 0.5f);
  EXPECT_NEAR(rocky.text1->y(), 640 / 3.3f, 0.5f);
}

// Wrong: the sad sound over the word, "TRY AGAIN" and the word; right: the happy sound, the
// labels hidden, and at its end the next word; after the last "right".
TEST_F(DrillTest, RocketWordToTheEnd) {
  auto r = build<RocketWord>("rocketWord",
                             "<ch type=\"rocketWord\" title=\"Write.\" sound=\"inst_rocket_word.mp3\">"
                             "<word sound=\"cat.mp3\">cat</word><word>dog</word></ch>");
  EXPECT_TRUE(r->listenAgain->visible());
  EXPECT_EQ(played(sounds()), std::vector<std::string>{"media/sounds/inst_rocket_word.mp3"});
  runUntil([&] { return !r->titleSound->playing(); });
  frame();
  EXPECT_EQ(events(), std::vector<std::string>{"react:speak"});  // no "stopSpeak" at its end
  EXPECT_EQ(played(sounds()), std::vector<std::string>{"media/sounds/cat.mp3"});
  sent.clear();
  tapCheck(*r);
  EXPECT_EQ(played(sounds()), std::vector<std::string>{"media/sounds/sadSound.mp3"});
  EXPECT_EQ(playingCount(), 2);  // the word plays on
  EXPECT_TRUE(r->tryAgainTitle->visible());
  EXPECT_EQ(r->rightTitle->text(), "Right Answer : \ncat");
  EXPECT_EQ(r->scoreTitle->text(), "0/1");
  EXPECT_FALSE(r->sad->visible());
  runUntilQuiet();
  EXPECT_EQ(events(), (std::vector<std::string>{"react:sad", "stopSpeak"}));
  sent.clear();
  r->rocky->text1->setText("C");
  r->rocky->text2->setText("a");
  r->rocky->text3->setText("t");
  tapCheck(*r);
  EXPECT_FALSE(r->tryAgainTitle->visible());
  EXPECT_FALSE(r->rightTitle->visible());
  EXPECT_EQ(r->scoreTitle->text(), "1/2");
  runUntil([&] { return r->index == 1; });
  EXPECT_EQ(events(), (std::vector<std::string>{"react:happy", "stopSpeak"}));
  EXPECT_EQ(r->rocky->text1->text(), "");
  EXPECT_FALSE(r->listenAgain->visible());  // "dog" has no sound
  for (auto [box, c] : {std::pair{r->rocky->text1, "d"}, {r->rocky->text2, "o"}, {r->rocky->text3, "g"}})
    box->setText(c);
  tapCheck(*r);
  runUntilQuiet();
  EXPECT_EQ(count("right"), 1);
}

// Without an instruction the first word sounds only from listen-again.
TEST_F(DrillTest, RocketWordWithoutInstruction) {
  auto r = build<RocketWord>("rocketWord", "<ch type=\"rocketWord\" title=\"Write.\"><word sound=\"cat.mp3\">cat</word></ch>");
  run(1);
  EXPECT_TRUE(played(sounds()).empty());
  tap(*r->listenAgain);
  EXPECT_EQ(played(sounds()), std::vector<std::string>{"media/sounds/cat.mp3"});
}

// Disposed during the drill's 2 s wait, or during the rocket's feedback sound: nothing acts any
// more and the slide is freed; 4 s runs past the wait and the sounds' end.
TEST_F(DrillTest, DisposalLeavesNothingPending) {
  auto d = drill();
  fill(*d);
  tapCheck(*d);
  ASSERT_TRUE(d->nextPending());
  expectInertAfterDisposal(d, 4);
  auto r = build<RocketWord>("rocketWord", "<ch type=\"rocketWord\" title=\"Write.\"><word>cat</word></ch>");
  for (auto [box, c] : {std::pair{r->rocky->text1, "c"}, {r->rocky->text2, "a"}, {r->rocky->text3, "t"}})
    box->setText(c);
  tapCheck(*r);
  expectInertAfterDisposal(r, 4);
}
