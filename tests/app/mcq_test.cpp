// Multiple choice on the real application: judging, the feedback and completion rules, the
// instruction and the mascot requests, title and option touches by finger and by mouse, layouts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/slide_types.h"
#include "engine/filter.h"
#include "objects/activities/mcq/mcq.h"
#include "objects/activities/frame/op_text.h"
#include "tests/app/slide_fixture.h"

using namespace quorvel;
using slidetest::findNamed;

namespace {

// One point: a word prompt with its own sound and two picture options without sounds.
std::string onePoint(const std::string& chAttrs) {
  return "<ch type=\"mcq\" " + chAttrs +
         "><point><img sound=\"mother.mp3\">mother</img>"
         "<img id=\"1\">father.png</img><img id=\"2\">mother.png</img></point></ch>";
}
const std::string kInstruction = "title=\"Choose the right picture.\" sound=\"inst_choose_picture.mp3\"";

struct McqTest : slidetest::SlideTest {
  std::shared_ptr<MCQ> mcq;

  std::shared_ptr<MCQ> build(const std::string& markup) {
    auto s = findSlideType("mcq")->build(slide(markup));
    mcq = std::dynamic_pointer_cast<MCQ>(s);
    EXPECT_TRUE(mcq);
    mount(mcq);
    frame();
    return mcq;
  }
  eng::Node& option(const std::string& id) {
    auto n = findNamed(mcq, id);
    EXPECT_TRUE(n) << "no option " << id;
    return *n;
  }
  std::string scoreText() const { return mcq->scoreTitle->text(); }
  // Channel numbers of the plays of a file in a log.
  static std::vector<std::string> channelsOf(const std::vector<std::string>& log, const std::string& file) {
    std::vector<std::string> out;
    for (auto& l : log)
      if (l.rfind("play " + file + " ", 0) == 0) out.push_back(l.substr(l.find(" ch=") + 4));
    return out;
  }
  static bool has(const std::vector<std::string>& log, const std::string& line) {
    return std::find(log.begin(), log.end(), line) != log.end();
  }
};

}  // namespace

// Each judged tap counts; only the happy sound of the last judged tap, played to its end,
// moves on: a later wrong tap or listen-again cancels the advance.
TEST_F(McqTest, FeedbackAndCompletionRule) {
  struct Case {
    const char* name;
    const char* taps;  // R right, W wrong, L listen-again; each right after the previous one
    const char* score;
    int rights;
  };
  for (const Case& c : {Case{"three wrong then right", "WWWR", "1/4", 1},
                        Case{"right again during its happy sound", "RR", "2/2", 1},
                        Case{"wrong during the happy sound", "RW", "1/2", 0},
                        Case{"listen-again during the happy sound", "RL", "1/1", 0}}) {
    SCOPED_TRACE(c.name);
    build(onePoint(kInstruction));
    runUntil([&] { return mcq->listenAgain->visible(); });  // the instruction has ended
    sounds();
    sent.clear();
    for (const char* t = c.taps; *t; t++) {
      if (*t == 'R') tap(option("2"));
      if (*t == 'W') tap(option("1"));
      if (*t == 'L') tap(*mcq->listenAgain);
    }
    runUntilQuiet();
    auto log = sounds();
    EXPECT_EQ(scoreText(), c.score);
    EXPECT_EQ(count("right"), c.rights);
    // The faces show the last judgement.
    const bool lastRight = std::string(c.taps).find_last_of("RW") == std::string(c.taps).find_last_of('R');
    EXPECT_EQ(mcq->happy->visible(), lastRight);
    EXPECT_EQ(mcq->sad->visible(), !lastRight);
    // Every happy sound but an uncut last one was stopped before its end.
    auto happies = channelsOf(log, "media/sounds/happySound.mp3");
    for (size_t i = 0; i < happies.size(); i++)
      EXPECT_EQ(has(log, "complete ch=" + happies[i]), c.rights == 1 && i + 1 == happies.size()) << i;
    // The mascot cheers or frowns at each judged tap, and rests at the end of a feedback sound.
    EXPECT_EQ(events().front(), std::string(c.taps[0] == 'R' ? "react:happy" : "react:sad"));
    if (c.rights) {
      EXPECT_EQ(events().back(), "right");
    }
    mcq->removeFromParent(true);
    eng::SoundSystem::current().stopAll();
    sent.clear();
  }
}

