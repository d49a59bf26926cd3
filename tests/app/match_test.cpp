// Two-column matching on the real application: picks and the column lock, right and wrong
// pairs, the move into the middle column, "right" after the last pair (also when its happy sound
// is cut short or cannot play), item sounds and glows, the layout of the columns, the media
// lookup, the reading picture, and disposal with everything pending.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "app/slide_types.h"
#include "app/start_point.h"
#include "engine/filter.h"
#include "objects/activities/frame/op_text.h"
#include "objects/activities/match/match_q.h"
#include "tests/app/slide_fixture.h"

using namespace quorvel;
using slidetest::expectRect;
using slidetest::findNamed;
namespace fs = std::filesystem;

namespace {

constexpr float W = 1280, H = 800;

std::string match(const std::string& first, const std::string& second, const std::string& extra = "",
                  const std::string& attrs = "title=\"Match.\"") {
  return "<ch type=\"match\" " + attrs + "><firstRow>" + first + "</firstRow><secondRow>" + second + "</secondRow>" +
         extra + "</ch>";
}
// Words on the left, pictures on the right; the words have sounds.
const std::string kWords =
    "<img id=\"1\" sound=\"mother.mp3\">mother</img><img id=\"2\" sound=\"father.mp3\">father</img>"
    "<img id=\"3\" sound=\"baby.mp3\">baby</img>";
const std::string kPictures = "<img id=\"1\">mother.png</img><img id=\"2\">father.png</img><img id=\"3\">baby.png</img>";

struct MatchTest : slidetest::SlideTest {
  std::shared_ptr<MatchQ> m;

  std::shared_ptr<MatchQ> build(const std::string& markup) {
    auto s = findSlideType("match")->build(slide(markup));
    m = std::dynamic_pointer_cast<MatchQ>(s);
    EXPECT_TRUE(m);
    mount(m);
    frame();
    return m;
  }
  eng::Node& left(const std::string& id) { return item(m->firstGroup, id); }
  eng::Node& right(const std::string& id) { return item(m->secondGroup, id); }
  static eng::Node& item(const std::shared_ptr<ui::LayoutGroup>& g, const std::string& id) {
    auto n = g->childByName(id);
    EXPECT_TRUE(n) << "no item " << id << " in " << g->name();
    return *n;
  }
  static uint32_t glowColour(const eng::Node& n) {
    auto g = std::dynamic_pointer_cast<eng::GlowFilter>(n.filter());
    return g ? g->color() : 0x1000000;  // none
  }
  void skipInstruction() {
    runUntilQuiet();
    sounds();
    sent.clear();
  }
  void tearDown() {
    m->removeFromParent(true);
    m.reset();
    eng::SoundSystem::current().stopAll();
    sent.clear();
    sounds();
  }
};

}  // namespace

// A pick locks its column; a wrong pair opens both again and moves nothing; a right pair moves
// the right item into the middle column at its partner's height, and both go inert.
TEST_F(MatchTest, PicksAndPairs) {
  build(match(kWords, kPictures));
  skipInstruction();
  const eng::Rect before = right("2").bounds(nullptr);
  tap(left("1"));
  EXPECT_EQ(m->master.get(), &left("1"));
  EXPECT_FALSE(m->firstGroup->touchable());
  // Another left item cannot be picked now.
  tap(left("2"));
  EXPECT_EQ(m->master.get(), &left("1"));
  // Wrong pair.
  sounds();
  tap(right("2"));
  auto log = sounds();
  EXPECT_FALSE(m->master);
  EXPECT_TRUE(m->firstGroup->touchable() && m->secondGroup->touchable());
  EXPECT_TRUE(m->sad->visible());
  EXPECT_FALSE(m->happy->visible());
  EXPECT_EQ(played(log), std::vector<std::string>{"media/sounds/sadSound.mp3"});
  EXPECT_EQ(m->matched(), 0u);
  expectRect(right("2").bounds(nullptr), before.x, before.y, before.w, before.h);
  EXPECT_FALSE(left("1").filter());
  EXPECT_FALSE(right("2").filter());
  // Right pair, picked from the right this time.
  runUntilQuiet();
  tap(right("2"));
  EXPECT_FALSE(m->secondGroup->touchable());
  EXPECT_TRUE(m->firstGroup->touchable());
  const float partnerY = left("2").bounds(nullptr).y;
  tap(left("2"));
  EXPECT_TRUE(m->happy->visible());
  EXPECT_FALSE(m->sad->visible());
  ASSERT_EQ(m->matched(), 1u);
  auto moved = m->answerGroup->childByName("2");
  ASSERT_TRUE(moved);
  EXPECT_FALSE(m->secondGroup->childByName("2"));
  const eng::Rect mb = moved->bounds(nullptr), ab = m->answerGroup->bounds(nullptr);
  EXPECT_NEAR(mb.y, partnerY, 0.5);
  EXPECT_NEAR(mb.x, ab.x, 0.5);
  EXPECT_NEAR(mb.w, before.w, 0.5);
  EXPECT_TRUE(m->firstGroup->touchable() && m->secondGroup->touchable());
  // Both matched items are inert: no glow, no sound, no pick.
  runUntilQuiet();
  sounds();
  tap(left("2"));
  tap(*moved);
  EXPECT_FALSE(m->master);
  EXPECT_TRUE(played(sounds()).empty());
  EXPECT_FALSE(left("2").filter());
  EXPECT_EQ(count("right"), 0);
}

