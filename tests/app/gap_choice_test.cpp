// Gap-sentence multiple choice ("mcq2") and its picture-prompt variants ("mcq3" to "mcq5") on
// the real application: flying words (landing right and wrong, the guard against overlapping
// flights, a cut happy sound, disposal and the next point in mid-flight), tapped cards and
// pictures, faces, and the layouts of prompts, sentences and options.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <tuple>

#include "app/slide_types.h"
#include "objects/activities/gap/mcq2.h"
#include "objects/activities/gap/mcq3.h"
#include "objects/activities/gap/op_text_mcq.h"
#include "tests/app/slide_fixture.h"

using namespace quorvel;
using slidetest::findNamed;

namespace {

constexpr float W = 1280, H = 800;

std::string slideOf(const std::string& type, const std::vector<std::string>& points) {
  std::string s = "<ch type=\"" + type + "\" title=\"Complete.\">";
  for (auto& p : points) s += "<point>" + p + "</point>";
  return s + "</ch>";
}
// A point: its prompt and sentence, then its options.
std::string point(const std::string& prompt, const std::string& sentence, const std::string& options,
                  const std::string& sound = "") {
  return "<img word=\"" + sentence + "\"" + (sound.empty() ? "" : " sound=\"" + sound + "\"") + ">" + prompt +
         "</img>" + options;
}
const std::string kWords = "<img id=\"2\" sound=\"mother.mp3\">mother</img><img id=\"1\" sound=\"father.mp3\">father</img>";

struct GapTest : slidetest::SlideTest {
  std::shared_ptr<GapChoice> gap;

  std::shared_ptr<GapChoice> build(const std::string& markup) {
    auto s = findSlideType(slide(markup).element().attribute("type").value())->build(slide(markup));
    gap = std::dynamic_pointer_cast<GapChoice>(s);
    EXPECT_TRUE(gap);
    mount(gap);
    frame();
    return gap;
  }
  void dispose() {
    gap->removeFromParent(true);
    gap.reset();
    eng::SoundSystem::current().stopAll();
    sent.clear();
  }
  eng::Node& option(const std::string& id) {
    auto n = findNamed(gap->contentContainer(), id);
    EXPECT_TRUE(n) << "no option " << id;
    return *n;
  }
  FlyingWord& word(const std::string& id) { return dynamic_cast<FlyingWord&>(option(id)); }
  std::string score() const { return gap->scoreTitle->text(); }
  bool landed(const std::string& id) {
    return runUntil([&] { return !word(id).inFlight(); }, 3);
  }
  static bool has(const std::vector<std::string>& files, const std::string& f) {
    return std::find(files.begin(), files.end(), "media/sounds/" + f) != files.end();
  }
};

}  // namespace