TEST_F(McqTest, PointsAdvanceAndTheLastSendsRight) {
  build("<ch type=\"mcq\" " + kInstruction +
        "><point><img sound=\"mother.mp3\">mother</img><img id=\"2\">mother.png</img><img>father.png</img></point>"
        "<point><objective>x</objective><img sound=\"baby.mp3\">baby</img><img id=\"2\">baby.png</img>"
        "<img>sister.png</img></point></ch>");
  ASSERT_EQ(mcq->points.size(), 2u);
  runUntil([&] { return mcq->listenAgain->visible(); });
  const std::string first = mcq->points[0][0].text;
  tap(option("2"));
  EXPECT_TRUE(mcq->happy->visible());
  runUntil([&] { return mcq->index == 1; });
  auto log = sounds();
  // The next point: faces hidden, its prompt's sound at once with listen-again.
  EXPECT_FALSE(mcq->happy->visible());
  EXPECT_TRUE(mcq->listenAgain->visible());
  EXPECT_EQ(played(log).back(), "media/sounds/" + mcq->points[1][0].sound);
  EXPECT_NE(std::static_pointer_cast<OpText>(mcq->mainImage)->text(), first);
  EXPECT_EQ(count("right"), 0);
  tap(option("2"));
  runUntilQuiet();
  EXPECT_EQ(count("right"), 1);
  EXPECT_EQ(scoreText(), "2/2");
}

// The instruction with the mascot; without one (no sound, or a file that cannot be loaded)
// nothing is asked of the mascot and the first prompt's sound plays at once.
TEST_F(McqTest, InstructionAtStart) {
  struct Case {
    const char* name;
    std::string attrs;
    bool speaks;
  };
  for (const Case& c : {Case{"instruction", kInstruction, true}, Case{"no sound", "title=\"Choose.\"", false},
                        Case{"missing file", "title=\"Choose.\" sound=\"nothing_here.mp3\"", false}}) {
    SCOPED_TRACE(c.name);
    build(onePoint(c.attrs));
    auto first = played(sounds());
    if (c.speaks) {
      EXPECT_EQ(first, std::vector<std::string>{"media/sounds/inst_choose_picture.mp3"});
      EXPECT_FALSE(mcq->listenAgain->visible());
      EXPECT_EQ(events(), std::vector<std::string>{"react:speak"});
      runUntil([&] { return mcq->listenAgain->visible(); });
      EXPECT_EQ(played(sounds()), std::vector<std::string>{"media/sounds/mother.mp3"});
      EXPECT_EQ(events(), (std::vector<std::string>{"react:speak", "stopSpeak"}));
    } else {
      EXPECT_EQ(first, std::vector<std::string>{"media/sounds/mother.mp3"});
      EXPECT_TRUE(mcq->listenAgain->visible());
      run(1);
      EXPECT_TRUE(sent.empty()) << events().front();
      // Touching a title without a sound plays nothing.
      tap(*mcq->titleText);
      EXPECT_TRUE(played(sounds()).empty());
    }
    mcq->removeFromParent(true);
    eng::SoundSystem::current().stopAll();
    sent.clear();
  }
}

