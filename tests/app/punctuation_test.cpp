// Punctuation ("punctuation") on the real application: exact judging (a final blank, a capital,
// one punctuation mark), the feedback sounds over whatever plays, the right sentence shown after
// a wrong check and hidden after a right one, "right" at the end of each happy sound with a
// player that leaves at the first, the layout with and without a picture, and disposal with the
// happy sound and its "react" pending.
#include <gtest/gtest.h>

#include "app/slide_types.h"
#include "objects/activities/typed/punctuation.h"
#include "tests/app/slide_fixture.h"

using namespace quorvel;
using slidetest::expectRect;

namespace {

constexpr float W = 1280, H = 800;
const std::string kRight = "My name is Sara.";

std::string punctuation(const std::string& sound = "inst_write.mp3", const std::string& image = "") {
  return "<ch type=\"punctuation\" title=\"Write the sentence correctly.\"" +
         (sound.empty() ? std::string() : " sound=\"" + sound + "\"") + "><wrong>my name is sara</wrong><right>" +
         kRight + "</right>" + (image.empty() ? "" : "<image>" + image + "</image>") + "</ch>";
}

struct PunctuationTest : slidetest::SlideTest {
  std::shared_ptr<Punctuation> p;

  void build(const std::string& markup) {
    p = std::dynamic_pointer_cast<Punctuation>(findSlideType("punctuation")->build(slide(markup)));
    ASSERT_TRUE(p);
    mount(p);
    frame();
  }
  void answer(const std::string& text) {
    p->answer->setText("");
    tap(*p->answer);
    engine->hooks().typeText(text);
    frame();
  }
  void check() {
    fingerDown(*p->check);
    frame();
    fingerUp(*p->check);
  }
  bool facesHidden() const { return !p->happy->visible() && !p->sad->visible(); }
};

}  // namespace

// Every near miss is wrong and shows the right sentence under the box, keeping what was typed;
// the right sentence hides it again; the sad sound's end sends "stopSpeak" only, the happy
// sound's "stopSpeak" and then "right". The faces never show.
TEST_F(PunctuationTest, TypedSentenceJudgedExactly) {
  build(punctuation());
  runUntilQuiet();
  EXPECT_EQ(played(sounds()), (std::vector<std::string>{"media/sounds/inst_write.mp3"}));
  EXPECT_EQ(events(), (std::vector<std::string>{"react:speak", "stopSpeak"}));
  sent.clear();
  EXPECT_FALSE(p->correctAnswer->visible());

  for (const char* near : {"My name is Sara. ", "my name is Sara.", "My name is Sara", "My name is Sara!", ""}) {
    SCOPED_TRACE(near);
    answer(near);
    check();
    EXPECT_EQ(p->answer->text(), near);
    EXPECT_TRUE(p->correctAnswer->visible());
    EXPECT_EQ(p->correctAnswer->text(), "Correct Answer : \n" + kRight);
    EXPECT_TRUE(facesHidden());
    runUntilQuiet();
    EXPECT_EQ(played(sounds()), (std::vector<std::string>{"media/sounds/sadSound.mp3"}));
    EXPECT_EQ(events(), (std::vector<std::string>{"react:sad", "stopSpeak"}));
    sent.clear();
  }

  answer(kRight);
  check();
  EXPECT_FALSE(p->correctAnswer->visible());
  EXPECT_TRUE(facesHidden());
  runUntilQuiet();
  EXPECT_EQ(played(sounds()), (std::vector<std::string>{"media/sounds/happySound.mp3"}));
  EXPECT_EQ(events(), (std::vector<std::string>{"react:happy", "stopSpeak", "right"}));
  EXPECT_EQ(p->answer->text(), kRight);
}

// Feedback sounds start over whatever plays: a check during the instruction leaves it playing
// (its end still sends "stopSpeak"), and each check of a right sentence during the happy sound
// starts another one, each ending in "right". A wrong check between them plays its sad sound
// over them and cancels nothing.
TEST_F(PunctuationTest, FeedbackSoundsPlayOverEachOther) {
  build(punctuation());
  sounds();
  answer(kRight);
  check();
  frame();
  check();
  frame();
  answer("x");
  check();
  EXPECT_EQ(playingCount(), 4);  // the instruction, two happy sounds and the sad sound
  EXPECT_TRUE(p->correctAnswer->visible());
  runUntilQuiet();
  EXPECT_EQ(count("right"), 2);
  EXPECT_EQ(count("stopSpeak"), 4);
  EXPECT_EQ(played(sounds()), (std::vector<std::string>{"media/sounds/happySound.mp3", "media/sounds/happySound.mp3",
                                                          "media/sounds/sadSound.mp3"}));
}

// The player leaves the slide at the first "right" (it stops every sound and disposes the slide):
// the second happy sound then sends nothing.
TEST_F(PunctuationTest, APlayerThatLeavesAtTheFirstRightHearsNoMore) {
  build(punctuation(""));
  int rights = 0;
  p->on("right", [&](eng::Event&) {
    rights++;
    eng::SoundSystem::current().stopAll();
    p->removeFromParent(true);
  });
  answer(kRight);
  check();
  run(0.3);
  check();
  std::weak_ptr<Punctuation> weak = p;
  runUntilQuiet();
  p.reset();
  run(2);
  EXPECT_EQ(rights, 1);
  EXPECT_TRUE(weak.expired());
}

// Disposed with the feedback sound playing over the instruction and its "react" due: neither
// sound's end acts.
TEST_F(PunctuationTest, DisposalDuringTheHappySoundIsInert) {
  for (bool right : {true, false}) {
    build(punctuation());
    answer(right ? kRight : "x");
    fingerDown(*p->check);  // the "react" 0.01 s later is still pending
    expectInertAfterDisposal(p);
  }
}

// The sentence on one line, centred at 0.3 H (or 10 under the picture box), the box as wide as
// the sentence 1.5 sentence heights under its top, the check button by its left middle, the
// right sentence's place at the bottom; no score box, no listen-again.
TEST_F(PunctuationTest, Layout) {
  for (const std::string image : {"", "cat.png"}) {
    SCOPED_TRACE(image);
    build(punctuation("inst_write.mp3", image));
    const float top = image.empty() ? 0.3f * H : 0.45f * H + 10;
    const eng::Rect s = p->sentence->bounds(nullptr);
    EXPECT_NEAR(s.x + s.w / 2, W / 2, 1);
    EXPECT_NEAR(s.y, top, 0.5f);
    EXPECT_LT(s.h, 2 * W / 24);  // one line
    expectRect(p->answer->bounds(nullptr), s.x, top + 1.5f * s.h, s.w, 0.1f * H);
    expectRect(p->check->bounds(nullptr), 0.7f * W, 0.73f * H - 0.05f * H, p->check->bounds(nullptr).w, 0.1f * H);
    expectRect(p->correctAnswer->bounds(nullptr), 0.1f * W, 0.8f * H, 0.8f * W, 0.2f * H);
    EXPECT_EQ(p->picture != nullptr, !image.empty());
    if (p->picture) expectRect(p->picture->bounds(nullptr), W / 4, 0.15f * H, W / 2, 0.3f * H);
    EXPECT_FALSE(p->scoreTitle);
    EXPECT_FALSE(p->listenAgain);
    EXPECT_EQ(p->titleText->format().font, "JF Font");
    p->removeFromParent(true);
  }
}
