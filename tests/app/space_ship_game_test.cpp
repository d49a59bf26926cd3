// The space-ship games on the real application: ships, gun and prompt; the shot and its
// timeline; shots that land late; rounds lost at the bottom and settled rounds; the question
// (the pool game's taller one); the pool game's rounds; the player's teardown mid-way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "app/slide_types.h"
#include "app/start_point.h"
#include "engine/engine.h"
#include "objects/games/space/space_ship_game.h"
#include "tests/app/slide_fixture.h"
#include "ui/alert.h"
#include "ui/image_loader.h"

using namespace quorvel;

namespace {

const float W = 1280, H = 800;

std::string attack(const std::string& main, const std::string& sound, const std::string& right,
                   const std::string& a, const std::string& b) {
  return "<attack main=\"" + main + "\" sound=\"" + sound + "\"><op id=\"2\">" + a + "</op><op id=\"1\">" + right +
         "</op><op id=\"3\">" + b + "</op></attack>";
}
const std::string kSlide = "<ch type=\"space\">" + attack("cat.png", "cat.mp3", "cat", "dog", "cow") +
                           attack("أم", "mother.mp3", "mother", "father", "baby") +
                           attack("lion.PNG", "", "lion", "tiger", "bear") + "</ch>";

struct SpaceTest : slidetest::SlideTest {
  std::shared_ptr<SpaceShipGame> game;

  std::shared_ptr<SpaceShipGame> build(const std::string& markup) {
    const std::string type = markup.empty() ? "spaceNew" : "space";
    game = std::dynamic_pointer_cast<SpaceShipGame>(findSlideType(type)->build(slide(markup)));
    EXPECT_TRUE(game);
    mount(game);
    frame();
    return game;
  }
  std::shared_ptr<SpaceShip> ship(const std::string& name) const {
    for (auto& s : game->ships)
      if (s->name() == name) return s;
    ADD_FAILURE() << "no ship " << name;
    return game->ships.front();
  }
  std::string right() const {
    if (auto n = std::dynamic_pointer_cast<SpaceShipGameNew>(game)) return n->pool.target(n->count).word;
    return "1";
  }
  std::shared_ptr<SpaceShip> wrong() const {
    for (auto& s : game->ships)
      if (s->name() != right()) return s;
    return nullptr;
  }
  std::string score() const { return game->bar.scoreTitle->text(); }
  std::shared_ptr<ui::Alert> alert() const { return game->question().alert(); }
  void runTo(double t0, double seconds) {
    while (now < t0 + seconds - 1e-6) frame();
  }
  void fresh() {
    if (game) game->removeFromParent(true);
    engine->stage().removeChildren(true);
    host = std::make_shared<eng::Container>();
    engine->stage().addChild(host);
  }
};

}  // namespace

TEST_F(SpaceTest, ShipsGunAndPrompt) {
  build(kSlide);
  ASSERT_EQ(game->ships.size(), 3u);
  for (size_t i = 0; i < 3; i++) {
    auto& s = *game->ships[i];
    EXPECT_NEAR(s.x(), W * float(2 * i + 1) / 6, 0.01);
    EXPECT_NEAR(s.shipWidth(), H / 2.5f, 0.5);
    EXPECT_NEAR(s.pivotY(), s.shipHeight(), 0.01);  // anchored at its bottom centre
  }
  const float h = game->ships[0]->shipHeight();
  run(1.0);
  EXPECT_NEAR(game->ships[0]->y(), 1.1f * h, 1);
  run(15.0);
  EXPECT_NEAR(game->ships[0]->y(), 1.1f * h + (H - 1.1f * h) / 2, 8);  // halfway down
  EXPECT_NEAR(game->gun->x() + game->gun->gunWidth() / 2, W / 2, 0.5);
  EXPECT_NEAR(game->gun->y() + game->gun->gunHeight(), game->bar.scoreBoard->y(), 0.5);
  EXPECT_EQ(game->bar.scoreTitle->font(), "JF Font");
  // A picture prompt shows in the box, the gun's label is hidden.
  EXPECT_EQ(game->pictureBox->source(), StartPoint::appPath("media/images/cat.png"));
  EXPECT_FALSE(game->gun->title->visible());
  EXPECT_TRUE(game->bar.listenAgain->visible());
  // A text prompt goes on the gun; an upper-case extension is a text too.
  size_t round = 0;
  for (const char* text : {"أم", "lion.PNG"}) {
    tap(*ship("1"));
    round++;
    ASSERT_TRUE(runUntil([&] { return game->count == round && game->state() == GameFrame::State::Running; }, 3));
    EXPECT_TRUE(game->gun->title->visible());
    EXPECT_EQ(game->gun->title->text(), text);
    EXPECT_EQ(game->pictureBox->source(), "");
  }
  EXPECT_FALSE(game->bar.listenAgain->visible());  // no prompt sound
}