// A finger's title tap replays the instruction once its sound has ended or was stopped, and
// the glow goes when the finger lifts.
TEST_F(McqTest, FingerOnTheTitle) {
  build(onePoint(kInstruction));
  auto& titleText = *mcq->titleText;
  sounds();
  fingerDown(titleText);
  frame();
  EXPECT_TRUE(std::dynamic_pointer_cast<eng::GlowFilter>(titleText.filter()));
  fingerUp(titleText);
  frame();
  EXPECT_FALSE(titleText.filter());
  EXPECT_EQ(played(sounds()), std::vector<std::string>{});  // the instruction still plays
  runUntilQuiet();
  sounds();
  sent.clear();
  tap(titleText);
  EXPECT_EQ(played(sounds()), std::vector<std::string>{"media/sounds/inst_choose_picture.mp3"});
  EXPECT_EQ(events(), std::vector<std::string>{"react:speak"});
  // Stopped by listen-again: the next tap replays it again.
  tap(*mcq->listenAgain);
  tap(titleText);
  EXPECT_EQ(played(sounds()),
            (std::vector<std::string>{"media/sounds/mother.mp3", "media/sounds/inst_choose_picture.mp3"}));
  // After a feedback sound has ended too.
  tap(option("1"));
  runUntilQuiet();
  sounds();
  tap(titleText);
  EXPECT_EQ(played(sounds()), std::vector<std::string>{"media/sounds/inst_choose_picture.mp3"});
}

// With the mouse the slot gates every replay until the pointer leaves the title.
TEST_F(McqTest, MouseOnTheTitle) {
  build(onePoint(kInstruction));
  auto& titleText = *mcq->titleText;
  hover(titleText);
  EXPECT_TRUE(titleText.filter());
  runUntilQuiet();
  sounds();
  hover(titleText);  // the slot still holds the ended instruction
  click(titleText);
  EXPECT_TRUE(played(sounds()).empty());
  EXPECT_TRUE(titleText.filter());
  sent.clear();
  mouseAway();
  EXPECT_FALSE(titleText.filter());
  EXPECT_EQ(events(), std::vector<std::string>{"stopSpeak"});
  hover(titleText);
  EXPECT_EQ(played(sounds()), std::vector<std::string>{"media/sounds/inst_choose_picture.mp3"});
  run(0.1);
  EXPECT_EQ(events(), (std::vector<std::string>{"stopSpeak", "react:speak"}));
  // Leaving while it plays stops it at once, and its end never comes.
  sent.clear();
  mouseAway();
  EXPECT_EQ(events(), std::vector<std::string>{"stopSpeak"});
  runUntilQuiet();
  EXPECT_EQ(events(), std::vector<std::string>{"stopSpeak"});
}

// The prompt plays its own sound into the slot, without the mascot.
TEST_F(McqTest, PromptSound) {
  build(onePoint("title=\"Choose.\""));
  runUntilQuiet();
  sounds();
  auto main = findNamed(mcq, "main");
  ASSERT_TRUE(main);
  tap(*main);
  EXPECT_EQ(played(sounds()), std::vector<std::string>{"media/sounds/mother.mp3"});
  run(0.5);
  EXPECT_TRUE(sent.empty());
}

// An option's sound plays once per contact: a new finger touch plays it again; while another
// contact is on an option (the pointer here) no option sound plays.
TEST_F(McqTest, OptionSoundOncePerContact) {
  build("<ch type=\"mcq\" title=\"Choose.\"><point><img>mother</img><img id=\"1\" sound=\"father.mp3\">father.png</img>"
        "<img id=\"2\" sound=\"mother.mp3\">mother.png</img></point></ch>");
  run(0.2);
  sounds();
  tap(option("1"));
  EXPECT_EQ(played(sounds()), (std::vector<std::string>{"media/sounds/sadSound.mp3", "media/sounds/father.mp3"}));
  tap(option("1"));
  EXPECT_EQ(played(sounds()), (std::vector<std::string>{"media/sounds/sadSound.mp3", "media/sounds/father.mp3"}));
  EXPECT_FALSE(option("1").filter());
  hover(option("2"));
  EXPECT_EQ(played(sounds()), std::vector<std::string>{"media/sounds/mother.mp3"});
  tap(option("1"));
  EXPECT_EQ(played(sounds()), std::vector<std::string>{"media/sounds/sadSound.mp3"});
  // The pointer moving from one option to another leaves the first: the second plays.
  hover(option("2"));
  sounds();
  hover(option("1"));
  auto log = sounds();
  EXPECT_EQ(played(log), std::vector<std::string>{"media/sounds/father.mp3"});
  EXPECT_TRUE(option("1").filter());
  EXPECT_FALSE(option("2").filter());
}

