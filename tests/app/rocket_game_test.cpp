// The rocket games on the real application: the layout of a round, right and wrong rockets,
// the flight and its exhaust, rounds lost on time, the question and "Yes"/"No", rounds with
// other than three options, the pool game's rounds, and the player's teardown in every state.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "app/slide_types.h"
#include "app/start_point.h"
#include "engine/engine.h"
#include "objects/games/rocket/rocket_game.h"
#include "tests/app/slide_fixture.h"
#include "ui/alert.h"

using namespace quorvel;

namespace {

std::string launch(const std::string& main, const std::string& sound, const std::vector<std::pair<std::string, std::string>>& ops) {
  std::string s = "<launch main=\"" + main + "\" sound=\"" + sound + "\">";
  for (auto& [id, text] : ops) s += "<op id=\"" + id + "\">" + text + "</op>";
  return s + "</launch>";
}
// Three rounds: find mother, father, baby.
const std::string kSlide = "<ch type=\"rocket\">" +
                           launch("find mother", "mother.mp3", {{"1", "mother"}, {"2", "father"}, {"3", "baby"}}) +
                           launch("find father", "father.mp3", {{"2", "sister"}, {"1", "father"}, {"3", "baby"}}) +
                           launch("find baby", "baby.mp3", {{"3", "grandma"}, {"2", "mother"}, {"1", "baby"}}) + "</ch>";

std::string vocabUnit(const std::string& id, const std::vector<std::string>& words) {
  std::string s = "<unit id=\"" + id + "\"><lesson id=\"lesson 1\"><part id=\"A\"><ch type=\"vocab\">";
  for (auto& w : words) s += "<voc ar=\"x\" image=\"" + w + ".png\" sound=\"" + w + ".mp3\">" + w + "</voc>";
  return s + "</ch></part></lesson></unit>";
}

struct RocketTest : slidetest::SlideTest {
  std::shared_ptr<RocketGame> game;

  std::shared_ptr<RocketGame> build(const std::string& markup) {
    const std::string type = markup.empty() ? "rocketNew" : SlideValue::fromText(markup).attr("type");
    game = std::dynamic_pointer_cast<RocketGame>(findSlideType(type)->build(slide(markup)));
    EXPECT_TRUE(game) << type;
    mount(game);
    frame();
    return game;
  }
  void usePool(const std::string& units, const std::string& unitId = "unit10") {
    auto doc = std::make_shared<pugi::xml_document>();
    ASSERT_TRUE(doc->load_string(("<project>" + units + "</project>").c_str()));
    StartPoint::assets->addXml("quorvel1", doc);
    StartPoint::unitID = unitId;
  }
  std::shared_ptr<Rocket> rocket(const std::string& name) const {
    for (auto& r : game->rockets)
      if (r->name() == name) return r;
    ADD_FAILURE() << "no rocket " << name;
    return game->rockets.front();
  }
  std::shared_ptr<Rocket> wrongRocket(size_t k = 0) const {
    for (auto& r : game->rockets)
      if (r->name() != rightName() && k-- == 0) return r;
    return nullptr;
  }
  std::string rightName() const {
    if (auto n = std::dynamic_pointer_cast<RocketGameNew>(game)) return n->pool.target(n->count).word;
    return "1";
  }
  std::vector<std::string> labels() const {
    std::vector<std::string> out;
    for (auto& r : game->rockets) out.push_back(r->label());
    return out;
  }
  std::string score() const { return game->bar.scoreTitle->text(); }
  std::string time() const { return game->bar.timeTitle->text(); }
  // A finger down on the rocket, and up again a frame later.
  void tapRocket(const std::shared_ptr<Rocket>& r) { tap(*r); }
  void timersOnly(double seconds) { engine->tickTimers(seconds); }
  void framesOnly(double seconds) {
    for (double t = 0; t < seconds; t += kFrame) engine->tickFrame(kFrame);
  }
  std::shared_ptr<ui::Alert> alert() const { return game->question().alert(); }
};

}  // namespace