// A right word flies into the gap in 1 s, fills it in colour and re-centres the line; a wrong
// one lands, is judged and flies back to its card. While a word flies, and once the gap is
// filled, taps on the options change nothing. Only "mcq3" sets the faces for a landing.
TEST_F(GapTest, FlyingWords) {
  for (const char* type : {"mcq2", "mcq3"}) {
    SCOPED_TRACE(type);
    const bool faces = std::string(type) == "mcq3";
    build(slideOf(type, {point("mother.png", "This is my ..... at home.", kWords)}));
    sounds();
    auto& wrong = word("1");
    const float homeX = wrong.x(), homeY = wrong.y();
    const float gapX = gap->subTextTwo->x(), gapY = gap->subTextTwo->y();

    tap(wrong);
    EXPECT_EQ(played(sounds()), std::vector<std::string>{"media/sounds/father.mp3"});  // its own sound
    run(0.45);
    EXPECT_TRUE(wrong.inFlight());
    EXPECT_NEAR(wrong.x(), homeX + (gapX - homeX) * 0.5f, 0.1f * std::abs(gapX - homeX) + 1);
    tap(word("2"));  // ignored: a word is in the air
    EXPECT_TRUE(played(sounds()).empty());
    EXPECT_FALSE(word("2").inFlight());
    runUntil([&] { return score() != "0/0"; }, 2);
    EXPECT_NEAR(wrong.x(), gapX, 0.5);
    EXPECT_NEAR(wrong.y(), gapY, 0.5);
    EXPECT_EQ(score(), "0/1");
    EXPECT_EQ(played(sounds()), std::vector<std::string>{"media/sounds/sadSound.mp3"});
    EXPECT_EQ(gap->sad->visible(), faces);
    EXPECT_EQ(gap->subTextTwo->text(), ".....");
    // On its way back it is still in the air; it comes home to its card.
    EXPECT_TRUE(wrong.inFlight());
    tap(word("2"));
    EXPECT_FALSE(word("2").inFlight());
    ASSERT_TRUE(landed("1"));
    EXPECT_NEAR(wrong.x(), homeX, 0.5);
    EXPECT_NEAR(wrong.y(), homeY, 0.5);
    EXPECT_EQ(score(), "0/1");

    auto& right = word("2");
    tap(right);
    ASSERT_TRUE(landed("2"));
    EXPECT_EQ(gap->subTextTwo->text(), "mother");
    EXPECT_EQ(gap->subTextTwo->color(), 0x00909Eu);
    EXPECT_NEAR(gap->subTextOne->x(), (W - gap->gapLineWidth()) / 2, 0.5);
    EXPECT_NEAR(gap->subTextTwo->x(), gap->subTextOne->x() + gap->subTextOne->width(), 0.5);
    EXPECT_FALSE(right.visible());
    EXPECT_TRUE(gap->gapFilled());
    run(0.1);
    EXPECT_EQ(score(), "1/2");
    EXPECT_TRUE(has(played(sounds()), "happySound.mp3"));
    EXPECT_EQ(gap->happy->visible(), faces);
    EXPECT_EQ(events().back(), "react:happy");
    // The filled point takes no more answers: a wrong word would only cut the happy sound.
    tap(wrong);
    EXPECT_FALSE(wrong.inFlight());
    runUntilQuiet();
    EXPECT_EQ(score(), "1/2");
    EXPECT_EQ(count("right"), 1);
    dispose();
  }
}

// Listen-again cuts the happy sound of a filled gap: the point opens again, and a new right
// landing moves on.
TEST_F(GapTest, CutHappySoundOpensThePointAgain) {
  build(slideOf("mcq3", {point("mother.png", "This is my .....", kWords, "thisismy.mp3")}));
  ASSERT_TRUE(gap->listenAgain->visible());
  tap(word("2"));
  ASSERT_TRUE(landed("2"));
  ASSERT_TRUE(gap->gapFilled());
  tap(*gap->listenAgain);
  EXPECT_FALSE(gap->gapFilled());
  EXPECT_EQ(gap->subTextTwo->text(), ".....");
  EXPECT_EQ(gap->subTextTwo->color(), 0x000000u);
  EXPECT_TRUE(word("2").visible());
  EXPECT_FALSE(word("2").filter());
  EXPECT_NEAR(word("2").x(), word("2").homeX(), 0.5);
  runUntilQuiet();
  EXPECT_EQ(count("right"), 0);
  tap(word("2"));
  ASSERT_TRUE(landed("2"));
  runUntilQuiet();
  EXPECT_EQ(count("right"), 1);
  EXPECT_EQ(score(), "2/2");
}

