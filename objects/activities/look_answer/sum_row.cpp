#include "objects/activities/look_answer/sum.h"

namespace quorvel {

// How this activity differs from the frame.
namespace rows {

const FrameRow Sum = [] {
  FrameRow r;
  r.className = "Sum";
  r.title.font = "JF Font";
  r.titleTouch.glow = false;
  r.listenAgain.created = false;
  r.score.belowTitleRow = true;
  r.score.y = {0, 0};
  r.check.created = true;
  r.check.height = {0, 0.1f};
  r.check.pivotLeftMiddle = true;
  r.check.x = {0.7f, 0};
  r.check.y = {0, 0.7f};
  r.feedback.stopOthers = false;
  return r;
}();

}  // namespace rows

}  // namespace quorvel
