#include "objects/activities/typed/punctuation.h"

namespace quorvel {

// How this activity differs from the frame.
namespace rows {

const FrameRow Punctuation = [] {
  FrameRow r;
  r.className = "Punctuation";
  r.title.font = "JF Font";
  r.titleTouch.glow = false;
  r.listenAgain.created = false;
  r.score.kind = ScoreKind::None;
  r.check.created = true;
  r.check.height = {0, 0.1f};
  r.check.pivotLeftMiddle = true;
  r.check.x = {0.7f, 0};
  r.check.y = {0, 0.73f};
  r.feedback.stopOthers = false;
  r.feedback.counts = false;
  return r;
}();

}  // namespace rows

}  // namespace quorvel