// Disposed with a word in the air (to the gap, or on its way back with the sad sound playing),
// or the next point shown before a word lands: the flight never lands and nothing is judged,
// played or sent. Disposed at once (pictures loading, the instruction and its "react" pending):
// nothing follows either.
TEST_F(GapTest, FlightsDieWithTheirPoint) {
  {
    auto s = findSlideType("mcq3")->build(slide(
        "<ch type=\"mcq3\" title=\"Look.\" sound=\"inst_look_complete.mp3\"><point>" +
        point("house.png", "This is my .....", "<img id=\"2\">house.png</img><img id=\"1\">door</img>") + "</point></ch>"));
    mount(s);
    EXPECT_TRUE(sent.empty());  // the "react" waits 0.01 s
    s->removeFromParent(true);
    s.reset();
    runUntilQuiet();
    EXPECT_TRUE(sent.empty());
  }
  for (const char* id : {"2", "1"}) {
    SCOPED_TRACE(id);
    build(slideOf("mcq2", {point("mother.png", "This is my .....", kWords)}));
    tap(word(id));
    if (std::string(id) == "1") {
      ASSERT_TRUE(runUntil([&] { return score() == "0/1"; }, 2));
      run(0.3);
    } else {
      run(0.5);
    }
    sounds();
    sent.clear();
    std::weak_ptr<GapChoice> weak = gap;
    gap->removeFromParent(true);
    gap.reset();
    run(2);
    runUntilQuiet();
    EXPECT_TRUE(played(sounds()).empty());
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(weak.expired());
  }

  // The right picture first, then a wrong word: the happy sound ends before the word lands.
  const std::string p = point("", "This is my .....", "<img id=\"2\">mother.png</img><img id=\"1\">father</img>");
  build(slideOf("mcq2", {p, p}));
  tap(option("2"));
  tap(word("1"));
  ASSERT_TRUE(runUntil([&] { return gap->index == 1; }, 2));
  run(1.5);
  EXPECT_FALSE(has(played(sounds()), "sadSound.mp3"));
  EXPECT_EQ(score(), "1/1");
}

// Pictures, and the words of a sentence without a gap, are cards judged at a tap; the sentence
// shows whole and is never changed. The faces stay into the next point.
TEST_F(GapTest, TappedOptionsAndGaplessSentences) {
  struct Case {
    const char* type;
    const char* wordCard;  // class of a word option
  };
  for (const Case& c : {Case{"mcq2", "OpTextMCQ2"}, Case{"mcq3", "OpTextMCQ3"}}) {
    SCOPED_TRACE(c.type);
    const std::string p = point("bed.png", "My bed is soft.", "<img id=\"2\">bed</img><img id=\"1\">window</img>");
    build(slideOf(c.type, {p, p}));
    EXPECT_FALSE(gap->hasDots);
    EXPECT_TRUE(gap->flyingWords.empty());
    EXPECT_EQ(option("2").className(), std::string(c.wordCard));
    EXPECT_EQ(gap->subTextOne->text() + gap->subTextTwo->text() + gap->subTextThree->text(), "My bed is soft.");
    tap(option("1"));
    EXPECT_TRUE(gap->sad->visible());
    tap(option("2"));
    EXPECT_TRUE(gap->happy->visible());
    EXPECT_FALSE(gap->sad->visible());
    EXPECT_EQ(gap->subTextOne->text() + gap->subTextTwo->text() + gap->subTextThree->text(), "My bed is soft.");
    ASSERT_TRUE(runUntil([&] { return gap->index == 1; }, 3));
    EXPECT_TRUE(gap->happy->visible());
    EXPECT_EQ(score(), "1/2");
    dispose();
  }
  // A picture option of "mcq2" is stretched to a square 0.2 H; "mcq3" keeps its aspect in 0.3 H.
  for (auto [type, side] : {std::pair{"mcq2", 0.2f * H}, std::pair{"mcq3", 0.3f * H}}) {
    build(slideOf(type, {point("", "This is my .....", "<img id=\"2\">mother.png</img><img id=\"1\">father.png</img>")}));
    settle();
    frame();
    auto& loader = dynamic_cast<ui::ImageLoader&>(option("2"));
    EXPECT_NEAR(loader.bounds(nullptr).w, side, 0.5);
    EXPECT_NEAR(loader.bounds(nullptr).h, side, 0.5);
    ASSERT_TRUE(loader.image());
    EXPECT_NEAR(loader.image()->width(), side, 0.5);
    if (std::string(type) == "mcq2") {
      EXPECT_NEAR(loader.image()->height(), side, 0.5);  // the wide picture fills the square
    } else {
      EXPECT_LT(loader.image()->height(), side - 1);
    }
    dispose();
  }
}

