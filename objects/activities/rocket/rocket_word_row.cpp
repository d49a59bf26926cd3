#include "objects/activities/rocket/rocket_word.h"

namespace quorvel {

// How the rocket-word slide differs from the frame.
namespace rows {

const FrameRow RocketWord = [] {
  FrameRow r;
  r.className = "RocketWord";
  r.title.font = "JF Font";
  // At the instruction's end the first word sounds, and the mascot is not told to stop.
  r.start.stopSpeakAtEnd = false;
  r.titleTouch.glow = false;
  r.titleTouch.delay = 0.1;
  r.score.y = {0, 0};
  r.check.created = true;
  r.check.height = {0, 0.1f};
  r.check.pivotLeftMiddle = true;
  r.check.x = {0.75f, 0};
  r.check.y = {0, 0.7f};
  // Into the slot over whatever plays.
  r.feedback.stopOthers = false;
  return r;
}();

}  // namespace rows

}  // namespace quorvel
