#include "app/media_finder.h"
#include "objects/activities/phonics/blend.h"

namespace quorvel {

// How the blending card differs from the frame.
namespace rows {

const FrameRow Blend = [] {
  FrameRow r;
  r.className = "Blend";
  r.start.itemSoundAtEnd = false;
  // The title replays at every tap, over whatever plays, and nothing stops it on leaving.
  r.titleTouch.glow = false;
  r.titleTouch.beganOnly = true;
  r.titleTouch.gatedBySlot = false;
  r.titleTouch.cancelBeforeReact = false;
  r.titleTouch.leave = TitleLeave::Nothing;
  // The replay finds a downloaded copy first; the start plays the application's own file.
  r.titleTouch.soundPath = &MediaFinder::getSoundUrl;
  r.faces.created = false;
  r.listenAgain.created = false;
  r.score.kind = ScoreKind::None;
  r.feedback.plays = false;
  r.feedback.counts = false;
  return r;
}();

}  // namespace rows

}  // namespace quorvel