// "right" at the end of the happy sound after the last pair, not before; a pair completed in
// the left column stops every sound first, one completed in the right column stops nothing.
TEST_F(MatchTest, RightAfterTheLastPair) {
  build(match(kWords, kPictures));
  skipInstruction();
  // Left then right: completed in the right column; the next pair at once from the right
  // column again: the first happy sound plays on under the second.
  tap(left("1"));
  tap(right("1"));
  tap(left("2"));
  tap(right("2"));
  auto log = sounds();
  EXPECT_EQ(std::count(log.begin(), log.end(), "stopall"), 0) << ::testing::PrintToString(log);
  EXPECT_EQ(playingCount(), 4);  // two happy sounds and the words "mother" and "father"
  // The last pair completed from the left column: every sound stops first.
  tap(right("3"));
  sounds();
  tap(left("3"));
  log = sounds();
  EXPECT_EQ(log, (std::vector<std::string>{"play media/sounds/baby.mp3 ch=5", "stopall",
                                           "play media/sounds/happySound.mp3 ch=6"}));
  EXPECT_EQ(count("right"), 0);
  EXPECT_TRUE(m->allMatched());
  runUntil([&] { return count("right") > 0; });
  EXPECT_EQ(playingCount(), 0);
  EXPECT_EQ(count("right"), 1);
}

// Two pairs completed quickly from the right column: "right" comes when the first happy sound
// to end finds every pair matched.
TEST_F(MatchTest, TwoQuickPairsFromTheRight) {
  build(match("<img id=\"1\">mother</img><img id=\"2\">father</img>",
              "<img id=\"1\">mother.png</img><img id=\"2\">father.png</img>"));
  skipInstruction();
  tap(left("1"));
  tap(right("1"));
  tap(left("2"));
  tap(right("2"));
  EXPECT_EQ(playingCount(), 2);
  runUntil([&] { return count("right") > 0; });
  EXPECT_EQ(playingCount(), 1);  // the second happy sound still plays
}

// The last happy sound cut short by the pointer leaving the title, or one that cannot play:
// the finished matching leads on at once instead of never.
TEST_F(MatchTest, RightWhenTheLastHappySoundCannotEnd) {
  const std::string two = match("<img id=\"1\">mother</img>", "<img id=\"1\">mother.png</img><img id=\"9\">dog.png</img>");
  // Cut short.
  build(two);
  skipInstruction();
  hover(*m->titleText);  // the slot still holds the ended instruction: nothing replays
  tap(left("1"));
  tap(right("1"));
  EXPECT_EQ(count("right"), 0);
  hover(*m->titleText);
  mouseAway();
  EXPECT_EQ(count("right"), 1);
  runUntilQuiet();
  EXPECT_EQ(count("right"), 1);
  // The pointer leaving the title earlier, with the instruction in the slot, sends nothing.
  tearDown();
  build(two);
  hover(*m->titleText);
  mouseAway();
  runUntilQuiet();
  EXPECT_EQ(count("right"), 0);
  tearDown();
  // A happy sound that cannot be loaded (a broken copy in the storage folder wins).
  const fs::path broken = fs::path(StartPoint::storageDir) / "media/sounds/happySound.mp3";
  fs::create_directories(broken.parent_path());
  std::ofstream(broken) << "not a sound";
  build(two);
  skipInstruction();
  tap(left("1"));
  tap(right("1"));
  EXPECT_EQ(count("right"), 1);
  fs::remove(broken);
}

