/*
 * Ties each screen id to a factory function. Registering passes only the function, so no screen is
 * constructed here.
 */
#include "screens/screens.h"

#include "app/start_point.h"
#include "screens/activity_screen.h"
#include "screens/content_screen.h"
#include "screens/demo_screen.h"
#include "screens/dictionary_screen.h"
#include "screens/download_screen.h"
#include "screens/home_screen.h"
#include "screens/lessons_screen.h"
#include "ui/navigator.h"

namespace quorvel {

namespace {
// Needs S to be default-constructible and to derive from eng::Node. Each call returns a new
// screen, owned by whoever holds the pointer.
template <class S>
eng::NodePtr make() {
  return std::make_shared<S>();
}
}  // namespace

void registerScreens(ui::Navigator& nav) {
  nav.addScreen(StartPoint::HOME_SCREEN, make<HomeScreen>);
  nav.addScreen(StartPoint::LESSONS_SCREEN, make<LessonsScreen>);
  nav.addScreen(StartPoint::CONTENT_SCREEN, make<ContentScreen>);
  nav.addScreen(StartPoint::DOWNLOAD_SCREEN, make<DownloadScreen>);
  nav.addScreen(StartPoint::DICTIONARY_SCREEN, make<DictionaryScreen>);
  nav.addScreen(StartPoint::ACTIVITY_SCREEN, make<ActivityScreen>);
  nav.addScreen(StartPoint::DEMO_SCREEN, make<DemoScreen>);
}

}  // namespace quorvel