// From the tap: the gun under the ship at 0.3 s, the hit at 0.6 s, the next round at 1.6 s.
// A second shot at the hit ship counts nothing; a wrong ship's shot that lands after the next
// round has begun still counts a try.
TEST_F(SpaceTest, ShotsAndTheirTimeline) {
  build(kSlide);
  run(0.5);
  sounds();
  auto target = ship("1");
  const double t0 = now;
  tap(*target);
  tap(*target);
  runTo(t0, 0.32);
  EXPECT_NEAR(game->gun->x() + game->gun->gunWidth() / 2, target->x(), 1);
  EXPECT_EQ(score(), "score: 0/0");
  runTo(t0, 0.65);
  EXPECT_EQ(score(), "score: 1/1");
  EXPECT_TRUE(target->explosion());
  EXPECT_FALSE(target->touchable());
  auto log = played(sounds());
  EXPECT_EQ(std::count(log.begin(), log.end(), "store:bullet"), 2);
  EXPECT_EQ(std::count(log.begin(), log.end(), "store:explosion"), 1);
  runTo(t0, 1.2);
  EXPECT_EQ(score(), "score: 1/1");  // the second shot counted nothing
  auto late = wrong();
  tap(*late);  // lands after the next round has begun
  runTo(t0, 1.7);
  EXPECT_NE(game->ships.front(), target);  // the next round's ships
  EXPECT_EQ(target->explosion()->numParticles(), 0u);
  runTo(t0, 2.0);
  EXPECT_EQ(score(), "score: 1/2");
  EXPECT_EQ(game->count, 1u);
}

// A round with no tap is lost 31 s after its setup; taps in the second after that count
// nothing. After the last round the ships stand still and the question comes a second later.
TEST_F(SpaceTest, RoundsLostAtTheBottomAndTheEnd) {
  build(kSlide);
  const double t0 = now - kFrame;
  runTo(t0, 31.05);
  EXPECT_EQ(score(), "score: 0/1");
  tap(*ship("1"));
  tap(*ship("2"));
  run(0.8);
  EXPECT_EQ(score(), "score: 0/1");
  ASSERT_TRUE(runUntil([&] { return game->count == 1 && game->state() == GameFrame::State::Running; }, 2));
  tap(*ship("1"));
  ASSERT_TRUE(runUntil([&] { return game->count == 2 && game->state() == GameFrame::State::Running; }, 3));
  auto last = ship("1");
  tap(*last);
  ASSERT_TRUE(runUntil([&] { return game->count == 3; }, 2));
  const float y = game->ships[0]->y();
  tap(*wrong());  // the last round is over: nothing counts
  run(0.5);
  EXPECT_EQ(game->ships[0]->y(), y);
  EXPECT_FALSE(alert());
  run(0.6);
  ASSERT_TRUE(alert());
  EXPECT_EQ(score(), "score: 2/3");
  EXPECT_FLOAT_EQ(alert()->messageLabel()->style().size, W / 50);
  tap(*alert()->buttons()[0]);  // "Yes": the attacks again in order
  EXPECT_EQ(score(), "score: 0/0");
  EXPECT_EQ(game->pictureBox->source(), StartPoint::appPath("media/images/cat.png"));
}

