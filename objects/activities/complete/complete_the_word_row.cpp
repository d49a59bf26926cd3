#include "objects/activities/complete/complete_the_word.h"

namespace quorvel {

// How the complete-the-word drill differs from the frame.
namespace rows {

const FrameRow CompleteTheWord = [] {
  FrameRow r;
  r.className = "CompleteTheWord";
  r.title.fromElement = true;
  r.title.font = "JF Font";
  r.title.rowHeight = {0, 1.f / 15};
  // The instruction plays alone and is cut by the first word's sound.
  r.start.reaction = Reaction::None;
  r.start.completes = false;
  r.start.itemSoundAtEnd = false;
  r.titleTouch = plainTitleTouch();
  r.listenAgain.y = {0, 1.f / 8};
  r.score.kind = ScoreKind::TextOnly;
  r.score.y = {0, 0};
  r.score.textSize = {1.f / 22, 0};
  r.score.font = "JF Font";
  r.check.created = true;
  r.check.height = {0, 1.f / 10};
  r.check.x = {1.f / 2 + 1.f / 5, 0};
  r.check.y = {0, 1 / 1.3f};
  // The store's sounds on a channel of their own; the next card follows on a clock instead.
  r.feedback.source = FeedbackSource::Store;
  r.feedback.stopOthers = false;
  r.feedback.ownChannel = true;
  r.feedback.completes = false;
  r.feedback.reaction = Reaction::None;
  return r;
}();

}  // namespace rows

}  // namespace quorvel