// A round as the child sees it: the background, the bar with the score, the prompt, the time
// and listen-again, and three rockets side by side carrying the round's options.
TEST_F(RocketTest, RoundLayout) {
  build(kSlide);
  const float W = 1280, H = 800, bgW = W - W / 14, bgH = H - H / 6;
  slidetest::expectRect(game->background->bounds(nullptr), 0, 0, bgW, bgH);
  slidetest::expectRect(game->bar.scoreBoard->bounds(nullptr), 0, bgH - bgH / 10, bgW, bgH / 10);
  EXPECT_EQ(game->bar.scoreBoard->color(), 0x282828u);
  struct Font {
    eng::Text* text;
    float size;
  };
  for (auto f : {Font{game->bar.scoreTitle.get(), std::ceil(W / 25)}, Font{game->bar.sumTitle.get(), std::ceil(W / 20)},
                 Font{game->bar.timeTitle.get(), std::ceil(W / 28)}}) {
    EXPECT_EQ(f.text->font(), "ARIALBLACK Font");
    EXPECT_EQ(f.text->size(), f.size);
    EXPECT_TRUE(f.text->italic());
    EXPECT_EQ(f.text->color(), 0xFFFFFFu);
  }
  EXPECT_EQ(score(), "score: 0/0");
  EXPECT_EQ(time(), "00:10");
  EXPECT_EQ(game->bar.sumTitle->text(), "find mother");
  EXPECT_NEAR(game->bar.scoreTitle->x(), 2 * bgW / 3, 0.5);
  EXPECT_TRUE(game->bar.listenAgain->visible());
  EXPECT_NEAR(game->bar.listenAgain->height(), bgH / 10, 0.5);
  EXPECT_NEAR(game->bar.listenAgain->x() + game->bar.listenAgain->width() / 2, bgW / 2, 0.5);
  EXPECT_EQ(played(sounds()), (std::vector<std::string>{"media/sounds/mother.mp3"}));
  ASSERT_EQ(game->rockets.size(), 3u);
  auto l = labels();
  EXPECT_EQ(std::set<std::string>(l.begin(), l.end()), (std::set<std::string>{"mother", "father", "baby"}));
  for (size_t i = 0; i < 3; i++) {
    auto& r = *game->rockets[i];
    EXPECT_NEAR(r.rocketWidth(), W / 6, 0.5);
    EXPECT_NEAR(r.x() + r.rocketWidth() / 2, bgW * float(i + 1) / 4, 0.5);
    EXPECT_NEAR(r.y(), 0.4f * bgH, 0.5);
    auto label = std::static_pointer_cast<eng::Text>(slidetest::findNamed(game->rockets[i], "label"));
    EXPECT_EQ(label->size(), std::ceil(W / 48));
    EXPECT_EQ(label->font(), "Sans Font");
    EXPECT_NEAR(label->y(), 0.7f * r.rocketHeight(), 0.5);
  }
  // The pool game: other fonts, no prompt text.
  usePool(vocabUnit("unit10", {"cat", "dog", "cow"}));
  game->removeFromParent(true);
  build("");
  EXPECT_FALSE(game->bar.sumTitle);
  EXPECT_EQ(game->bar.scoreTitle->font(), "Sans Font");
  EXPECT_EQ(game->bar.scoreTitle->size(), std::ceil(W / 36));
  EXPECT_EQ(game->bar.timeTitle->size(), std::ceil(W / 36));
}

// A right tap: the clock stops, the score counts, the exhaust and "rocketLaunch" start; lift-off
// after a second, off the screen two seconds later with the exhaust cleared; the next round half
// a second after that. Wrong taps count and shake, also on the other rockets during the flight;
// the flying rocket takes no more taps.
TEST_F(RocketTest, RightRocketFliesWrongOnesShake) {
  build(kSlide);
  sounds();
  auto wrong = wrongRocket();
  const float home = wrong->y();
  tapRocket(wrong);
  EXPECT_EQ(score(), "score: 0/1");
  run(0.42);  // half a second after the tap: at the top of the shake
  EXPECT_NEAR(wrong->y(), home - wrong->height() / 6, 2);
  tapRocket(wrong);  // a second wrong tap shakes it again, from where it rests
  EXPECT_EQ(score(), "score: 0/2");
  run(1.2);
  EXPECT_NEAR(wrong->y(), home, 0.01);
  EXPECT_EQ(time(), "00:09");

  auto right = rocket("1");
  const float pad = right->y();
  tapRocket(right);
  EXPECT_EQ(score(), "score: 1/3");
  EXPECT_EQ(game->count, 1u);
  ASSERT_TRUE(right->exhaust());
  EXPECT_TRUE(right->exhaust()->emitting());
  EXPECT_EQ(played(sounds()), (std::vector<std::string>{"store:rocketLaunch"}));
  EXPECT_EQ(game->state(), GameFrame::State::Won);
  run(0.8);
  EXPECT_EQ(right->y(), pad);  // still on the pad
  EXPECT_GT(right->exhaust()->numParticles(), 0u);
  // During the flight: the flying rocket takes no taps, the others count as wrong.
  tapRocket(right);
  EXPECT_EQ(score(), "score: 1/3");
  run(0.5);
  EXPECT_LT(right->y(), pad);
  tapRocket(wrongRocket(1));
  EXPECT_EQ(score(), "score: 1/4");
  EXPECT_EQ(time(), "00:09");  // the clock stands
  runUntil([&] { return right->y() <= -2 * right->rocketHeight(); }, 3);
  EXPECT_FALSE(right->exhaust()->emitting());
  EXPECT_EQ(right->exhaust()->numParticles(), 0u);
  EXPECT_EQ(game->bar.sumTitle->text(), "find mother");
  run(0.55);
  EXPECT_EQ(game->bar.sumTitle->text(), "find father");
  EXPECT_EQ(time(), "00:10");
  EXPECT_EQ(played(sounds()), (std::vector<std::string>{"media/sounds/father.mp3"}));
  EXPECT_FALSE(right->parent());  // the last round's rockets are gone
  EXPECT_EQ(game->rockets.size(), 3u);
}

