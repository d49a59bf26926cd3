/*
 * Lays out a question as the target's picture above a wrapping group of word cards. The base class
 * has already chosen the options and cleared the old display, so prepareOptions only builds new
 * nodes and hands each card to listenOption for judging.
 */
#include "objects/activities/quizzes/look_choose.h"

#include "objects/activities/frame/op_text.h"

namespace quorvel {

LookChoose::LookChoose(SlideValue x) : WordQuiz(std::move(x), rows::LookChoose) {}

void LookChoose::prepareOptions() {
  const float side = 0.3f * H;
  picture = ui::ImageLoader::make();
  picture->setName("picture");
  picture->setBoxSize(side, side);
  picture->setSource(mediaPicturePath(target().image));
  picture->setPosition((W - side) / 2, row().title.rowHeight.of(W, H) + 5);
  contentContainer()->addChild(picture);
  const float groupW = 3 * W / 4;
  optionGroup = ui::LayoutGroup::flow(H / 20, 5);
  optionGroup->setName("options");
  optionGroup->setBoxWidth(groupW);
  optionGroup->setHorizontalAlign(ui::HAlign::Center);
  optionGroup->setPosition((W - groupW) / 2, 0.45f * H);
  for (const auto& op : options) {
    // Each card takes about 45% of the group's width, so two fit in a row with about 9% left for
    // the gap, and four options stand two by two.
    auto card = std::make_shared<OpTextNew>("cardBG2", op.word, groupW / 2.2f, 0.28f * H);
    listenOption(card, op.word);
    optionGroup->addChild(card);
  }
  contentContainer()->addChild(optionGroup);
}

}  // namespace quorvel
