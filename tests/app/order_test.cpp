// Card ordering on the real application: the card set (judging against the places table, the
// clipped card row, cards that move for good, card sounds), "order" (one set, the happy sound
// then the `correct` sound, the objectives pop-up) and "orderPic" (rounds, cue, score, rebuilt
// rounds, and rounds that lead on when their sounds are cut or missing), and disposal.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/slide_types.h"
#include "engine/filter.h"
#include "objects/activities/frame/op_text.h"
#include "objects/activities/order/order_q.h"
#include "objects/activities/order/order_with_pic_q.h"
#include "tests/app/slide_fixture.h"

using namespace quorvel;
using slidetest::findNamed;

namespace {

constexpr float W = 1280, H = 800;

// Cards "1" to n in document order, without sounds.
std::string cards(const std::vector<std::string>& texts) {
  std::string s;
  for (size_t i = 0; i < texts.size(); i++) s += "<img id=\"" + std::to_string(i + 1) + "\">" + texts[i] + "</img>";
  return s;
}
std::string order(const std::string& body, const std::string& attrs = "correct=\"cat.mp3\"") {
  return "<ch type=\"order\" title=\"Put the letters in order.\" " + attrs + ">" + body + "</ch>";
}
// c, a, t with their letter sounds.
const std::string kCat =
    "<img id=\"1\" sound=\"letter_c.mp3\">c</img><img id=\"2\" sound=\"letter_a.mp3\">a</img>"
    "<img id=\"3\" sound=\"letter_t.mp3\">t</img>";

// A round: picture, cue (no <correct> element when cue is null) and cards.
std::string round(const char* cue, const std::string& body = kCat, const char* pic = "cat.png") {
  return std::string("<point><pic>") + pic + "</pic>" + (cue ? std::string("<correct>") + cue + "</correct>" : "") + body +
         "</point>";
}
std::string orderPic(const std::vector<std::string>& rounds, const std::string& sound = "") {
  std::string s = "<ch type=\"orderPic\" title=\"Look, listen and put in order.\"" +
                  (sound.empty() ? "" : " sound=\"" + sound + "\"") + ">";
  for (auto& r : rounds) s += r;
  return s + "</ch>";
}

struct OrderTest : slidetest::SlideTest {
  std::shared_ptr<ActivityFrame> slideObj;

  template <class S = ActivityFrame>
  std::shared_ptr<S> build(const std::string& markup) {
    auto s = findSlideType(slide(markup).element().attribute("type").value())->build(slide(markup));
    slideObj = std::dynamic_pointer_cast<ActivityFrame>(s);
    EXPECT_TRUE(slideObj);
    mount(slideObj);
    frame();
    return std::dynamic_pointer_cast<S>(slideObj);
  }
  void dispose() {
    slideObj->removeFromParent(true);
    slideObj.reset();
    eng::SoundSystem::current().stopAll();
    sent.clear();
    sounds();
  }
  CardSet& set() {
    auto n = findNamed(slideObj, "cardSet");
    EXPECT_TRUE(n);
    return static_cast<CardSet&>(*n);
  }
  eng::Node& card(const std::string& id) {
    auto n = findNamed(set().optionGroup, id);
    if (!n) n = findNamed(set().answerGroup, id);
    EXPECT_TRUE(n) << "no card " << id;
    return *n;
  }
  void tapCards(const std::vector<std::string>& ids) {
    for (auto& id : ids) tap(card(id));
  }
  std::string score() const { return slideObj->scoreTitle->text(); }
  static bool has(const std::vector<std::string>& files, const std::string& f) {
    return std::find(files.begin(), files.end(), f) != files.end();
  }
  bool inAnswerRow(const std::string& id) { return card(id).parent() == set().answerGroup.get(); }
};

}  // namespace

