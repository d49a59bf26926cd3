// The shared pieces of the activities: the random order, the frame rows against the type
// table, the frame's fixed layout, the score box and the option cards.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numeric>

#include "app/slide_types.h"
#include "engine/filter.h"
#include "objects/activities/frame/activity_frame.h"
#include "objects/activities/frame/draw_shuffle.h"
#include "objects/activities/mcq/mcq.h"
#include "objects/activities/frame/op_text.h"
#include "objects/activities/frame/score_frame.h"
#include "tests/app/slide_fixture.h"

using namespace quorvel;

namespace {

eng::Engine::Options logicOnly(uint32_t seed) {
  eng::Engine::Options o;
  o.withGraphics = false;
  o.virtualTime = true;
  o.virtualAudio = true;
  o.seed = seed;
  return o;
}

std::vector<int> iota(int n) {
  std::vector<int> v(size_t(n), 0);
  std::iota(v.begin(), v.end(), 0);
  return v;
}

}  // namespace

TEST(DrawShuffle, EmptyOneAndWholeLists) {
  eng::Engine e(logicOnly(3));
  std::vector<int> none;
  EXPECT_TRUE(drawShuffle(none).empty());
  std::vector<std::string> one{"a"};
  EXPECT_EQ(drawShuffle(one), std::vector<std::string>{"a"});
  EXPECT_TRUE(one.empty());
  auto src = iota(20);
  auto out = drawShuffle(src);
  EXPECT_TRUE(src.empty());
  auto sorted = out;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted, iota(20));
  EXPECT_NE(out, iota(20));
}

TEST(DrawShuffle, PartialDrawLeavesTheRestInOrder) {
  eng::Engine e(logicOnly(5));
  auto src = iota(10);
  auto picked = drawShuffle(src, 3);
  ASSERT_EQ(picked.size(), 3u);
  EXPECT_EQ(src.size(), 7u);
  EXPECT_TRUE(std::is_sorted(src.begin(), src.end()));
  for (int p : picked) EXPECT_EQ(std::count(src.begin(), src.end(), p), 0);
  // More draws than elements: as many as there are.
  auto few = iota(2);
  EXPECT_EQ(drawShuffle(few, 3).size(), 2u);
  EXPECT_TRUE(few.empty());
}

TEST(DrawShuffle, SeededRunsRepeatAndEveryOrderIsLikely) {
  std::vector<int> first;
  {
    eng::Engine e(logicOnly(42));
    auto s = iota(8);
    first = drawShuffle(s);
  }
  {
    eng::Engine e(logicOnly(42));
    auto s = iota(8);
    EXPECT_EQ(drawShuffle(s), first);
  }
  eng::Engine e(logicOnly(9));
  std::map<std::vector<int>, int> seen;
  for (int i = 0; i < 6000; i++) {
    auto s = iota(3);
    seen[drawShuffle(s)]++;
  }
  ASSERT_EQ(seen.size(), 6u);
  for (auto& [order, n] : seen) EXPECT_NEAR(n, 1000, 150);
  // A draw of exactly 1 (which the random source may give) still picks the last element.
  EXPECT_EQ(drawIndex(1.0, 3), 2u);
  EXPECT_EQ(drawIndex(0.0, 3), 0u);
}

using WidgetTest = slidetest::SlideTest;

