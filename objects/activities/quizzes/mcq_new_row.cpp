#include "objects/activities/quizzes/mcq_new.h"

namespace quorvel {

// How this activity differs from the frame.
namespace rows {

const FrameRow MCQNEW = [] {
  FrameRow r;
  r.className = "MCQNEW";
  r.title.fromElement = true;
  r.titleTouch.reaction = Reaction::ReactOnly;
  r.listenAgain.y = {0, 0.22f};
  r.score.y = {0, 0};
  r.score.textSize = {1.f / 26, 0};
  return r;
}();

}  // namespace rows

}  // namespace quorvel
