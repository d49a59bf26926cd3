// The hidden-picture puzzle on the real application: the layout, the mask vanishing over 10 s
// and the heart counting down, right and wrong taps and their sounds, a slide without options,
// and disposal while the reveal and the beat are running.
#include <gtest/gtest.h>

#include "app/slide_types.h"
#include "engine/text.h"
#include "objects/games/puzzle/puzzle_show.h"
#include "tests/app/slide_fixture.h"
#include "ui/image_loader.h"
#include "ui/layout_group.h"

using namespace quorvel;

namespace {

const float W = 1280, H = 800;
const std::string kPuzzle =
    "<ch type=\"puzzle\" main=\"cat.png\"><img id=\"1\">cat.png</img><img id=\"0\">dog.png</img>"
    "<img id=\"1\">fish.png</img></ch>";

struct PuzzleTest : slidetest::SlideTest {
  std::shared_ptr<PuzzleShow> game;
  double t0 = 0;

  void build(const std::string& markup) {
    game = std::dynamic_pointer_cast<PuzzleShow>(findSlideType("puzzle")->build(slide(markup)));
    ASSERT_TRUE(game);
    t0 = now;
    mount(game);
    frame();
    sounds();
  }
  ui::ImageLoader& option(const std::string& picture) {
    for (size_t i = 0; i < game->options.size(); i++)
      if (game->options[i].picture == picture) return *game->optionPictures[i];
    ADD_FAILURE() << "no option " << picture;
    return *game->optionPictures.front();
  }
  void runTo(double s) {
    while (now < t0 + s - 1e-6) frame();
  }
  std::string number() const { return game->heart->number->text(); }
};

}  // namespace

TEST_F(PuzzleTest, LayoutAndTheRevealWithoutATap) {
  build(kPuzzle);
  ASSERT_EQ(game->mask->pieces.size(), 42u);
  EXPECT_EQ(game->mask->shown(), 42);
  const eng::Rect m = game->mask->bounds(game.get());
  EXPECT_NEAR(m.x, W / 8, 0.5);
  EXPECT_NEAR(m.y, H / 4 - H / 20, 0.5);
  EXPECT_LE(m.w, W * 3 / 4 + 0.5f);
  // seven to a row, six rows
  EXPECT_NEAR(game->mask->pieces[7]->y() - game->mask->pieces[0]->y(), H / 5 - W / 48, 0.5);
  EXPECT_NEAR(game->mask->pieces[6]->y(), game->mask->pieces[0]->y(), 0.01);
  EXPECT_NE(game->mask->pieces[0]->filter(), nullptr);
  slidetest::expectRect(game->picture->bounds(game.get()), W / 8, H / 4, W * 3 / 4, H * 3 / 4);
  const eng::Rect hb = game->heart->bounds(game.get());
  EXPECT_NEAR(hb.h, W / 15, W / 15 * 0.05);  // a frame into its first beat
  EXPECT_NEAR(hb.x + hb.w / 2, W / 8 * 7.3f, 0.5);
  EXPECT_NEAR(hb.y + hb.h / 2, H / 10, 0.5);
  EXPECT_EQ(number(), "10");
  EXPECT_FALSE(game->happy->visible());
  EXPECT_FALSE(game->sad->visible());
  ASSERT_EQ(game->optionPictures.size(), 3u);
  EXPECT_NEAR(game->optionPictures[0]->bounds(game.get()).h, H / 8, 0.5);
  EXPECT_NEAR(game->row->bounds(game.get()).y, H / 20, 0.5);

  runTo(4.05);
  EXPECT_EQ(number(), "6");
  EXPECT_NEAR(game->mask->shown(), 42 - int(4.05 * 42 / 10), 1);
  runTo(10.05);
  EXPECT_EQ(game->mask->shown(), 0);
  EXPECT_EQ(number(), "0");
  EXPECT_TRUE(game->heart->beating());
  runTo(13.2);  // each run of the beat may take a frame more
  EXPECT_FALSE(game->heart->beating());
  EXPECT_NEAR(game->heart->heart->scaleX(), game->heart->startScale, 1e-4);
  EXPECT_EQ(number(), "0");
  EXPECT_TRUE(played(sounds()).empty());
}

// A right tap at 4 s uncovers everything and stops the heart; a wrong tap after it shows the
// sad face over the uncovered picture and cuts the happy sound. Two right options both count.
TEST_F(PuzzleTest, RightAndWrongTaps) {
  build(kPuzzle);
  tap(option("dog.png"));
  EXPECT_TRUE(game->sad->visible());
  EXPECT_EQ(played(sounds()), std::vector<std::string>{"store:sadSound"});
  runTo(4.0);
  const std::string shownNumber = number();
  tap(option("fish.png"));
  EXPECT_TRUE(game->happy->visible());
  EXPECT_FALSE(game->sad->visible());
  EXPECT_EQ(game->mask->shown(), 0);
  EXPECT_FALSE(game->heart->beating());
  EXPECT_NEAR(game->heart->heart->scaleX(), game->heart->startScale, 1e-4);
  auto log = sounds();
  EXPECT_EQ(played(log), std::vector<std::string>{"store:happySound"});
  runTo(7);
  EXPECT_EQ(number(), shownNumber);
  tap(option("cat.png"));
  tap(option("dog.png"));
  EXPECT_TRUE(game->sad->visible());
  EXPECT_EQ(game->mask->shown(), 0);
  EXPECT_EQ(playingCount(), 1);
}

TEST_F(PuzzleTest, NoOptions) {
  build("<ch type=\"puzzle\" main=\"cat.png\"/>");
  EXPECT_TRUE(game->optionPictures.empty());
  runTo(10.1);
  EXPECT_EQ(game->mask->shown(), 0);
}

TEST_F(PuzzleTest, DisposedMidReveal) {
  build(kPuzzle);
  runTo(3);
  tap(option("dog.png"));
  sounds();
  game->removeFromParent(true);
  game.reset();
  run(12);
  EXPECT_TRUE(played(sounds()).empty());
}