// An item without a partner can be picked and always makes a wrong pair; it never moves.
TEST_F(MatchTest, ItemWithoutPartner) {
  build(match("<img id=\"1\">mother</img><img id=\"2\">father</img>",
              "<img id=\"1\">mother.png</img><img id=\"2\">father.png</img><img id=\"7\">dog.png</img>"));
  skipInstruction();
  for (const char* l : {"1", "2"}) {
    tap(right("7"));
    EXPECT_EQ(m->master.get(), &right("7"));
    tap(left(l));
    EXPECT_TRUE(m->sad->visible());
    EXPECT_TRUE(m->secondGroup->childByName("7"));
  }
  EXPECT_EQ(m->matched(), 0u);
}

// The item sound plays once per contact; the pick glows red until the item's next touch event;
// a lifted finger ends the glow and the contact.
TEST_F(MatchTest, ItemSoundsAndGlows) {
  build(match(kWords, kPictures));
  skipInstruction();
  hover(left("1"));
  EXPECT_EQ(played(sounds()), std::vector<std::string>{"media/sounds/mother.mp3"});
  EXPECT_EQ(glowColour(left("1")), 0xFFFFFFu);
  // The pointer moving on leaves the first item: the second plays.
  hover(left("2"));
  EXPECT_EQ(played(sounds()), std::vector<std::string>{"media/sounds/father.mp3"});
  EXPECT_FALSE(left("1").filter());
  auto c = centre(left("2"));
  stage().mouseDown(c.x, c.y);
  EXPECT_EQ(glowColour(left("2")), 0xFF0000u);
  EXPECT_TRUE(played(sounds()).empty());  // the same contact
  // Its column takes no touches now: at the button's release the pointer has left the pick.
  stage().mouseUp(c.x, c.y);
  EXPECT_FALSE(left("2").filter());
  mouseAway();
  // Fingers.
  tap(right("1"));  // a wrong pair, from the right column: nothing is stopped
  tap(left("3"));
  EXPECT_FALSE(left("3").filter());
  tap(right("1"));
  tap(left("3"));   // the lift ended the last contact: it plays again
  auto log = sounds();
  EXPECT_EQ(played(log), (std::vector<std::string>{"media/sounds/sadSound.mp3", "media/sounds/baby.mp3",
                                                   "media/sounds/sadSound.mp3", "media/sounds/baby.mp3"}));
  EXPECT_EQ(std::count(log.begin(), log.end(), "stopall"), 0);
}

// A matched pair goes inert and hears no leave any more: after a pair completed in the left
// column by the mouse the next item touched plays nothing until an item reports the pointer
// gone; a pair completed in the right column clears the flag, and so does the finger that
// completes a pair (its lift reaches no item any more).
TEST_F(MatchTest, ItemSoundFlagAfterAPair) {
  struct Case {
    const char* name;
    bool fromRight, finger, nextPlays;
  };
  for (auto c : {Case{"mouse, right column", true, false, true}, Case{"mouse, left column", false, false, false},
                 Case{"finger, left column", false, true, true}}) {
    SCOPED_TRACE(c.name);
    build(match(kWords, kPictures));
    skipInstruction();
    auto touch = [&](eng::Node& n) { c.finger ? tap(n) : click(n); };
    if (c.fromRight) {
      touch(left("1"));
      touch(right("1"));
    } else {
      touch(right("1"));
      touch(left("1"));
    }
    ASSERT_EQ(m->matched(), 1u);
    sounds();
    if (c.finger) {
      tap(left("2"));
    } else {
      hover(left("2"));
    }
    EXPECT_EQ(played(sounds()).size(), c.nextPlays ? 1u : 0u);
    if (!c.finger) {
      mouseAway();
      hover(left("2"));
      EXPECT_EQ(played(sounds()), std::vector<std::string>{"media/sounds/father.mp3"});
    }
    tearDown();
  }
}

