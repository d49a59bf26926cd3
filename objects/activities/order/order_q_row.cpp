#include "objects/activities/order/order_q.h"

namespace quorvel {

// How this activity differs from the frame.
namespace rows {

const FrameRow OrderQ = [] {
  FrameRow r;
  r.className = "OrderQ";
  r.title.font = "JF Font";
  r.title.rowHeight = {1.f / 18, 0};  // the faces' size
  r.start.reaction = Reaction::None;
  r.start.completes = false;
  r.titleTouch = plainTitleTouch();
  r.listenAgain.created = false;
  r.score.kind = ScoreKind::None;
  r.feedback.source = FeedbackSource::Store;
  r.feedback.stopOthers = false;
  r.feedback.ownChannel = true;
  r.feedback.counts = false;
  return r;
}();

}  // namespace rows

}  // namespace quorvel
