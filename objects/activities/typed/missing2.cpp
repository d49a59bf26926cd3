#include "objects/activities/typed/missing2.h"

namespace quorvel {

Missing2::Missing2(SlideValue x) : Missing(std::move(x), rows::Missing2) {}

void Missing2::showFirstItem() {
  Missing::showFirstItem();
  // The instruction has started: the reading picture goes on top of everything.
  const std::string file = ReadPicture::fileOf(xml());
  if (file.empty()) return;
  readPicture = std::make_shared<ReadPicture>(mediaPicturePath(file), row().title.rowHeight.of(W, H), 0.5f);
  addChild(readPicture);
}

std::shared_ptr<eng::Node> Missing2::makeTile(const MissingItem& item) {
  return std::make_shared<MissingWord2>(item);
}

void Missing2::addLabels() {
  // At the left, level with the check button: the right word ends where the button ends.
  const float w = 0.3f * W, bottom = check->y() + 0.1f * H;
  rightTitle = feedbackLabel("rightTitle", "JF Font", H / 18, 0x282828, w, 3 * H / 18);
  rightTitle->setPosition(0, bottom - rightTitle->boxHeight());
  tryAgainTitle = feedbackLabel("tryAgainTitle", "JF Font", H / 16, 0xFF0000, w, 1.5f * H / 16);
  tryAgainTitle->setText(TRY_AGAIN);
  tryAgainTitle->setPosition(0, rightTitle->y() - tryAgainTitle->boxHeight());
  addChild(tryAgainTitle);
  addChild(rightTitle);
}

bool Missing2::judge() { return std::static_pointer_cast<MissingWord2>(tile)->validateAnswer(); }

void Missing2::onWrong() { showRightAnswer("Right answer : \n" + current().word); }

}  // namespace quorvel