// Where the "mcq2" sentence stands: under the prompt last built in the slide, or at 0.35 H;
// its size by its length; the flying words' row.
TEST_F(GapTest, Mcq2Layout) {
  struct Case {
    const char* name;
    std::string prompt;
    float y;
  };
  for (const Case& c : {Case{"no prompt", "", 0.35f * H}, Case{"picture", "mother.png", 0.515f * H},
                        Case{"text card", "Look at the baby!", 0.2f * H + 1.05f * H / 2.36f}}) {
    SCOPED_TRACE(c.name);
    build(slideOf("mcq2", {point(c.prompt, "This is my .....", kWords)}));
    EXPECT_NEAR(gap->subTextOne->y(), c.y, 0.5);
    EXPECT_EQ(bool(findNamed(gap, "main")), !c.prompt.empty());
    dispose();
  }
  // A point without a prompt keeps the sentence under the prompt of an earlier point.
  build(slideOf("mcq2", {point("mother.png", "This is my .....", kWords), point("", "This is my .....", kWords)}));
  const bool pictureFirst = !gap->points[0][0].text.empty();
  EXPECT_NEAR(gap->subTextOne->y(), pictureFirst ? 0.515f * H : 0.35f * H, 0.5);
  tap(word("2"));
  ASSERT_TRUE(runUntil([&] { return gap->index == 1; }, 4));
  EXPECT_NEAR(gap->subTextOne->y(), 0.515f * H, 0.5);
  dispose();

  // 45 characters: ceil(W/22); 46: ceil(W/26).
  for (auto [sentence, size] : {std::pair{std::string(40, 'a') + ".....", std::ceil(W / 22)},
                                std::pair{std::string(41, 'a') + ".....", std::ceil(W / 26)}}) {
    build(slideOf("mcq2", {point("", sentence, kWords)}));
    EXPECT_EQ(gap->subTextTwo->size(), size) << sentence.size();
    dispose();
  }

  // Two words: from 0.25 W, 1.5 card widths apart; three: from 0.08 W, 1.1 apart.
  const float c = 0.23f * W;
  for (auto [options, x0, step] :
       {std::tuple{kWords, 0.25f * W, 1.5f * c}, std::tuple{kWords + "<img id=\"3\">baby</img>", 0.08f * W, 1.1f * c}}) {
    build(slideOf("mcq2", {point("", "This is my .....", options)}));
    ASSERT_EQ(gap->flyingWords.size(), gap->opArray.size());
    for (size_t i = 0; i < gap->flyingWords.size(); i++) {
      auto& w = *gap->flyingWords[i];
      EXPECT_NEAR(w.x() + w.width() / 2, x0 + float(i) * step + c / 2, 0.5) << i;
      EXPECT_NEAR(w.y() + w.height() / 2, 0.8f * H + 0.09f * H, 0.5) << i;
      EXPECT_EQ(w.size(), std::ceil(W / 26));
    }
    dispose();
  }
}

