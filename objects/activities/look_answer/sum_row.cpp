#include "objects/activities/look_answer/sum.h"

namespace quorvel {

// How this activity differs from the frame.
namespace rows {

const FrameRow Sum = [] {
  FrameRow r = typedPoints("Sum");
  r.check.pivotLeftMiddle = true;
  r.check.x = {0.7f, 0};
  r.check.y = {0, 0.7f};
  r.feedback.stopOthers = false;
  return r;
}();

}  // namespace rows

}  // namespace quorvel