TEST_F(McqTest, TitlePictureRuleIsCaseSensitive) {
  struct Case {
    const char* title;
    bool picture;
  };
  for (auto c : {Case{"mother.png", true}, Case{"mother.jpg", true}, Case{"mother.PNG", false},
                 Case{"png", false}, Case{"Choose.", false}}) {
    SCOPED_TRACE(c.title);
    build(onePoint(std::string("title=\"") + c.title + "\""));
    EXPECT_EQ(bool(mcq->title), c.picture);
    EXPECT_EQ(bool(mcq->titleText), !c.picture);
    if (!c.picture) {
      EXPECT_EQ(mcq->titleText->text(), c.title);
    }
    mcq->removeFromParent(true);
  }
}

// Row layout for picture prompts and picture options, text layout for words with words; the
// measures of both, one option without a gap to divide, two options with a prompt moved left.
TEST_F(McqTest, Layouts) {
  const float W = 1280, H = 800;
  struct Case {
    const char* name;
    std::string point;
    bool row;
    float optionW;  // bounds width of each option (card or picture box)
  };
  const std::vector<Case> cases = {
      {"picture prompt, letters", "<img>mother.png</img><img id=\"2\">m</img><img id=\"3\">f</img><img id=\"4\">b</img>",
       true, 0.23f * W},
      {"word prompt, pictures", "<img>mother</img><img id=\"2\">mother.png</img><img id=\"3\">father.png</img>", true,
       W / 4},
      {"word prompt, words",
       "<img>mother</img><img id=\"2\">mother</img><img id=\"3\">father</img><img id=\"4\">baby</img>"
       "<img id=\"5\">sister</img>",
       false, 0.23f * W},
      {"one option", "<img>mother</img><img id=\"2\">mother.png</img>", true, W / 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    build("<ch type=\"mcq\" title=\"Choose.\"><point>" + c.point + "</point></ch>");
    run(0.2);
    auto group = findNamed(mcq, "options");
    EXPECT_EQ(bool(group), c.row);
    std::vector<eng::Rect> boxes;  // in display order
    for (auto& op : mcq->opArray) boxes.push_back(findNamed(mcq->con, op.id)->bounds(nullptr));
    ASSERT_EQ(boxes.size(), mcq->opArray.size());
    for (auto& b : boxes) {
      EXPECT_TRUE(std::isfinite(b.x) && std::isfinite(b.y));
      EXPECT_NEAR(b.w, c.optionW, 0.5);
    }
    if (!c.row) {
      // Four cards from W/16, 1.1 card widths apart: the fourth ends at 1.05 W.
      EXPECT_NEAR(boxes.back().x + boxes.back().w, W / 16 + 3 * 1.1f * 0.23f * W + 0.23f * W, 0.5);
      EXPECT_NEAR(boxes.front().y, 0.7f * H, 0.5);
    } else {
      EXPECT_NEAR(boxes.front().y + boxes.front().h, H - 1.02f * W / 4 + W / 4, 0.5);  // bottom-aligned
    }
    mcq->removeFromParent(true);
  }
  // A letter card's text is ceil(W/18); a word card's ceil(W/30).
  build("<ch type=\"mcq\"><point><img>mother.png</img><img id=\"2\">m</img><img id=\"3\">dad</img></point></ch>");
  for (auto& k : std::static_pointer_cast<eng::Container>(findNamed(mcq, "options"))->children())
    if (auto card = std::dynamic_pointer_cast<OpText>(k)) {
      EXPECT_EQ(card->textField()->size(), std::ceil(W / (card->text().size() == 1 ? 18 : 30))) << card->text();
    }
  // Two options: cards 0.3 W wide and a picture prompt left of centre.
  auto main = findNamed(mcq, "main");
  EXPECT_NEAR(main->x(), W / 2 - W / 2.56f, 0.01);
}

// A picture prompt switches the rest of the slide to the row layout. The points come in a
// random order: each order is built until it comes up, so both are checked whatever the seed.
TEST_F(McqTest, PicturePromptSwitchesLaterWordPointsToRows) {
  auto wordLayoutIsRow = [&] { return bool(findNamed(mcq, "options")); };
  for (bool pictureFirst : {false, true}) {
    SCOPED_TRACE(pictureFirst ? "picture point first" : "word point first");
    bool found = false;
    for (int attempt = 0; attempt < 40 && !found; attempt++) {
      if (mcq) mcq->removeFromParent(true);
      build("<ch type=\"mcq\"><point><img>mother</img><img id=\"2\">mother</img><img>father</img></point>"
            "<point><img>baby.png</img><img id=\"2\">baby</img><img>sister</img></point></ch>");
      found = isPictureFile(mcq->points[0][0].text) == pictureFirst;
    }
    ASSERT_TRUE(found);
    // The word point has the text layout when it comes first, the row layout after the
    // picture point.
    if (!pictureFirst) {
      EXPECT_FALSE(wordLayoutIsRow());
    }
    tap(option("2"));
    ASSERT_TRUE(runUntil([&] { return mcq->index == 1; }));
    if (pictureFirst) {
      EXPECT_TRUE(wordLayoutIsRow());
    }
  }
}

// A point without img elements shows nothing and leads nowhere; the next point still plays.
TEST_F(McqTest, AnEmptyPointShowsNothing) {
  build("<ch type=\"mcq\" title=\"Choose.\"><point/></ch>");
  run(0.5);
  EXPECT_EQ(findNamed(mcq, "main"), nullptr);
  EXPECT_TRUE(mcq->opArray.empty());
  EXPECT_FALSE(mcq->isDisposed());
}

// Four pictures overlap by the gap formula; the row is still centred on the box.
TEST_F(McqTest, FourPictureOptionsAreCentred) {
  const float W = 1280;
  build("<ch type=\"mcq\"><point><img>mother</img><img id=\"2\">mother.png</img><img id=\"3\">father.png</img>"
        "<img id=\"4\">baby.png</img><img id=\"5\">sister.png</img></point></ch>");
  run(0.2);
  float left = 1e9f, right = -1e9f;
  for (auto& op : mcq->opArray) {
    eng::Rect b = findNamed(mcq->con, op.id)->bounds(nullptr);
    left = std::min(left, b.x);
    right = std::max(right, b.x + b.w);
  }
  // The box between the paddings runs from W/24 to W - W/6.
  EXPECT_NEAR((left + right) / 2, (W / 24 + (W - W / 6)) / 2, 0.5);
}

// Disposed with a "react" pending, or while a happy sound plays: nothing acts any more.
TEST_F(McqTest, DisposalLeavesNothingPending) {
  auto s = findSlideType("mcq")->build(slide(onePoint(kInstruction)));
  mount(s);
  s->removeFromParent(true);  // the 0.01 s react is still pending, the instruction plays on
  s.reset();
  runUntilQuiet();
  EXPECT_TRUE(sent.empty());

  build(onePoint("title=\"Choose.\""));
  tap(option("2"));
  sent.clear();
  std::weak_ptr<MCQ> weak = mcq;
  mcq->removeFromParent(true);
  mcq.reset();
  runUntilQuiet();  // the happy sound is not stopped here: its end must reach nothing
  EXPECT_TRUE(sent.empty());
  EXPECT_TRUE(weak.expired());
}
