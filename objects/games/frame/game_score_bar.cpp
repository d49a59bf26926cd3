/*
 * Lays out the bar over the bottom tenth of the background and keeps its texts current. build()
 * adds the dark quad first, so the texts and the button lie over it, and leaves out the prompt and
 * time texts when the row does not ask for them. The setters can be called for any row, since they
 * pass over a text that was not built.
 */
#include "objects/games/frame/game_score_bar.h"

#include <cmath>

#include "objects/common/store_image.h"

namespace quorvel {

namespace {

std::shared_ptr<eng::Text> barText(const GameRow::BarText& t, float W, float H, float boxW, float boxH,
                                   eng::HAlign align, const std::string& text) {
  eng::TextFormat f;
  f.font = t.font;
  // The size follows the stage, not the background: at W = 1000 a share of 1/30 gives 33.3,
  // rounded up to 34.
  f.size = std::ceil(t.size.of(W, H));
  f.color = 0xFFFFFF;
  f.italic = true;
  f.hAlign = align;
  f.vAlign = eng::VAlign::Center;
  auto node = eng::Text::make(boxW, boxH, text, f);
  node->setTouchable(false);
  return node;
}

}  // namespace

std::string GameScoreBar::scoreText(int shots, int tries) {
  return "score: " + std::to_string(shots) + "/" + std::to_string(tries);
}

void GameScoreBar::build(eng::Container& game, const GameRow& row, float W, float H, float bgW, float bgH) {
  const float barH = bgH / 10, barY = bgH - barH, third = bgW / 3;
  scoreBoard = eng::Quad::make(bgW, barH, 0x282828);
  scoreBoard->setName("scoreBoard");
  scoreBoard->setY(barY);
  game.addChild(scoreBoard);

  scoreTitle = barText(row.score, W, H, third, barH, eng::HAlign::Center, scoreText(0, 0));
  scoreTitle->setName("scoreTitle");
  scoreTitle->setPosition(2 * third, barY);
  game.addChild(scoreTitle);

  listenAgain = namedStoreImage("listenAgain");
  // Fits the picture to the bar's height with its proportions kept; a picture without height would
  // divide by zero. Centring reads the width, so it comes after.
  if (listenAgain->height() > 0) listenAgain->setScale(barH / listenAgain->height());
  listenAgain->setPosition((bgW - listenAgain->width()) / 2, barY);
  listenAgain->setVisible(false);
  game.addChild(listenAgain);

  if (row.prompt.shown) {
    sumTitle = barText(row.prompt, W, H, third, barH, eng::HAlign::Center, "");
    sumTitle->setName("sumTitle");
    sumTitle->setY(barY);
    game.addChild(sumTitle);
  }
  if (row.time.shown) {
    timeTitle = barText(row.time, W, H, third, barH, eng::HAlign::Left, "00:10");
    timeTitle->setName("timeTitle");
    timeTitle->setY(barY);
    game.addChild(timeTitle);
  }
}

void GameScoreBar::setScore(int shots, int tries) {
  if (scoreTitle) scoreTitle->setText(scoreText(shots, tries));
}

void GameScoreBar::setPrompt(const std::string& text) {
  if (sumTitle) sumTitle->setText(text);
}

}  // namespace quorvel
