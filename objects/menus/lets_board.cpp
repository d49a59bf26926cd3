/*
 * Builds the chain and its two boards once, stacking each below the one before, and passes the
 * tapped board's name to the lesson player as the lesson.
 */
#include "objects/menus/lets_board.h"

#include "objects/menus/menu_widgets.h"
#include "objects/player/player_widgets.h"
#include "objects/common/touch_util.h"

namespace quorvel {

void LetsBoard::onAddedToStage() {
  if (chain_) return;
  const float w = stageW();
  chain_ = namedStoreImage("chain");
  if (chain_->width() > 0) chain_->setScale(w / 8.8f / chain_->width());
  addChild(chain_);
  const float centre = chain_->width() / 2;
  float y = chain_->height();
  struct Board {
    // The member that receives the finished clip, so one loop can fill both play_ and paint_.
    std::shared_ptr<eng::Clip>* clip;
    const char* sequence;
    const char* name;
    float widthDiv;
  };
  for (const Board& b : {Board{&play_, "letsPlay000", "Let's Play", 6.9f}, Board{&paint_, "letsPaint000", "Let's Paint", 7.0f}}) {
    auto clip = menuClip(b.sequence, 24);
    clip->setName(b.name);
    // Scaling comes before placing, because the centring and the next board's y use the scaled
    // size. A stage 1380 wide gives the first board a width of 200.
    if (clip->width() > 0) clip->setScale(w / b.widthDiv / clip->width());
    clip->setPosition(centre - clip->width() / 2, y);
    y += clip->height();
    addChild(clip);
    playWhileTouched(*clip);
    // The tap comes after the loop has ended, so the handler keeps its own copy of the name.
    const std::string name = b.name;
    onTap(*clip, [this, name] { choose(name); });
    *b.clip = clip;
  }
}

void LetsBoard::choose(const std::string& name) {
  dispatch("removeTweens");
  openLessonPlayer(name, true);
}

}  // namespace quorvel
