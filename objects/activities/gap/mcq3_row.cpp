#include "objects/activities/gap/mcq3.h"

namespace quorvel {

// How this activity differs from the frame.
namespace rows {

const FrameRow MCQ3 = [] {
  FrameRow r;
  r.className = "MCQ3";
  r.title.gapBeforeText = true;
  r.faces.hiddenAtNewItem = false;
  return r;
}();

}  // namespace rows

}  // namespace quorvel