TEST_F(SpaceTest, ThePoolGame) {
  auto doc = std::make_shared<pugi::xml_document>();
  ASSERT_TRUE(doc->load_string("<project><unit id=\"unit10\"><lesson id=\"l\"><part id=\"p\"><ch type=\"vocab\">"
                               "<voc image=\"cat.png\" sound=\"cat.mp3\">cat</voc><voc image=\"dog.png\" "
                               "sound=\"dog.mp3\">dog</voc><voc sound=\"cow.mp3\">cow</voc></ch></part></lesson>"
                               "</unit></project>"));
  StartPoint::assets->addXml("quorvel1", doc);
  StartPoint::unitID = "unit10";
  build("");
  auto pool = std::dynamic_pointer_cast<SpaceShipGameNew>(game);
  ASSERT_TRUE(pool);
  EXPECT_EQ(game->rounds, 3u);
  EXPECT_EQ(game->bar.scoreTitle->font(), "Sans Font");
  for (size_t round = 0; round < 3; round++) {
    const auto& t = pool->pool.target(round);
    EXPECT_EQ(game->ships.size(), 3u);
    if (t.image.empty()) {
      EXPECT_EQ(game->pictureBox->source(), "");  // an empty label, an empty box: the sound alone
      EXPECT_EQ(game->gun->title->text(), "");
    } else {
      EXPECT_EQ(game->pictureBox->source(), StartPoint::appPath("media/images/" + t.image));
    }
    tap(*ship(t.word));
    ASSERT_TRUE(runUntil([&] { return game->count == round + 1; }, 2));
    runUntil([&] { return game->state() == GameFrame::State::Running || alert(); }, 3);
  }
  ASSERT_TRUE(alert());
  EXPECT_NEAR(alert()->boxRect().h, H / 2.5f, 0.5);
  EXPECT_FLOAT_EQ(alert()->messageLabel()->style().size, H / 16);
  const auto& yes = alert()->buttons()[0];
  const auto& no = alert()->buttons()[1];
  EXPECT_NEAR(no->x() - (yes->x() + yes->width()), 0.05f * H, 0.5);
  EXPECT_EQ(score(), "score: 3/3");
}

// Stopped by the player (its row) during a shot, a descent and the question: nothing runs.
TEST_F(SpaceTest, TeardownInTheMiddleLeavesNothingRunning) {
  enum class At { Shot, Descent, Question };
  for (const char* type : {"space", "spaceNew"})
    for (At at : {At::Shot, At::Descent, At::Question}) {
      SCOPED_TRACE(testing::Message() << type << " " << int(at));
      if (std::string(type) == "spaceNew") {
        auto doc = std::make_shared<pugi::xml_document>();
        ASSERT_TRUE(doc->load_string("<project><unit id=\"unit10\"><lesson id=\"l\"><part id=\"p\"><ch type=\"vocab\">"
                                     "<voc>cat</voc><voc>dog</voc><voc>cow</voc></ch></part></lesson></unit></project>"));
        StartPoint::assets->addXml("quorvel1", doc);
        StartPoint::unitID = "unit10";
      }
      build(std::string(type) == "space" ? kSlide : "");
      switch (at) {
        case At::Shot:
          tap(*ship(right()));
          tap(*wrong());
          run(0.4);
          break;
        case At::Descent: run(20); break;
        case At::Question:
          while (!alert()) {
            tap(*ship(right()));
            runUntil([&] { return game->state() == GameFrame::State::Running || alert(); }, 3);
          }
          break;
      }
      const std::string before = score();
      const size_t count = game->count;
      auto ships = game->ships;
      std::vector<float> ys;
      for (auto& s : ships) ys.push_back(s->y());
      sounds();
      const SlideType& row = *findSlideType(type);
      tearDownGame(row, *game);
      eng::SoundSystem::current().stopAll();
      EXPECT_EQ(game->state(), GameFrame::State::Stopped);
      if (!row.teardown.dispose) game->removeFromParent(true);  // the content area goes next
      EXPECT_EQ(ui::Alert::openCount(), 0);
      engine->tickTimers(60);
      for (double t = 0; t < 60; t += kFrame) engine->tickFrame(kFrame);
      run(1);
      EXPECT_TRUE(played(sounds()).empty());
      EXPECT_EQ(score(), before);
      EXPECT_EQ(game->count, count);
      EXPECT_EQ(game->ships, ships);
      for (size_t i = 0; i < ships.size(); i++) EXPECT_EQ(ships[i]->y(), ys[i]);
      fresh();
    }
}
