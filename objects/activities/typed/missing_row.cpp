/*
 * Configures the missing-letters slide; its media paths are resolved through MediaFinder whenever
 * one is asked for, not when the row is built.
 */
#include "app/media_finder.h"
#include "objects/activities/typed/missing.h"

namespace quorvel {

// How this activity differs from the frame.
namespace rows {

const FrameRow Missing = [] {
  FrameRow r;
  r.className = "Missing";
  r.titleTouch.glow = false;
  r.listenAgain.y = {0, 1.f / 8};
  r.score.startText = " 0/0 ";
  r.check.created = true;
  r.check.height = {0, 0.1f};
  r.check.pivotLeftMiddle = true;
  r.check.x = {0.7f, 0};
  // The pivot is at mid-height, so the button spans 0.75 H to 0.85 H; Missing::addLabels ends the
  // labels at that same 0.85 H.
  r.check.y = {0, 0.8f};
  r.feedback.stopOthers = false;
  r.soundPath = [](const std::string& f) { return MediaFinder::getSoundUrl(f); };
  r.picturePath = [](const std::string& f) { return MediaFinder::getImageUrl(f); };
  return r;
}();

}  // namespace rows

}  // namespace quorvel
