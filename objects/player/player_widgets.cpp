/*
 * Builds each widget's children when it reaches the stage, since the label and the title box take
 * their sizes from the stage. A guard in each onAddedToStage makes a later return to the stage do
 * nothing, so no child is added twice and the sizes stay those of the first build.
 */
#include "objects/player/player_widgets.h"

#include <numbers>

#include "app/start_point.h"
#include "engine/clock.h"
#include "engine/engine.h"
#include "engine/filter.h"
#include "engine/text.h"

namespace quorvel {

void SideLabel::onAddedToStage() {
  if (built_) return;
  built_ = true;
  const float w = stageW();
  auto pic = storeImage(texture_);
  // On a stage 900 wide the picture is 100 by 25, the font size 9 and the text starts about 3.6
  // down.
  const float pw = w / 9, ph = pw / 4;
  pic->setWidth(pw);
  pic->setHeight(ph);
  addChild(pic);
  eng::TextFormat f;
  f.font = "Lemon Font";
  f.size = pw * 0.09f;
  f.color = 0xFFFFFF;
  f.hAlign = eng::HAlign::Center;
  auto t = eng::Text::make(pw, ph, text_, f);
  t->setY(ph / 7);
  t->setTouchable(false);
  addChild(t);
}

void SideLabel::glow() { setFilter(eng::DropShadowFilter::make()); }
void SideLabel::unglow() { setFilter(nullptr); }

void TitleFrame::onAddedToStage() {
  if (built_) return;
  built_ = true;
  const float w = stageW(), h = stageH();
  // With w = 1000, h = 500 and thickness 5 the fill is 280 by 40: bh = 30 is the inner height, and
  // the bars lie inside the fill.
  const float t = float(thickness_), bw = 0.28f * w, bh = 0.06f * h;
  auto fill = eng::Quad::make(bw, bh + 2 * t, bgColor_);
  fill->setAlpha(0.4f);
  addChild(fill);
  auto bar = [&](float x, float y, float ww, float hh) {
    auto q = eng::Quad::make(ww, hh, color_);
    q->setPosition(x, y);
    addChild(q);
  };
  bar(0, 0, bw, t);          // top
  bar(bw - t, t, t, bh);     // right
  bar(0, t, t, bh);          // left
  bar(0, t + bh, bw, t);     // bottom
}

void TheSun::onAddedToStage() {
  if (built_) return;
  built_ = true;
  auto rays = storeImage("sunRays");
  // The pivot in the middle makes the rays turn in place.
  rays->setPivot(rays->width() / 2, rays->height() / 2);
  rays->setName("sunRays");
  addChild(rays);
  auto disc = storeImage("activitySun");
  disc->setPivot(disc->width() / 2, disc->height() / 2);
  disc->setName("activitySun");
  addChild(disc);
  // Half a turn in 15 s, started again from 0 each time.
  rays->tween(15.0, eng::Ease::Linear)->rotateTo(std::numbers::pi_v<float>).repeat(1000);
}

void PlayPauseButton::onAddedToStage() {
  // A set play doubles as the mark that both images exist.
  if (play) return;
  play = storeImage("playButton");
  play->setName("play");
  pause = storeImage("pauseButton");
  pause->setName("pause");
  addChild(play);
  addChild(pause);
}

}  // namespace quorvel
