#include "objects/activities/look_answer/look_answer.h"

namespace quorvel {

// How this activity differs from the frame.
namespace rows {

const FrameRow LookAnswer = [] {
  FrameRow r = typedPoints("LookAnswer");
  r.check.x = {0.7f, 0};
  r.check.y = {0, 0.9f};
  r.feedback.plays = false;  // the model answer shows instead
  r.feedback.reaction = Reaction::None;
  return r;
}();

}  // namespace rows

}  // namespace quorvel
