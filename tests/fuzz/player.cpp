// Fuzz target: the lesson content file through the lesson player, on the real application
// (headless, virtual time). An input whose root is `project` is the whole file: the player
// opens its first lessons. Any other input is one slide (its first element, or its text): the
// player walks a lesson that holds it once for every row of the type table, with the row's
// type, so every slide class (and each one that lands later) sees every input. On each slide
// the target waits a little and taps and drags inside it at random (seeded by the input), then
// moves on; the player is taken away after the lesson.
#include <SDL.h>
#include <pugixml.hpp>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/slide_types.h"
#include "app/start_point.h"
#include "engine/engine.h"
#include "engine/sound.h"
#include "engine/stage.h"
#include "objects/player/slide_object.h"
#include "screens/content_screen.h"
#include "tests/fuzz/fuzz_check.h"
#include "ui/navigator.h"

using namespace quorvel;

namespace {

constexpr double kFrame = 1.0 / 24;
constexpr size_t kMaxSlides = 48;
constexpr size_t kMaxLessons = 3;

std::unique_ptr<eng::Engine> g_engine;
std::string g_storage;

void settle() {
  g_engine->drainUntilIdle(20);
  FUZZ_CHECK(g_engine->jobsInFlight() <= 0, "a job did not finish in 20 s");
}

void frames(int n) {
  for (int i = 0; i < n; i++) {
    settle();
    g_engine->tickTimers(kFrame);
    g_engine->tickFrame(kFrame);
  }
}

uint32_t hashOf(const uint8_t* data, size_t size) {
  uint32_t h = 2166136261u;
  for (size_t i = 0; i < size; i++) h = (h ^ data[i]) * 16777619u;
  return h;
}

void collectVisible(const eng::NodePtr& n, std::vector<eng::NodePtr>& out) {
  if (!n->visible()) return;
  out.push_back(n);
  if (auto c = std::dynamic_pointer_cast<eng::Container>(n))
    for (auto& k : c->children()) collectVisible(k, out);
}

eng::Vec2 onStage(const eng::Node& n) {
  eng::Rect b = n.bounds(nullptr);
  float x = b.x + b.w / 2, y = b.y + b.h / 2;
  auto& st = g_engine->stage();
  return {std::clamp(x, 0.f, float(st.stageWidth() - 1)), std::clamp(y, 0.f, float(st.stageHeight() - 1))};
}

// A few taps and a drag on what the current slide shows.
void play(ContentScreen& screen, std::mt19937& rng, int taps) {
  auto& st = g_engine->stage();
  for (int i = 0; i < taps; i++) {
    auto slide = screen.currentSlide();
    if (!slide) return;
    std::vector<eng::NodePtr> nodes;
    collectVisible(slide, nodes);
    if (nodes.empty()) return;
    eng::Vec2 p = onStage(*nodes[rng() % nodes.size()]);
    st.fingerDown(0, p.x, p.y);
    if (rng() % 4 == 0) {
      eng::Vec2 to{float(rng() % uint32_t(st.stageWidth())), float(rng() % uint32_t(st.stageHeight()))};
      for (int k = 1; k <= 3; k++) {
        frames(1);
        st.fingerMove(0, p.x + (to.x - p.x) * k / 3, p.y + (to.y - p.y) * k / 3);
      }
      p = to;
    }
    frames(1);
    st.fingerUp(0, p.x, p.y);
    frames(1 + int(rng() % 2));
  }
}

void walkLesson(const std::string& unitId, const std::string& lessonId, std::mt19937& rng, unsigned lessonModeOneIn) {
  StartPoint::unitID = unitId;
  StartPoint::lessonID = lessonId;
  // Games mode has no intro clip to wait for (a second of frames drawn by the clip player).
  StartPoint::isShowingGames = rng() % lessonModeOneIn != 0;
  StartPoint::isFromLessons = rng() % 2;
  ContentScreen::resetGlobals();
  g_engine->hooks().showScreen(StartPoint::CONTENT_SCREEN);
  auto screen = std::dynamic_pointer_cast<ContentScreen>(StartPoint::screenNavigator->activeScreen());
  FUZZ_CHECK(screen, "the player did not open");
  // The lesson is built at once in games mode, after the intro clip in lesson mode.
  for (int i = 0; i < 24 * 6 && !screen->childByName("bottomRow"); i++) frames(1);
  FUZZ_CHECK(screen->childByName("bottomRow"), "the lesson was not built within 6 s");
  frames(1);
  for (size_t n = 0; n < kMaxSlides && screen->chNum() > 0; n++) {
    const size_t at = screen->tagNum();
    const bool built = screen->currentSlide() != nullptr;
    frames(built ? 2 : 1);
    if (built) play(*screen, rng, 3);
    if (screen->isDisposed() || at + 1 >= screen->chNum()) break;
    if (screen->tagNum() == at) screen->goForward();
    FUZZ_CHECK(screen->tagNum() <= screen->chNum(), "slide %zu of %zu", screen->tagNum(), screen->chNum());
  }
  StartPoint::screenNavigator->clearScreen();
  eng::SoundSystem::current().stopAll();
  frames(2);
}

// One slide, once for every row of the type table, each in a part of its own.
std::shared_ptr<pugi::xml_document> everyType(const pugi::xml_document& input) {
  pugi::xml_node first;
  for (auto n = input.first_child(); n && !first; n = n.next_sibling())
    if (n.type() == pugi::node_element) first = n;
  auto doc = std::make_shared<pugi::xml_document>();
  auto lesson = doc->append_child("project").append_child("unit");
  lesson.append_attribute("id") = "unit10";
  lesson = lesson.append_child("lesson");
  lesson.append_attribute("id") = "lesson 1";
  for (size_t i = 0; i < slideTypeCount(); i++) {
    auto part = lesson.append_child("part");
    part.append_attribute("id") = ("P" + std::to_string(i + 1)).c_str();
    pugi::xml_node ch;
    if (first) {
      ch = part.append_copy(first);
      ch.set_name("ch");
    } else {
      ch = part.append_child("ch");
      ch.append_child(pugi::node_pcdata).set_value(input.text().get());
    }
    auto type = ch.attribute("type");
    if (!type) type = ch.prepend_attribute("type");
    type.set_value(slideTypeAt(i).type);
  }
  return doc;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  eng::Engine::Options o;
  o.width = 800;  // a small screen: everything is laid out from the stage size all the same
  o.height = 500;
  o.headless = true;
  o.virtualTime = true;
  o.virtualAudio = true;
  o.seed = 1;
  g_engine = std::make_unique<eng::Engine>(o);
  g_storage = (std::filesystem::temp_directory_path() / ("quorvel-fuzz-player-" + std::to_string(::getpid()))).string();
  // The generated course, or a copy of it that a long run keeps while the build moves on.
  const char* copy = std::getenv("QUORVEL_FUZZ_APP");
  const std::string app = copy && *copy ? copy : QUORVEL_OUT_DIR "/app";
  launch({app, g_storage, true});
  for (int i = 0; i < 24 * 60 && !StartPoint::loaded; i++) frames(1);
  FUZZ_CHECK(StartPoint::loaded, "the course did not load from %s", app.c_str());
  frames(30);
  StartPoint::screenNavigator->clearScreen();
  eng::SoundSystem::current().stopAll();
  frames(1);
  std::atexit([] {
    shutdown();
    g_engine.reset();
    std::error_code ec;
    std::filesystem::remove_all(g_storage, ec);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const uint32_t seed = hashOf(data, size);
  std::mt19937 rng(seed);
  g_engine->reseed(seed | 1);
  pugi::xml_document input;
  input.load_buffer(data, size);  // what does not parse still hands its text over
  std::shared_ptr<pugi::xml_document> doc;
  pugi::xml_node root = input.document_element();
  const bool whole = root && std::string(root.name()) == "project";
  if (whole) {
    doc = std::make_shared<pugi::xml_document>();
    doc->reset(input);
  } else {
    doc = everyType(input);
  }
  StartPoint::assets->addXml("quorvel1", doc);
  size_t lessons = 0;
  for (auto unit : doc->document_element().children("unit")) {
    for (auto lesson : unit.children("lesson")) {
      if (lessons++ >= kMaxLessons) break;
      walkLesson(attrOf(unit, "id"), attrOf(lesson, "id"), rng, whole ? 2 : 4);
    }
    if (lessons >= kMaxLessons) break;
  }
  return 0;
}
