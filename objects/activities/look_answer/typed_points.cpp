#include "objects/activities/look_answer/typed_points.h"

#include "objects/activities/frame/draw_shuffle.h"
#include "objects/common/touch_util.h"

namespace quorvel {

TypedPoints::TypedPoints(SlideValue x, const FrameRow& row) : ActivityFrame(std::move(x), row) {}

void TypedPoints::readItems() {
  std::vector<pugi::xml_node> read;
  for (auto p : xml().children("point")) read.push_back(p);
  points = drawShuffle(read);
}

std::string TypedPoints::pointText(const char* child) const {
  return index < points.size() ? childText(points[index], child) : "";
}

void TypedPoints::showFirstItem() {
  buildLayout();
  if (check) onTap(*check, [this] {
      if (!isDisposed()) onCheck();
    });
  showPoint();
}

void TypedPoints::showNextItem() {
  index++;
  showPoint();
}

void TypedPoints::clearInput() {
  if (!input) return;
  input->setText("");
  input->focus();
}

}  // namespace quorvel
