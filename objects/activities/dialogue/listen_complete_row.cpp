#include "objects/activities/dialogue/listen_complete.h"

namespace quorvel {

// How this activity differs from the frame.
namespace rows {

const FrameRow ListenComplete = [] {
  FrameRow r;
  r.className = "ListenComplete";
  r.start.goesOnWithoutSound = false;
  r.score.y = {0, 0};
  r.check.created = true;
  r.check.height = {0, 0.1f};
  r.check.pivotLeftMiddle = true;
  r.check.x = {0.7f, 0};
  r.check.y = {0, 0.9f};
  r.feedback.counts = false;  // the score is the page's right boxes over its boxes
  return r;
}();

}  // namespace rows

}  // namespace quorvel
