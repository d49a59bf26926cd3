#include "objects/activities/sequence/sequence.h"

namespace quorvel {

// How this activity differs from the frame.
namespace rows {

const FrameRow Sequence = [] {
  FrameRow r;
  r.className = "Sequence";
  r.title.font = "JF Font";
  r.title.rowHeight = {0, 1.f / 15};
  r.start.plays = false;  // the instruction plays only from the title
  r.titleTouch = plainTitleTouch();
  r.listenAgain.created = false;
  r.score.kind = ScoreKind::None;
  r.feedback.source = FeedbackSource::Store;
  r.feedback.stopOthers = false;
  r.feedback.ownChannel = true;
  r.feedback.counts = false;
  r.feedback.reaction = Reaction::None;
  r.feedback.completes = false;
  return r;
}();

}  // namespace rows

}  // namespace quorvel
