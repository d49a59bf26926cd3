#include "app/media_finder.h"
#include "objects/activities/match/match_q.h"

namespace quorvel {

// How this activity differs from the frame.
namespace rows {

const FrameRow MatchQ = [] {
  FrameRow r;
  r.className = "MatchQ";
  r.title.font = "JF Font";
  r.title.rowHeight = {0, 1.f / 8};
  r.start.itemSoundAtEnd = false;
  r.faces.hiddenAtNewItem = false;
  r.listenAgain.created = false;
  r.score.kind = ScoreKind::None;
  // Whether other sounds stop first depends on the column that completed the pair.
  r.feedback.stopOthers = false;
  r.feedback.counts = false;
  r.soundPath = &MediaFinder::getSoundUrl;
  r.picturePath = &MediaFinder::getImageUrl;
  return r;
}();

}  // namespace rows

}  // namespace quorvel