// The timeline of a won round, from the tap: lift-off at 1 s, off the screen and the end check
// at 3 s, the next round at 3.5 s. A right tap at 9.9 s wins; no time-up follows.
TEST_F(RocketTest, WonRoundTimelineAndLastMomentWin) {
  build(kSlide);
  run(9.9 - 2 * kFrame);
  EXPECT_EQ(time(), "00:01");
  auto right = rocket("1");
  const float pad = right->y();
  fingerDown(*right);
  const double t0 = now;
  EXPECT_EQ(score(), "score: 1/1");
  double liftOff = -1, offScreen = -1;
  runUntil([&] {
    if (liftOff < 0 && right->y() < pad) liftOff = now - t0;
    if (offScreen < 0 && game->bar.sumTitle->text() == "find father") offScreen = now - t0;
    return offScreen >= 0;
  }, 5);
  fingerUp(*right);
  EXPECT_NEAR(liftOff, 1.0, 0.05);
  EXPECT_NEAR(offScreen, 3.5, 0.05);
  EXPECT_EQ(score(), "score: 1/1");
  EXPECT_EQ(game->count, 1u);
}

// A round lost on time: "00:00", one try more, the next round after half a second; taps in
// that half second are not judged, so no round is skipped; after the last round the question.
TEST_F(RocketTest, RoundLostOnTime) {
  build(kSlide);
  run(10.02);
  EXPECT_EQ(time(), "00:00");
  EXPECT_EQ(score(), "score: 0/1");
  EXPECT_EQ(game->count, 1u);
  tapRocket(rocket("1"));
  tapRocket(wrongRocket());
  EXPECT_EQ(score(), "score: 0/1");
  EXPECT_EQ(game->count, 1u);
  run(0.45);
  EXPECT_EQ(game->bar.sumTitle->text(), "find father");
  EXPECT_EQ(time(), "00:10");
  run(10);
  run(10.5);
  EXPECT_EQ(game->count, 3u);
  EXPECT_EQ(score(), "score: 0/3");
  ASSERT_TRUE(alert());
  EXPECT_EQ(ui::Alert::openCount(), 1);
}

// "Yes" plays the launch rounds again from the first, at "score: 0/0", the options shuffled
// afresh; "No" leaves the game as it stands, and its rockets take no taps.
TEST_F(RocketTest, PlayAgainYesAndNo) {
  build(kSlide);
  std::vector<std::vector<std::string>> orders;
  for (int game_ = 0; game_ < 4; game_++) {
    orders.push_back(labels());
    for (int round = 0; round < 3; round++) {
      tapRocket(rocket("1"));
      runUntil([&] { return game->state() != GameFrame::State::Won && game->state() != GameFrame::State::Pause; }, 5);
    }
    ASSERT_TRUE(alert());
    EXPECT_EQ(alert()->messageLabel()->text(), "Do you want to play again?");
    EXPECT_EQ(alert()->messageLabel()->style().font, "JF Font");
    EXPECT_FLOAT_EQ(alert()->messageLabel()->style().size, 1280.f / 50);
    EXPECT_EQ(score(), "score: 3/3");
    tap(*alert()->buttons()[0]);  // "Yes"
    EXPECT_EQ(score(), "score: 0/0");
    EXPECT_EQ(game->bar.sumTitle->text(), "find mother");
    EXPECT_EQ(time(), "00:10");
  }
  // The first round's options came in more than one order over the games.
  EXPECT_GT(std::set<std::vector<std::string>>(orders.begin(), orders.end()).size(), 1u);
  for (int round = 0; round < 3; round++) {
    tapRocket(round == 1 ? wrongRocket() : rocket("1"));
    if (round == 1) tapRocket(rocket("1"));
    runUntil([&] { return game->state() != GameFrame::State::Won && game->state() != GameFrame::State::Pause; }, 5);
  }
  tap(*alert()->buttons()[1]);  // "No"
  EXPECT_EQ(ui::Alert::openCount(), 0);
  EXPECT_EQ(game->state(), GameFrame::State::Idle);
  for (auto& r : std::vector<std::shared_ptr<Rocket>>(game->rockets))
    if (r->touchable()) tapRocket(r);
  run(20);
  EXPECT_EQ(score(), "score: 3/4");
  EXPECT_EQ(time(), "00:10");
  EXPECT_EQ(ui::Alert::openCount(), 0);
}