// Column measures: three columns 0.32 W wide under the H/8 title row; word cards 0.18 H high,
// left pictures 0.33 of the column wide high, right pictures 0.18 H; the gap spreads the items
// over the column; one item sits in the middle; five word cards overlap.
TEST_F(MatchTest, Layout) {
  const float C = H - H / 6, colW = 0.32f * W, p = C / 400;
  struct Case {
    const char* name;
    std::string first, second;
    float leftH, rightH;
  };
  const std::vector<Case> cases = {
      {"words against pictures", kWords, kPictures, 0.18f * H, 0.18f * H},
      {"pictures against words", kPictures, kWords, 0.33f * colW, 0.18f * H},
      {"one item each", "<img id=\"1\">mother</img>", "<img id=\"1\">mother</img>", 0.18f * H, 0.18f * H},
      {"five words",
       "<img id=\"1\">a</img><img id=\"2\">b</img><img id=\"3\">c</img><img id=\"4\">d</img><img id=\"5\">e</img>",
       "<img id=\"1\">a</img><img id=\"2\">b</img><img id=\"3\">c</img><img id=\"4\">d</img><img id=\"5\">e</img>",
       0.18f * H, 0.18f * H},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    build(match(c.first, c.second));
    run(0.2);
    const eng::Rect f = m->firstGroup->bounds(nullptr), a = m->answerGroup->bounds(nullptr),
                    s = m->secondGroup->bounds(nullptr);
    for (auto* r : {&f, &a, &s}) {
      EXPECT_NEAR(r->w, colW, 0.5);
      EXPECT_NEAR(r->y, H / 8 + H / 400, 0.5);
    }
    EXPECT_NEAR(a.x - (f.x + f.w), 0.02f * W, 0.5);
    EXPECT_NEAR(s.x - (a.x + a.w), 0.02f * W, 0.5);
    for (auto [group, h] : {std::pair{m->firstGroup, c.leftH}, std::pair{m->secondGroup, c.rightH}}) {
      auto items = group->items();
      const size_t n = items.size();
      const float gap = n > 1 ? (C - 3 * p - n * h) / (n - 1) : 0;
      std::vector<float> ys;
      for (auto& it : items) {
        const eng::Rect b = it->bounds(nullptr);
        EXPECT_NEAR(b.w, colW, 0.5);
        EXPECT_NEAR(b.h, h, 0.5);
        ys.push_back(b.y);
      }
      std::sort(ys.begin(), ys.end());
      for (size_t i = 1; i < n; i++) EXPECT_NEAR(ys[i] - ys[i - 1], h + gap, 0.5);
      if (n == 1) {
        EXPECT_NEAR(ys[0] - f.y, (C - h) / 2, 0.5);
      }
      if (n == 5) {
        EXPECT_LT(gap, 0);
      }
    }
    tearDown();
  }
  // Card texts: left ceil(W/44); right ceil(W/46) with fewer than three items, else ceil(W/52).
  for (auto [second, divisor] : {std::pair{std::string("<img id=\"1\">mother</img><img id=\"2\">father</img>"), 46.f},
                                 std::pair{kWords, 52.f}}) {
    build(match(kWords, second));
    auto l = std::dynamic_pointer_cast<OpText>(m->firstGroup->items()[0]);
    auto r = std::dynamic_pointer_cast<OpText>(m->secondGroup->items()[0]);
    ASSERT_TRUE(l && r);
    EXPECT_EQ(l->textField()->size(), std::ceil(W / 44));
    EXPECT_EQ(r->textField()->size(), std::ceil(W / divisor));
    EXPECT_EQ(m->titleText->format().font, "JF Font");
    tearDown();
  }
}

