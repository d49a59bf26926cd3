#include "objects/activities/quizzes/look_choose.h"

namespace quorvel {

// How this activity differs from the frame.
namespace rows {

const FrameRow LookChoose = [] {
  FrameRow r;
  r.className = "LookChoose";
  r.title.fromElement = true;
  r.title.font = "JF Font";
  r.start.reaction = Reaction::ReactOnly;
  r.start.delay = 0.1;
  r.start.itemSoundAtEnd = false;
  r.titleTouch.reaction = Reaction::ReactOnly;
  r.titleTouch.delay = 0.1;
  r.titleTouch.leave = TitleLeave::StopAndEmpty;
  r.listenAgain.y = {0, 1.f / 8};
  r.score.y = {0, 0};
  return r;
}();

}  // namespace rows

}  // namespace quorvel