// Rounds with other than three options: with more, the right one is always among the three;
// with fewer, the rockets there are; none at all: the round can only run out.
TEST_F(RocketTest, RoundsWithOtherThanThreeOptions) {
  const std::string slide = "<ch type=\"rocket\">" +
                            launch("five", "", {{"2", "a"}, {"3", "b"}, {"1", "right"}, {"4", "c"}, {"5", "d"}}) +
                            launch("two", "", {{"2", "a"}, {"1", "right"}}) + launch("none", "", {}) + "</ch>";
  std::set<std::string> shown;
  for (int k = 0; k < 12; k++) {
    build(slide);
    ASSERT_EQ(game->rockets.size(), 3u);
    EXPECT_EQ(std::count_if(game->options.begin(), game->options.end(), [](auto& o) { return o.id == "1"; }), 1) << k;
    for (auto& l : labels()) shown.insert(l);
    EXPECT_FALSE(game->bar.listenAgain->visible());
    tapRocket(rocket("1"));
    runUntil([&] { return game->count == 1 && game->state() == GameFrame::State::Running; }, 5);
    ASSERT_EQ(game->rockets.size(), 2u);
    EXPECT_NEAR(game->rockets[0]->x() + game->rockets[0]->rocketWidth() / 2, (1280 - 1280.f / 14) / 3, 0.5);
    tapRocket(rocket("1"));
    runUntil([&] { return game->count == 2 && game->state() == GameFrame::State::Running; }, 5);
    EXPECT_TRUE(game->rockets.empty());
    run(10.1);
    EXPECT_EQ(score(), "score: 2/3");
    ASSERT_TRUE(alert());
    game->removeFromParent(true);
  }
  EXPECT_EQ(shown, (std::set<std::string>{"a", "b", "c", "d", "right"}));
}

// The pool game: one round per pool entry up to 25, the rockets named by their words, the
// target's sound as the prompt; a rocket with the next round's word is wrong during the
// flight; "Yes" keeps the pool's order with fresh distractors.
TEST_F(RocketTest, PoolGameRounds) {
  std::vector<std::string> words;
  for (int i = 0; i < 30; i++) words.push_back("w" + std::to_string(i));
  usePool(vocabUnit("unit10", words));
  build("");
  auto& g = static_cast<RocketGameNew&>(*game);
  EXPECT_EQ(g.rounds, 25u);
  std::vector<std::string> targets;
  std::vector<std::vector<std::string>> firstOptions;
  for (size_t r = 0; r < 25; r++) {
    SCOPED_TRACE(r);
    const std::string target = g.pool.target(r).word;
    targets.push_back(target);
    if (r == 0) firstOptions.push_back(labels());
    auto s = sounds();
    ASSERT_FALSE(s.empty());
    EXPECT_EQ(s.back(), "play-failed media/sounds/" + target + ".mp3");  // a word of our own, without a sound file
    ASSERT_EQ(game->rockets.size(), 3u);
    EXPECT_EQ(std::count_if(game->rockets.begin(), game->rockets.end(), [&](auto& k) { return k->name() == target; }), 1);
    for (auto& k : game->rockets) EXPECT_EQ(k->name(), k->label());
    auto other = wrongRocket();
    tapRocket(rocket(target));
    tapRocket(other);  // wrong during the flight
    EXPECT_EQ(game->tries, int(2 * r + 2));
    runUntil([&] { return game->state() != GameFrame::State::Won && game->state() != GameFrame::State::Pause; }, 5);
  }
  ASSERT_TRUE(alert());
  EXPECT_FLOAT_EQ(alert()->messageLabel()->style().size, 1280.f / 26);
  tap(*alert()->buttons()[0]);
  EXPECT_EQ(score(), "score: 0/0");
  for (size_t r = 0; r < 25; r++) {
    EXPECT_EQ(g.pool.target(r).word, targets[r]);
  }
  EXPECT_EQ(sounds().back(), "play-failed media/sounds/" + targets[0] + ".mp3");

  // Three words: the rocket with the next round's word is on show in every round, and a tap
  // on it during the flight is wrong.
  game->removeFromParent(true);
  usePool(vocabUnit("unit10", {"cat", "dog", "cow"}));
  build("");
  auto& three = static_cast<RocketGameNew&>(*game);
  for (size_t r = 0; r + 1 < 3; r++) {
    auto next = rocket(three.pool.target(r + 1).word);
    tapRocket(rocket(three.pool.target(r).word));
    tapRocket(next);
    EXPECT_EQ(score(), "score: " + std::to_string(r + 1) + "/" + std::to_string(2 * r + 2));
    EXPECT_EQ(game->count, r + 1);
    runUntil([&] { return game->state() == GameFrame::State::Running; }, 5);
  }
}

