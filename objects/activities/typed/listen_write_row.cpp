#include "objects/activities/typed/listen_write.h"

namespace quorvel {

// How this activity differs from the frame.
namespace rows {

const FrameRow ListenWrite = [] {
  FrameRow r;
  r.className = "ListenWrite";
  r.title.fromElement = true;
  r.titleTouch.reaction = Reaction::ReactOnly;
  r.titleTouch.stopSpeakAtEnd = false;
  r.listenAgain.height = {0, 0.1f};
  r.score.y = {0, 0};
  // As high as the answer box (H/10), its left edge 1.1 box widths (W/3) right of the box's
  // left edge (W/3), centred on the box (top 0.28 H).
  r.check.created = true;
  r.check.shownAtStart = false;
  r.check.height = {0, 0.1f};
  r.check.pivotLeftMiddle = true;
  r.check.x = {0.7f, 0};
  r.check.y = {0, 0.33f};
  return r;
}();

}  // namespace rows

}  // namespace quorvel