// The tapped order is compared with the places table position by position; a set longer than
// the table is never right, and ids that are not 1 to n, each once, never give a right order.
TEST(CardSetJudge, AgainstThePlacesTable) {
  struct Case {
    std::vector<std::string> answers;
    size_t places;
    bool right;
  };
  const Case cases[] = {
      {{"1", "2", "3"}, 6, true},
      {{"2", "1", "3"}, 6, false},
      {{"1", "2", "3", "4", "5", "6"}, 6, true},
      {{"1", "2", "3", "4", "5", "6", "7"}, 6, false},  // seven cards in "order"
      {{"1", "2", "3", "4", "5", "6", "7", "8", "9"}, 9, true},
      {{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}, 9, false},  // ten in "orderPic"
      {{"1", "3"}, 6, false},
      {{"0", "1"}, 6, false},
      {{}, 6, true},
  };
  for (const Case& c : cases) EXPECT_EQ(CardSet::judge(c.answers, c.places), c.right) << c.answers.size();
}

// A right order: every tap moves its card to the end of the answer row for good; the last one
// shows the happy face and plays the store's happy sound without stopping the card's sound;
// when it ends, "stopSpeak" and the `correct` sound. The slide never sends "right".
TEST_F(OrderTest, OrderRightThenTheCorrectSound) {
  build(order(kCat));
  sounds();
  tap(card("1"));
  EXPECT_TRUE(inAnswerRow("1"));
  EXPECT_EQ(played(sounds()), std::vector<std::string>{"media/sounds/letter_c.mp3"});
  tap(card("2"));
  tap(card("1"));  // placed: no sound, no second place
  EXPECT_EQ(set().answersArray, (std::vector<std::string>{"1", "2"}));
  tap(card("3"));
  EXPECT_EQ(set().answersArray, (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(set().answerGroup->items().size(), 3u);
  EXPECT_TRUE(set().optionGroup->items().empty());
  EXPECT_TRUE(slideObj->happy->visible());
  EXPECT_FALSE(slideObj->sad->visible());
  auto log = sounds();
  EXPECT_EQ(played(log), (std::vector<std::string>{"media/sounds/letter_a.mp3", "media/sounds/letter_t.mp3",
                                                   "store:happySound"}));
  EXPECT_EQ(std::count(log.begin(), log.end(), "stopall"), 0);
  run(0.1);
  EXPECT_EQ(events(), std::vector<std::string>{"react:happy"});
  runUntilQuiet();
  EXPECT_TRUE(has(played(sounds()), "media/sounds/cat.mp3"));
  EXPECT_EQ(events(), (std::vector<std::string>{"react:happy", "stopSpeak"}));
  // Done: the cards take no more taps and nothing more plays.
  tap(card("2"));
  runUntilQuiet();
  EXPECT_TRUE(played(sounds()).empty());
  EXPECT_EQ(count("right"), 0);
}

// A wrong order shows the sad face, plays the sad sound, and nothing follows; the cards stay in
// the tapped order. A slide without `correct` plays nothing after the happy sound.
TEST_F(OrderTest, OrderWrongOrWithoutCorrect) {
  build(order(kCat));
  tapCards({"2", "1", "3"});
  EXPECT_TRUE(slideObj->sad->visible());
  EXPECT_FALSE(slideObj->happy->visible());
  EXPECT_TRUE(has(played(sounds()), "store:sadSound"));
  runUntilQuiet();
  EXPECT_TRUE(played(sounds()).empty());
  EXPECT_EQ(set().answersArray, (std::vector<std::string>{"2", "1", "3"}));
  auto row = set().answerGroup->items();
  ASSERT_EQ(row.size(), 3u);
  EXPECT_EQ(row[0]->name() + row[1]->name() + row[2]->name(), "213");
  EXPECT_LT(row[0]->x(), row[1]->x());
  dispose();

  for (const char* attrs : {"correct=\"\"", ""}) {
    build(order(kCat, attrs));
    tapCards({"1", "2", "3"});
    runUntilQuiet();
    EXPECT_EQ(played(sounds()), (std::vector<std::string>{"media/sounds/letter_c.mp3", "media/sounds/letter_a.mp3",
                                                          "media/sounds/letter_t.mp3", "store:happySound"}));
    dispose();
  }
  // Seven cards: whatever the order, wrong.
  build(order(cards({"a", "b", "c", "d", "e", "f", "g"})));
  tapCards({"1", "2", "3", "4", "5", "6", "7"});
  EXPECT_TRUE(slideObj->sad->visible());
}

// The card rows: the card row clipped to W x 0.15 H (two rows under "order"'s title row, at
// H - 0.33 H in "orderPic"), the answer row unclipped at H - 0.165 H. Word cards are as high as
// the class says and as wide as their letters; the first one is tinted; pictures are H/(n + 1)
// wide and never tinted. A card's part below the card row takes no touch.
TEST_F(OrderTest, CardRows) {
  build(order(cards({"I", "can", "swim"}) + "<img id=\"4\">cat.png</img>"));
  settle();
  frame();
  auto& s = set();
  const float rowTop = slideObj->titleContainer->y() + 2 * W / 18;
  EXPECT_NEAR(s.optionGroup->y(), rowTop, 0.5);
  ASSERT_TRUE(s.optionGroup->clipRect());
  slidetest::expectRect(*s.optionGroup->clipRect(), 0, 0, W, 0.15f * H);
  EXPECT_FALSE(s.answerGroup->clipRect());
  EXPECT_NEAR(s.answerGroup->y(), H - 1.1f * 0.15f * H, 0.5);
  struct Expect {
    const char* id;
    float w, h;
    bool tinted;
  };
  for (const Expect& e : {Expect{"1", 0.09f * W, H / 5, true}, Expect{"2", 0.075f * W, H / 5, false},
                          Expect{"3", 0.08f * W, H / 5, false}}) {
    SCOPED_TRACE(e.id);
    auto& c = static_cast<OpText&>(card(e.id));
    EXPECT_NEAR(c.cardWidth(), e.w, 0.5);
    EXPECT_NEAR(c.cardHeight(), e.h, 0.5);
    EXPECT_EQ(bool(std::dynamic_pointer_cast<eng::TintFilter>(c.childAt(0)->filter())), e.tinted);
  }
  auto& pic = static_cast<ui::ImageLoader&>(card("4"));
  EXPECT_NEAR(pic.bounds(nullptr).w, H / 5, 0.5);
  EXPECT_FALSE(pic.filter());
  // The cards stand side by side, 0.02 W apart.
  auto items = s.optionGroup->items();
  EXPECT_NEAR(items[1]->bounds(s.optionGroup.get()).x - items[0]->bounds(s.optionGroup.get()).right(), 0.02f * W, 0.5);

  // Below the row's height the card is cut off: a tap there places nothing; moved, it shows whole.
  auto& word = card("2");
  const eng::Rect b = word.bounds(nullptr);
  ASSERT_GT(b.bottom(), rowTop + 0.15f * H + 10);
  stage().fingerDown(0, b.x + b.w / 2, rowTop + 0.15f * H + 5);
  frame();
  stage().fingerUp(0, b.x + b.w / 2, rowTop + 0.15f * H + 5);
  frame();
  EXPECT_TRUE(s.answersArray.empty());
  stage().fingerDown(0, b.x + b.w / 2, rowTop + 5);
  frame();
  stage().fingerUp(0, b.x + b.w / 2, rowTop + 5);
  frame();
  EXPECT_EQ(s.answersArray, std::vector<std::string>{"2"});
  frame();
  EXPECT_NEAR(word.bounds(nullptr).h, H / 5, 0.5);
  dispose();

  // "orderPic": the card row lower, the cards 0.15 H high and 0.01 W apart; the picture row
  // under the title row.
  build(orderPic({round("cat.mp3")}));
  frame();
  EXPECT_NEAR(set().optionGroup->y(), H - 2.2f * 0.15f * H, 0.5);
  EXPECT_NEAR(static_cast<OpText&>(card("2")).cardHeight(), 0.15f * H, 0.5);
  auto its = set().optionGroup->items();
  EXPECT_NEAR(its[1]->bounds(nullptr).x - its[0]->bounds(nullptr).right(), 0.01f * W, 0.5);
  auto picRow = findNamed(slideObj, "picRow");
  ASSERT_TRUE(picRow);
  EXPECT_NEAR(picRow->y(), slideObj->titleContainer->y() + 1.1f * H / 6, 0.5);
  settle();
  frame();
  EXPECT_NEAR(findNamed(slideObj, "pic")->bounds(nullptr).h, H / 3.5f, 0.5);
}

// A card plays its sound at the first touch or hover; no card plays again until a touch has
// left a card (the pointer moving off, or a finger lifting), also one that has just moved away.
TEST_F(OrderTest, CardSoundOncePerContact) {
  build(order(kCat));
  sounds();
  hover(card("1"));
  hover(card("1"));
  EXPECT_EQ(played(sounds()), std::vector<std::string>{"media/sounds/letter_c.mp3"});
  mouseAway();
  hover(card("2"));
  EXPECT_EQ(played(sounds()), std::vector<std::string>{"media/sounds/letter_a.mp3"});
  click(card("2"));  // placed; the pointer now lies on another card or on nothing, which the card hears
  mouseAway();
  hover(card("3"));
  auto log = played(sounds());
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back(), "media/sounds/letter_t.mp3");
  mouseAway();
  tap(card("1"));  // a finger: its lift ends the contact
  tap(card("3"));
  EXPECT_EQ(played(sounds()), (std::vector<std::string>{"media/sounds/letter_c.mp3", "media/sounds/letter_t.mp3",
                                                        "store:sadSound"}));
}

// With the objectives picture open, a tap on a card both places the card and closes the picture.
TEST_F(OrderTest, ObjectivesOverTheCards) {
  auto o = build<OrderQ>(order(kCat + "<objective image=\"cat.png\"/>"));
  ASSERT_TRUE(o->objectives);
  EXPECT_EQ(o->childIndex(o->objectives.get()), int(o->numChildren()) - 1);  // over everything
  tap(*o->objectives->objButton);
  run(1);
  EXPECT_FLOAT_EQ(o->objectives->objImage->scaleX(), 1);
  tap(card("1"));
  run(0.6);
  EXPECT_EQ(set().answersArray, std::vector<std::string>{"1"});
  EXPECT_FLOAT_EQ(o->objectives->objImage->scaleX(), 0);
}

// Rounds: the first round's cue waits for the instruction; every later round, and every round
// built again after a wrong order, plays its cue and shows listen-again. The score counts right
// rounds over judged sets; after the last round "right" is sent once.
TEST_F(OrderTest, RoundsCueAndScore) {
  auto q = build<OrderWithPicQ>(orderPic({round("cat.mp3"), round("dog.mp3", cards({"d", "o", "g"}), "dog.png"),
                                          round("cow.mp3", cards({"c", "o", "w"}), "cow.png")},
                                         "inst_look_listen_order.mp3"));
  EXPECT_FALSE(q->listenAgain->visible());
  EXPECT_EQ(score(), "0/0");
  runUntil([&] { return q->listenAgain->visible(); }, 10);
  const std::string cue = "media/sounds/" + q->points[q->index].cue;
  EXPECT_EQ(played(sounds()), (std::vector<std::string>{"media/sounds/inst_look_listen_order.mp3", cue}));
  runUntilQuiet();
  sent.clear();

  // The first round wrong: built again with its cue and listen-again (the cue is never lost).
  tapCards({"3", "2", "1"});
  EXPECT_TRUE(q->sad->visible());
  EXPECT_EQ(score(), "0/1");
  ASSERT_TRUE(runUntil([&] { return set().answersArray.empty(); }, 5));
  EXPECT_FALSE(q->sad->visible());
  EXPECT_TRUE(q->listenAgain->visible());
  EXPECT_EQ(q->index, 0u);
  auto log = played(sounds());
  EXPECT_EQ(log.back(), cue);
  runUntilQuiet();

  for (int r = 0; r < 3; r++) {
    SCOPED_TRACE(r);
    if (r == 1) {  // one more wrong order on the way
      tapCards({"2", "1", "3"});
      ASSERT_TRUE(runUntil([&] { return set().answersArray.empty(); }, 5));
      runUntilQuiet();
    }
    const std::string roundCue = "media/sounds/" + q->points[q->index].cue;
    sounds();
    tapCards({"1", "2", "3"});
    EXPECT_TRUE(q->happy->visible());
    // happy sound, then the cue once more, then the next round with its cue
    ASSERT_TRUE(runUntil([&] { return q->index == size_t(r + 1) || count("right") > 0; }, 10));
    log = played(sounds());
    auto happySound = std::find(log.begin(), log.end(), "media/sounds/happySound.mp3");
    ASSERT_LT(happySound + 1, log.end());
    EXPECT_EQ(*(happySound + 1), roundCue);
    if (r < 2) {
      ASSERT_LT(happySound + 2, log.end());
      EXPECT_EQ(*(happySound + 2), "media/sounds/" + q->points[q->index].cue);
      EXPECT_FALSE(q->happy->visible());
      EXPECT_TRUE(q->listenAgain->visible());
      runUntilQuiet();
      EXPECT_EQ(played(sounds()).size(), 0u);  // (its cue began with the round)
    }
  }
  EXPECT_EQ(score(), "3/5");
  EXPECT_EQ(count("right"), 1);
  runUntilQuiet();
  EXPECT_EQ(count("right"), 1);
}

// A round leads on however its sounds end: a happy sound or cue cut by listen-again (whose cue
// then leads on) or by the pointer leaving the title, a cue that does not exist or is "", and a
// round without <correct>. A cut sad sound builds the round again; the cue then plays once.
TEST_F(OrderTest, RoundsLeadOnWhenTheirSoundsAreCut) {
  enum class Cut { None, ListenAgainInHappy, TitleLeftInHappy, ListenAgainInCue, TitleLeftInCue };
  struct Case {
    const char* name;
    const char* cue;  // null: no <correct>
    Cut cut;
  };
  const Case cases[] = {
      {"listen-again in the happy sound", "cat.mp3", Cut::ListenAgainInHappy},
      {"title left in the happy sound", "cat.mp3", Cut::TitleLeftInHappy},
      {"listen-again in the cue", "cat.mp3", Cut::ListenAgainInCue},
      {"title left in the cue", "cat.mp3", Cut::TitleLeftInCue},
      {"a cue that does not exist", "nosuch.mp3", Cut::None},
      {"an empty cue", "", Cut::None},
      {"no cue element", nullptr, Cut::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto q = build<OrderWithPicQ>(orderPic({round(c.cue), round(c.cue)}));
    runUntilQuiet();
    EXPECT_EQ(q->listenAgain->visible(), c.cue && *c.cue);
    const bool inCue = c.cut == Cut::ListenAgainInCue || c.cut == Cut::TitleLeftInCue;
    const bool title = c.cut == Cut::TitleLeftInHappy || c.cut == Cut::TitleLeftInCue;
    sounds();
    tapCards({"1", "2", "3"});
    if (title) hover(*q->titleText);  // over the happy sound in the slot it plays nothing
    if (inCue) {
      ASSERT_TRUE(runUntil([&] { return has(played(sounds()), "media/sounds/cat.mp3"); }, 5));
    } else {
      run(0.2);
    }
    if (c.cut == Cut::ListenAgainInHappy || c.cut == Cut::ListenAgainInCue) tap(*q->listenAgain);
    if (title) mouseAway();
    EXPECT_TRUE(runUntil([&] { return q->index == 1; }, 10));
    EXPECT_EQ(score(), "1/1");
    EXPECT_TRUE(set().answersArray.empty());
    // The last round leads on to "right" the same way.
    tapCards({"1", "2", "3"});
    EXPECT_TRUE(runUntil([&] { return count("right") == 1; }, 10));
    dispose();
  }

  // The sad sound cut by listen-again: the round is built again, its cue plays once.
  for (bool byListenAgain : {true, false}) {
    SCOPED_TRACE(byListenAgain ? "sad cut by listen-again" : "sad cut by leaving the title");
    auto q = build<OrderWithPicQ>(orderPic({round("cat.mp3")}));
    runUntilQuiet();
    tapCards({"3", "2", "1"});
    if (!byListenAgain) hover(*q->titleText);
    sounds();
    if (byListenAgain) tap(*q->listenAgain);
    else mouseAway();
    EXPECT_TRUE(set().answersArray.empty());
    EXPECT_TRUE(q->listenAgain->visible());
    EXPECT_EQ(played(sounds()), std::vector<std::string>{"media/sounds/cat.mp3"});
    tapCards({"1", "2", "3"});
    EXPECT_TRUE(runUntil([&] { return count("right") == 1; }, 10));
    EXPECT_EQ(score(), "1/2");
    dispose();
  }
}

// Disposed at any point (the instruction's "react" pending, a card sound, the happy sound, the
// cue after it, the next frame's step after a missing cue, the sad sound, the `correct` sound
// to come): nothing is played or sent any more, and the slide is freed.
TEST_F(OrderTest, DisposalLeavesNothingPending) {
  enum class Until { Nothing, Frame, CuePlays, HappyEnds };
  struct Case {
    const char* name;
    std::string markup;
    std::vector<std::string> taps;
    Until until;
  };
  const Case cases[] = {
      {"react pending", orderPic({round("cat.mp3")}, "inst_look_listen_order.mp3"), {}, Until::Nothing},
      {"card sound", order(kCat), {"1"}, Until::Nothing},
      {"happy sound of order", order(kCat), {"1", "2", "3"}, Until::Frame},
      {"happy sound", orderPic({round("cat.mp3"), round("cat.mp3")}), {"1", "2", "3"}, Until::Frame},
      {"cue after the happy sound", orderPic({round("cat.mp3"), round("cat.mp3")}), {"1", "2", "3"}, Until::CuePlays},
      {"missing cue", orderPic({round("nosuch.mp3"), round("nosuch.mp3")}), {"1", "2", "3"}, Until::HappyEnds},
      {"sad sound", orderPic({round("cat.mp3")}), {"2", "1", "3"}, Until::Frame},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto s = findSlideType(slide(c.markup).element().attribute("type").value())->build(slide(c.markup));
    mount(s);
    if (!c.taps.empty()) {
      frame();
      slideObj = std::dynamic_pointer_cast<ActivityFrame>(s);
      runUntilQuiet();
      sounds();
      tapCards(c.taps);
      if (c.until == Until::Frame) frame();
      if (c.until == Until::CuePlays) {
        ASSERT_TRUE(runUntil([&] { return has(played(sounds()), "media/sounds/cat.mp3"); }, 5));
      }
      slideObj.reset();
    }
    sounds();
    sent.clear();
    std::weak_ptr<SlideObject> weak = s;
    if (c.until == Until::HappyEnds) {
      // Taken away from inside the happy sound's end, after the slide has heard it and has put
      // off the missing cue's step to the next frame.
      auto* q = static_cast<OrderWithPicQ*>(s.get());
      auto happy = q->titleSound;
      happy->whenComplete(host, [&, q, h = happy.get()] {
        EXPECT_NE(q->titleSound.get(), h);  // the slide went on to its cue, which failed
        EXPECT_TRUE(q->titleSound->failed());
        EXPECT_EQ(q->index, 0u);
        s->removeFromParent(true);
      });
      ASSERT_TRUE(runUntil([&] { return weak.expired() || s->isDisposed(); }, 5));
      sounds();
      sent.clear();
    } else {
      s->removeFromParent(true);
    }
    s.reset();
    run(3);
    runUntilQuiet();
    EXPECT_TRUE(played(sounds()).empty());
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(weak.expired());
  }
}