// Every file through the media lookup: copies in the storage folder win.
TEST_F(MatchTest, MediaFromTheStorageFolderFirst) {
  const fs::path store = StartPoint::storageDir;
  const fs::path app = QUORVEL_OUT_DIR "/app";
  for (auto [from, to] : {std::pair{"media/images/mother.png", "media/images/mother.png"},
                          std::pair{"media/images/father.png", "media/images/title_pic.png"},
                          std::pair{"media/sounds/mother.mp3", "media/sounds/mother.mp3"},
                          std::pair{"media/sounds/inst_match.mp3", "media/sounds/inst_match.mp3"},
                          std::pair{"media/sounds/sadSound.mp3", "media/sounds/sadSound.mp3"}}) {
    fs::create_directories((store / to).parent_path());
    fs::copy_file(app / from, store / to, fs::copy_options::overwrite_existing);
  }
  build(match("<img id=\"1\" sound=\"mother.mp3\">mother</img>",
              "<img id=\"1\">mother.png</img><img id=\"2\">father.png</img>",
              "", "title=\"title_pic.png\" sound=\"inst_match.mp3\""));
  ASSERT_TRUE(m->title);
  EXPECT_EQ(m->title->source(), (store / "media/images/title_pic.png").string());
  auto pic = std::dynamic_pointer_cast<ui::ImageLoader>(m->secondGroup->childByName("1"));
  ASSERT_TRUE(pic);
  EXPECT_EQ(pic->source(), (store / "media/images/mother.png").string());
  runUntilQuiet();
  tap(left("1"));
  tap(right("2"));
  auto files = played(sounds());
  EXPECT_EQ(files, (std::vector<std::string>{"storage:media/sounds/inst_match.mp3", "storage:media/sounds/mother.mp3",
                                             "storage:media/sounds/sadSound.mp3"}));
}

// The instruction with "speak" and "stopSpeak" at its end; the reading picture from the first
// <image> child, its button at 0.6 of the title row.
TEST_F(MatchTest, InstructionAndReadingPicture) {
  build(match(kWords, kPictures, "<image>u10_house_look.png</image>", "title=\"Match.\" sound=\"inst_match.mp3\""));
  EXPECT_EQ(played(sounds()), std::vector<std::string>{"media/sounds/inst_match.mp3"});
  run(0.1);
  EXPECT_EQ(events(), std::vector<std::string>{"react:speak"});
  runUntilQuiet();
  EXPECT_EQ(events(), (std::vector<std::string>{"react:speak", "stopSpeak"}));
  ASSERT_TRUE(m->readPicture);
  EXPECT_EQ(m->readPicture->mainImage->source(), "media/images/u10_house_look.png");
  const eng::Rect b = m->readPicture->readButton->bounds(nullptr);
  EXPECT_NEAR(b.y + b.h / 2, 0.6f * H / 8, 1.0);
  // Over the columns: the shown picture takes the touches where it lies.
  EXPECT_EQ(m->childIndex(m->readPicture.get()), int(m->numChildren()) - 1);
  tap(*m->readPicture->readButton);
  run(1);
  eng::Node* hit = stage().hitTest(centre(*m->readPicture->mainImage));
  EXPECT_TRUE(hit && m->readPicture->mainImage->contains(hit));
  tearDown();
  build(match(kWords, kPictures, "<image></image>"));
  EXPECT_FALSE(m->readPicture);
}

// Disposed with everything pending (the instruction's "react", a feedback sound, the reading
// picture's fade and pulse): nothing acts any more and the slide is freed.
TEST_F(MatchTest, DisposalLeavesNothingPending) {
  for (int when = 0; when < 2; when++) {
    SCOPED_TRACE(when);
    build(match("<img id=\"1\">mother</img>", "<img id=\"1\">mother.png</img>", "<image>mother.png</image>",
                "title=\"Match.\" sound=\"inst_match.mp3\""));
    if (when == 1) {
      skipInstruction();
      tap(*m->readPicture->readButton);
      tap(right("1"));
      run(1);  // the picture shown: the pick stays, and the left item lies under the picture
      tap(*m->readPicture->readButton);
      frame();
      m->readPicture->mainImage->setVisible(false);
      tap(left("1"));  // the last pair: the happy sound plays
      ASSERT_TRUE(m->allMatched());
    }
    sent.clear();
    std::weak_ptr<MatchQ> weak = m;
    m->removeFromParent(true);
    m.reset();
    runUntilQuiet();
    run(1.5);
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(eng::engine().frames().runningTweens(), 0u);
  }
}