// The title row, faces, listen-again and score box of the multiple-choice row.
TEST_F(WidgetTest, FrameLayoutOfTheMcqRow) {
  const float W = 1280, H = 800;
  auto mcq = mount(std::make_shared<MCQ>(
      slide("<ch type=\"mcq\" title=\"Choose.\"><point><img>mother</img><img id=\"2\">m</img><img>f</img></point></ch>")));
  frame();
  EXPECT_EQ(mcq->childAt(0), mcq->bg);
  EXPECT_FALSE(mcq->bg->visible());
  slidetest::expectRect(mcq->bounds(nullptr), 0, 0, W, H);
  EXPECT_EQ(mcq->titleText->size(), std::ceil(H / 22));
  EXPECT_EQ(mcq->titleText->font(), "Sans Font");
  EXPECT_TRUE(mcq->titleText->italic());
  EXPECT_NEAR(mcq->titleContainer->x(), W / 80, 0.01);
  EXPECT_NEAR(mcq->titleContainer->y(), H / 80, 0.01);
  // Hidden faces keep their places: the sad face one place right of the happy one.
  EXPECT_FALSE(mcq->happy->visible());
  EXPECT_FALSE(mcq->sad->visible());
  EXPECT_NEAR(mcq->happy->width(), W / 18, 0.01);
  EXPECT_NEAR(mcq->happy->x(), 2 * W / 3 + W / 20, 0.5);
  EXPECT_NEAR(mcq->sad->x() - mcq->happy->x(), W / 18 + W / 20, 0.5);
  slidetest::expectRect(mcq->listenAgain->bounds(nullptr), W / 40, H / 6, mcq->listenAgain->width(), H / 8);
  EXPECT_FALSE(mcq->listenAgain->visible());
  slidetest::expectRect(mcq->scoreFrame->bounds(nullptr), 4 * W / 5, H / 6 - 0.06f * H, 0.16f * W, 0.08f * H + 10);
  slidetest::expectRect(mcq->scoreTitle->bounds(nullptr), 4 * W / 5, H / 6 - 0.06f * H, 0.16f * W, 0.08f * H + 10);
  EXPECT_EQ(mcq->scoreTitle->text(), "0/0");
  EXPECT_FLOAT_EQ(mcq->scoreTitle->size(), W / 28);
  EXPECT_EQ(mcq->scoreTitle->color(), 0x282828u);
}

TEST_F(WidgetTest, ScoreFrameHasNoSizeOffTheStage) {
  auto box = std::make_shared<ScoreFrame>();
  EXPECT_EQ(box->width(), 0);
  host->addChild(box);
  slidetest::expectRect(box->bounds(nullptr), 0, 0, 0.16f * 1280, 0.08f * 800 + 10);
  // Hollow: four bars, the bottom one below the sides.
  ASSERT_EQ(box->numChildren(), 4u);
  slidetest::expectRect(box->childAt(3)->bounds(box.get()), 0, 5 + 0.08f * 800, 0.16f * 1280, 5);
}

TEST_F(WidgetTest, OptionCards) {
  // No texture: an outlined white box; the text wraps inside 0.92 w and may run past the card.
  auto box = std::make_shared<OpText>("", "a long text that wraps over several lines of this narrow card", 200, 40);
  host->addChild(box);
  auto* fill = dynamic_cast<eng::Quad*>(box->childAt(0).get());
  ASSERT_NE(fill, nullptr);
  EXPECT_EQ(fill->color(), 0xFFFFFFu);
  int bars = 0;
  for (auto& k : box->children())
    if (auto* q = dynamic_cast<eng::Quad*>(k.get())) bars += q->color() == 0x000000;
  EXPECT_EQ(bars, 4);
  auto& t = *box->textField();
  EXPECT_GT(t.numLines(), 2u);
  EXPECT_NEAR(t.x(), 0.04f * 200, 0.01);
  EXPECT_LE(t.textWidth(), 0.92f * 200 + 0.5f);
  EXPECT_GT(t.height(), 40);
  EXPECT_NEAR(t.y(), (40 - t.height()) / 2, 0.01);
  EXPECT_EQ(t.size(), std::ceil(1280.f / 36));
  // A card texture, tinted cyan as a hint.
  auto marked = std::make_shared<OpText>("cardBG", "cat", 300, 100, 26, true);
  host->addChild(marked);
  auto* card = dynamic_cast<eng::Image*>(marked->childAt(0).get());
  ASSERT_NE(card, nullptr);
  EXPECT_NEAR(card->width(), 300, 0.01);
  auto tint = std::dynamic_pointer_cast<eng::TintFilter>(card->filter());
  ASSERT_TRUE(tint);
  EXPECT_EQ(tint->color(), 0x00FFFFu);
  EXPECT_FLOAT_EQ(tint->amount(), 0.7f);
  // The word card: a text box 0.9 w wide from the card's left edge, size ceil(W/28).
  auto word = std::make_shared<OpTextNew>("cardBG2", "grandma", 300, 120);
  host->addChild(word);
  EXPECT_EQ(word->title->x(), 0);
  EXPECT_NEAR(word->title->boxWidth(), 270, 0.01);
  EXPECT_EQ(word->title->size(), std::ceil(1280.f / 28));
  EXPECT_NEAR(word->title->y(), (120 - word->title->height()) / 2, 0.01);
}
