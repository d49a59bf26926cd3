/*
 * Gives the menus their touch-driven clips and their ways out. A widget makes a clip with
 * menuClip, hands it to playWhileTouched, and on a tap calls openLessonPlayer, which records the
 * choice in StartPoint and then goes through openScreen.
 */
#include "objects/menus/menu_widgets.h"

#include "app/start_point.h"
#include "engine/engine.h"
#include "engine/sound.h"
#include "engine/touch.h"
#include "objects/menus/mute_button.h"
#include "ui/navigator.h"

namespace quorvel {

namespace {
// A touch that is still on the node: hovering, pressing or moving (an ended one has left it).
bool touchRests(const eng::TouchEvent& te, const eng::Node* n) {
  for (auto& t : te.touches) {
    if (t.phase == eng::TouchPhase::Ended) continue;
    // Climbs from the touched node through its parents, so a touch on a descendant of n counts as
    // well.
    for (const eng::Node* p = t.target; p; p = p->parent())
      if (p == n) return true;
  }
  return false;
}
}  // namespace

void playWhileTouched(eng::Clip& clip, bool fromSecondFrame) {
  eng::Clip* raw = &clip;
  clip.on(eng::kTouch, [raw, fromSecondFrame](eng::Event& e) {
    auto& te = static_cast<eng::TouchEvent&>(e);
    if (!touchRests(te, raw)) {
      raw->stop();
      return;
    }
    if (fromSecondFrame) {
      raw->setCurrentFrame(1);
      // On the last frame this is false, e.g. 9 + 1 < 10, so further touch events leave the clip
      // holding there instead of playing again.
      raw->play();
    } else if (!raw->isPlaying() && raw->currentFrame() + 1 < raw->numFrames()) {
      raw->play();
    }
  });
}

std::shared_ptr<eng::Clip> menuClip(const std::string& sequence, double fps) {
  auto frames = StartPoint::assets ? StartPoint::assets->getTextures(sequence) : std::vector<eng::TexturePtr>{};
  auto clip = eng::Clip::make(std::move(frames), fps);
  // A missing sequence, or no asset store, gives an empty clip labelled with the name that was
  // looked up.
  if (clip->numFrames() == 0) clip->setSourceLabel("missing:" + sequence);
  clip->setLoop(false);
  clip->stop();
  return clip;
}

void openScreen(const char* screenId, bool forward) {
  auto& nav = StartPoint::screenNavigator;
  if (!nav) return;
  nav->setTransition(forward ? ui::Transition::SlideLeft : ui::Transition::SlideRight, 1.0);
  nav->showScreen(screenId);
}

void quitCourse() {
  if (eng::SoundSystem::exists()) eng::SoundSystem::current().stopAll();
  eng::engine().requestQuit();
}

void openLessonPlayer(const std::string& lessonID, bool fromLessons) {
  StartPoint::lessonID = lessonID;
  // False leaves the flag as it stands; it does not clear it.
  if (fromLessons) StartPoint::isFromLessons = true;
  StartPoint::isShowingGames = lessonID == "Let's Play";
  menuMusic::stopForPlayer();
  // Opened last, so that the new screen finds the choice already written.
  openScreen(StartPoint::CONTENT_SCREEN, true);
}

}  // namespace quorvel
