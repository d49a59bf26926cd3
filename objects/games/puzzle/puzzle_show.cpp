/*
 * Lays out a masked picture, a countdown heart and a row of shuffled option pictures, and answers
 * taps on the options. The mask and the heart run on their own clocks from the moment they are
 * added; choose reaches into both when the answer is right.
 */
#include "objects/games/puzzle/puzzle_show.h"

#include "app/lesson_content.h"
#include "app/start_point.h"
#include "engine/assets.h"
#include "objects/activities/frame/draw_shuffle.h"
#include "objects/common/store_image.h"
#include "objects/common/touch_util.h"
#include "ui/image_loader.h"
#include "ui/layout_group.h"

namespace quorvel {

void PuzzleShow::onStageReady() {
  const float w = stageW(), h = stageH();
  happy = namedStoreImage("happyFace");
  sad = namedStoreImage("sadFace");
  for (auto& f : {happy, sad}) {
    f->setWidth(h / 10);
    f->setHeight(h / 10);
    f->setPosition(h / 20, h / 20);
    f->setVisible(false);
    addChild(f);
  }
  picture = ui::ImageLoader::make();
  picture->setName("hiddenPicture");
  picture->setBoxSize(w * 3 / 4, h * 3 / 4);
  picture->setPosition(w / 8, h / 4);
  picture->setSource("media/images/" + attrOf(xml(), "main"));
  addChild(picture);

  mask = std::make_shared<PuzzleMask>();
  mask->setName("mask");
  addChild(mask);
  // The mask lays itself out over the whole stage, so 3/4 on both axes brings it to the picture's
  // box. It sits h / 20 higher: at h = 800 the picture starts at 200 and the mask at 160.
  mask->setScaleX(w * 3 / 4 / w);
  mask->setScaleY(h * 3 / 4 / h);
  mask->setPosition(w / 8, h / 4 - h / 20);

  heart = std::make_shared<BeatingHeart>();
  heart->setName("heart");
  // Added before it is measured, because the inner heart picture does not exist until
  // onAddedToStage has run.
  addChild(heart);
  if (heart->heart->height() > 0) heart->setScale(w / 15 / heart->heart->height());
  heart->setPosition(w / 8 * 7.3f, h / 10);

  std::vector<Option> all;
  for (auto img : xml().children("img")) all.push_back({textOf(img), attrOf(img, "id")});
  options = drawShuffle(all);
  const float rowW = w * 3 / 5, oh = h / 8;
  row = ui::LayoutGroup::horizontal(rowW / 10);
  row->setName("options");
  row->setBoxSize(rowW, oh);
  row->setVerticalAlign(eng::VAlign::Center);
  row->setPosition(w / 7, h / 20);
  addChild(row);
  for (size_t i = 0; i < options.size(); i++) {
    auto p = ui::ImageLoader::make();
    p->setName("option" + std::to_string(i + 1));
    p->setBoxSize(oh * 1.5f, oh);
    ui::ImageLoader* raw = p.get();
    // Each option is as wide as its own picture at the row's height.
    p->on("complete", [raw, oh](eng::Event&) {
      // A picture of 300 by 200 in a row 100 high becomes 150 wide. The check keeps a height of
      // zero out of the division.
      if (raw->naturalHeight() > 0) raw->setBoxSize(oh * raw->naturalWidth() / raw->naturalHeight(), oh);
    });
    p->setSource("media/images/" + options[i].picture);
    // The handler keeps an index, so options must keep its order and length once the row is built.
    onTap(*p, [this, i] { choose(options[i]); });
    row->addChild(p);
    optionPictures.push_back(p);
  }
  row->layout();
}

void PuzzleShow::choose(const Option& o) {
  const bool right = o.id == "1";
  if (right) {
    mask->clearAll();
    heart->stop();
  }
  // The faces follow the latest tap: a wrong choice after a right one brings back the sad face,
  // while the picture stays uncovered.
  happy->setVisible(right);
  sad->setVisible(!right);
  // Cuts off the previous answer's sound, so that quick taps do not play over each other.
  if (feedback_) feedback_->stop();
  auto snd = StartPoint::assets ? StartPoint::assets->getSound(right ? "happySound" : "sadSound") : nullptr;
  feedback_ = eng::SoundSystem::current().play(snd);
}

}  // namespace quorvel
