#include "objects/activities/mcq/mcq.h"

namespace quorvel {

// How this activity differs from the frame.
namespace rows {

const FrameRow MCQ = [] {
  FrameRow r;
  r.className = "MCQ";
  return r;
}();

}  // namespace rows

}  // namespace quorvel
