#include "objects/activities/comprehension/comprehension.h"

namespace quorvel {

// How this activity differs from the frame.
namespace rows {

const FrameRow Comprehension = [] {
  FrameRow r;
  r.className = "Comprehension";
  r.title.gapBeforeText = true;
  r.title.font = "JF Font";
  r.title.rowHeight = {0, 1.f / 8};
  r.start.completes = false;        // nothing is sent when the instruction ends
  r.start.itemSoundAtEnd = false;   // the passage plays only from listen-again
  r.titleTouch = plainTitleTouch();
  r.faces.hiddenAtNewItem = false;  // kept into the next point
  r.listenAgain.height = {0, 0.1f};
  r.listenAgain.x = {0.7f, 0};
  r.listenAgain.y = {0, 0.01f};
  r.score.kind = ScoreKind::None;
  r.feedback.counts = false;
  r.feedback.reaction = Reaction::None;
  r.feedback.stopSpeakAfterHappy = false;
  return r;
}();

}  // namespace rows

}  // namespace quorvel