// Small pools: none builds no round and asks nothing; two words give two rockets.
TEST_F(RocketTest, SmallPools) {
  usePool(vocabUnit("unit10", {}));
  build("");
  EXPECT_EQ(game->rounds, 0u);
  EXPECT_TRUE(game->rockets.empty());
  run(15);
  EXPECT_FALSE(alert());
  EXPECT_TRUE(played(sounds()).empty());
  EXPECT_EQ(time(), "00:10");
  game->removeFromParent(true);
  usePool(vocabUnit("unit10", {"cat", "dog"}));
  build("");
  EXPECT_EQ(game->rounds, 2u);
  EXPECT_EQ(game->rockets.size(), 2u);
  tapRocket(rocket(rightName()));
  runUntil([&] { return game->count == 1 && game->state() == GameFrame::State::Running; }, 5);
  EXPECT_EQ(game->rockets.size(), 2u);
}

// The player's teardown of the type table, in every state of a game: nothing it had under way
// acts afterwards, with both clocks run far on: no round, no sound, no question, no score.
TEST_F(RocketTest, TeardownInEveryStateLeavesNothingRunning) {
  enum class At { Running, Flight, Pause, Question, Idle };
  usePool(vocabUnit("unit10", {"cat", "dog", "cow", "hen"}));
  for (const char* type : {"rocket", "rocketNew"})
    for (At at : {At::Running, At::Flight, At::Pause, At::Question, At::Idle})
      for (bool dispose : {true, false}) {
        SCOPED_TRACE(testing::Message() << type << " state " << int(at) << (dispose ? " disposed" : " kept"));
        build(std::string(type) == "rocket" ? kSlide : "");
        switch (at) {
          case At::Running: run(2); break;
          case At::Flight:
            tapRocket(rocket(rightName()));
            tapRocket(wrongRocket());
            run(1.5);
            break;
          case At::Pause: run(10.2); break;
          case At::Question:
          case At::Idle:
            while (!alert()) {
              tapRocket(rocket(rightName()));
              runUntil([&] { return game->state() != GameFrame::State::Won && game->state() != GameFrame::State::Pause; }, 5);
            }
            if (at == At::Idle) tap(*alert()->buttons()[1]);
            break;
        }
        const auto rockets = game->rockets;
        const std::string before = score();
        const size_t count = game->count;
        sounds();
        const SlideType& row = *findSlideType(type);
        tearDownGame(row, *game);
        eng::SoundSystem::current().stopAll();
        if (dispose && !row.teardown.dispose) game->removeFromParent(true);
        EXPECT_EQ(game->state(), GameFrame::State::Stopped);
        EXPECT_EQ(ui::Alert::openCount(), 0);
        for (auto& r : rockets)
          if (r->parent() && r->touchable()) tapRocket(r);
        if (game->parent()) tap(*game->bar.listenAgain);
        timersOnly(60);
        framesOnly(60);
        run(1);
        EXPECT_TRUE(played(sounds()).empty());
        EXPECT_EQ(ui::Alert::openCount(), 0);
        EXPECT_EQ(game->rockets, rockets);
        EXPECT_EQ(score(), before);
        EXPECT_EQ(game->count, count);
        for (auto& r : rockets) {
          if (r->exhaust()) {
            EXPECT_EQ(r->exhaust()->numParticles(), 0u);
          }
        }
        game->removeFromParent(true);
        engine->stage().removeChildren(true);
        host = std::make_shared<eng::Container>();
        engine->stage().addChild(host);
      }
}