// "mcq3" sentences of one and two lines, the prompt rule, the cards of the three types.
TEST_F(GapTest, Mcq3Layout) {
  // A prompt that is no picture is not shown: the sentence at 0.3 H; under a picture at 0.503 H.
  for (auto [prompt, y] : {std::pair{"kitchen", 0.3f * H}, std::pair{"door.png", 0.503f * H}}) {
    build(slideOf("mcq3", {point(prompt, "Open the .....", kWords)}));
    EXPECT_NEAR(gap->subTextOne->y(), y, 0.5);
    EXPECT_EQ(bool(findNamed(gap, "main")), std::string(prompt) == "door.png");
    dispose();
  }
  // Two lines start at one x, the wider centred; after a right word the gap line alone is
  // centred again.
  struct Two {
    const char* sentence;
    bool gapFirst;
  };
  for (const Two& t : {Two{"Please sit down, my dear friend.nnnSit on the .....", false},
                       Two{".....nnnplease, my dear friend.", true}}) {
    SCOPED_TRACE(t.sentence);
    build(slideOf("mcq3", {point("chair.png", t.sentence, kWords)}));
    auto& m = dynamic_cast<MCQ3&>(*gap);
    ASSERT_TRUE(m.subTextFour);
    const float y0 = 0.503f * H;
    const float wider = std::max(m.totalWidth, m.subTextFour->width());
    EXPECT_NEAR(m.startX, W / 2 - wider / 2, 0.5);
    EXPECT_NEAR(m.subTextOne->x(), m.startX, 0.5);
    EXPECT_NEAR(m.subTextFour->x(), m.startX, 0.5);
    const float lineH = m.subTextTwo->height();
    EXPECT_GT(lineH, 0);
    EXPECT_NEAR(m.subTextOne->y(), t.gapFirst ? y0 : y0 + 1.01f * lineH, 0.5);
    EXPECT_NEAR(m.subTextFour->y(), t.gapFirst ? y0 + 1.02f * lineH : y0, 0.5);
    tap(word("2"));
    ASSERT_TRUE(landed("2"));
    EXPECT_NEAR(m.subTextOne->x(), (W - m.gapLineWidth()) / 2, 0.5);
    EXPECT_NEAR(m.subTextFour->x(), m.startX, 0.5);
    dispose();
  }
  // Flying cards: 0.32 W from 0.15 W for two options, 0.23 W from 0.08 W for more; 1.1 apart.
  for (auto [options, c, x0] : {std::tuple{kWords, 0.32f * W, 0.15f * W},
                                std::tuple{kWords + "<img id=\"3\">baby</img>", 0.23f * W, 0.08f * W}}) {
    build(slideOf("mcq3", {point("", "This is my .....", options)}));
    for (size_t i = 0; i < gap->flyingWords.size(); i++) {
      auto& w = *gap->flyingWords[i];
      EXPECT_NEAR(w.x() + w.width() / 2, x0 + float(i) * 1.1f * c + c / 2, 0.5) << i;
      EXPECT_EQ(w.size(), std::ceil(W / 30));
    }
    dispose();
  }
  // "mcq4": word cards 0.23 W x 0.18 H, judged at a tap; the gap keeps its dots.
  build(slideOf("mcq4", {point("table.png", "We eat at the .....", kWords + "<img id=\"3\">baby</img>")}));
  EXPECT_TRUE(gap->flyingWords.empty());
  settle();
  frame();
  for (const char* id : {"1", "2", "3"}) {
    auto b = option(id).bounds(nullptr);
    EXPECT_NEAR(b.w, 0.23f * W, 0.5);
    EXPECT_NEAR(b.h, 0.18f * H, 0.5);
  }
  tap(option("2"));
  EXPECT_TRUE(gap->happy->visible());
  EXPECT_EQ(gap->subTextTwo->text(), ".....");
  dispose();
  // "mcq5": three bars of 0.8 W x 0.09 H stacked 0.01 H apart fill the group to its bottom.
  build(slideOf("mcq5", {point("bed.png", "What is this? .....",
                               "<img id=\"2\">It is a bed.</img><img id=\"1\">It is a door.</img>"
                               "<img id=\"3\">It is a chair.</img>")}));
  settle();
  frame();
  float bottom = 0;
  for (size_t i = 0; i < gap->opArray.size(); i++) {
    auto& bar = dynamic_cast<OpTextMCQ5&>(option(gap->opArray[i].id));
    auto b = bar.bounds(nullptr);
    EXPECT_NEAR(b.w, 0.8f * W, 0.5);
    EXPECT_NEAR(b.h, 0.09f * H, 0.5);
    EXPECT_NEAR(b.x, 0.1f * W, 0.5);
    if (i) EXPECT_NEAR(b.y, bottom + 0.01f * H, 0.5);
    bottom = b.y + b.h;
    EXPECT_EQ(bar.textField()->size(), std::ceil(W / 34));
  }
  EXPECT_NEAR(bottom, H - 1.02f * 0.3f * H + 0.3f * H, 0.5);
}

// An OpTextMCQ3 text is centred vertically only on one or three lines.
TEST_F(GapTest, OpTextMcq3CentresOneOrThreeLines) {
  for (auto [text, centred] : {std::pair{"one", true}, std::pair{"one\ntwo", false},
                               std::pair{"one\ntwo\nthree", true}, std::pair{"1\n2\n3\n4", false}}) {
    auto card = std::make_shared<OpTextMCQ3>("cardBG", text, 300, 400);
    host->addChild(card);
    auto& t = *card->textField();
    EXPECT_NEAR(t.y(), centred ? std::round((400 - t.height()) / 2) : 0, 0.01) << text;
    card->removeFromParent(true);
  }
}
