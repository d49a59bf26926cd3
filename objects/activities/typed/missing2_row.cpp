#include "objects/activities/typed/missing2.h"

namespace quorvel {

// How this activity differs from the frame.
namespace rows {

const FrameRow Missing2 = [] {
  FrameRow r;
  r.className = "Missing2";
  r.titleTouch.glow = false;
  r.check.created = true;
  r.check.height = {0, 0.1f};
  r.check.x = {0.7f, 0};
  r.check.y = {0, 0.95f};
  r.feedback.stopOthers = false;
  return r;
}();

}  // namespace rows

}  // namespace quorvel
