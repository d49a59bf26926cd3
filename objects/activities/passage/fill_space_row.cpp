#include "objects/activities/passage/fill_space.h"

namespace quorvel {

// How the gap-fill passages differ from the frame.
namespace rows {

const FrameRow FillSpace = [] {
  FrameRow r;
  r.className = "FillSpace";
  r.title.gapBeforeText = true;
  r.title.font = "JF Font";
  // The instruction plays without the mascot (hidden on these slides); its end leads to the
  // passage after a short wait, which the class runs itself.
  r.start.reaction = Reaction::None;
  r.start.stopSpeakAtEnd = false;
  r.start.itemSoundAtEnd = false;
  // The passage is only offered after an instruction (one that cannot be loaded ends at once).
  r.start.goesOnWithoutSound = false;
  // The title only plays and stops the instruction.
  r.titleTouch = plainTitleTouch();
  r.listenAgain.y = {0, 1.f / 8};
  r.score.kind = ScoreKind::None;
  // The check button is the passage's last item (built there), not the frame's.
  r.check.created = false;
  r.feedback.counts = false;
  r.feedback.reaction = Reaction::None;
  return r;
}();

}  // namespace rows

}  // namespace quorvel
