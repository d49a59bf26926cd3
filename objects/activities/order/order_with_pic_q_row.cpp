#include "objects/activities/order/order_with_pic_q.h"

namespace quorvel {

// How this activity differs from the frame.
namespace rows {

const FrameRow OrderWithPicQ = [] {
  FrameRow r;
  r.className = "OrderWithPicQ";
  r.title.font = "JF Font";
  r.titleTouch = plainTitleTouch();
  r.faces.hiddenAtNewItem = false;  // each round's build hides them, also when built again
  r.score.yFromListenAgain = false;
  r.score.y = {0, 1.f / 6};
  return r;
}();

}  // namespace rows

}  // namespace quorvel
