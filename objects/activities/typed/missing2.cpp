#include "objects/activities/typed/missing2.h"

namespace quorvel {

Missing2::Missing2(SlideValue x) : Missing(std::move(x), rows::Missing2) {}

void Missing2::showFirstItem() {
  Missing::showFirstItem();
  // The instruction has started: the reading picture goes on top of everything.
  readPicture = addReadPicture(0.5f);
}

std::shared_ptr<eng::Node> Missing2::makeTile(const MissingItem& item) {
  return std::make_shared<MissingWord2>(item);
}

void Missing2::addLabels() { labelsAtLeft(H / 16, H / 18, check->y() + 0.1f * H); }

bool Missing2::judge() { return std::static_pointer_cast<MissingWord2>(tile)->validateAnswer(); }

void Missing2::onWrong() { showRightAnswer("Right answer : \n" + current().word); }

}  // namespace quorvel
