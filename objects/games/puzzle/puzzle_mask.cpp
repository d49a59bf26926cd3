/*
 * Covers a stage-sized area with overlapping tinted pieces and hides them one by one on a timer.
 * pieces keeps the layout order, order_ the same pieces in the order they vanish.
 */
#include "objects/games/puzzle/puzzle_mask.h"

#include "engine/filter.h"
#include "objects/activities/frame/draw_shuffle.h"
#include "objects/common/store_image.h"
#include "ui/layout_group.h"

namespace quorvel {

void PuzzleMask::onAddedToStage() {
  if (flow_) return;
  const float W = stageW(), H = stageH();
  // The negative gap makes neighbours overlap: seven pieces to a row, six rows.
  flow_ = ui::LayoutGroup::flow(-W / 48, -W / 48);
  flow_->setBoxWidth(W);
  addChild(flow_);
  for (int i = 0; i < kPieces; i++) {
    auto p = namedStoreImage("buzzlePeice");
    // At W = 960 a piece is about 148 wide and the next starts 128 further on, so seven take about
    // 914 and an eighth would not fit.
    p->setWidth(W / 6.5f);
    p->setHeight(H / 5);
    auto f = eng::ColorMatrixFilter::make();
    f->adjustSaturation(float(drawRandom()));
    f->tint(uint32_t(drawRandom() * 0xFFFFFF), 1);
    p->setFilter(f);
    flow_->addChild(p);
    pieces.push_back(p);
  }
  flow_->layout();
  auto all = pieces;
  order_ = drawShuffle(all);
  clock = eng::Timer::create(self<eng::Node>(), kTickMs, kPieces);
  clock->on("timer", [this](eng::Event&) {
    if (removed_ < int(order_.size())) order_[size_t(removed_++)]->setVisible(false);
  });
  clock->start();
}

void PuzzleMask::clearAll() {
  // removed_ counts the timer's removals and is not changed here; shown reads the pieces'
  // visibility instead.
  if (clock) clock->stop();
  for (auto& p : pieces) p->setVisible(false);
}

int PuzzleMask::shown() const {
  int n = 0;
  for (auto& p : pieces) n += p->visible();
  return n;
}

}  // namespace quorvel
