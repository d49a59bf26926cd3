#include "objects/activities/gap/mcq2.h"

namespace quorvel {

// How this activity differs from the frame.
namespace rows {

const FrameRow MCQ2 = [] {
  FrameRow r;
  r.className = "MCQ2";
  r.title.gapBeforeText = true;
  r.faces.hiddenAtNewItem = false;
  return r;
}();

}  // namespace rows

}  // namespace quorvel
