// Frame cost of the course's own screens at 1280x800 on the headless GL surface, drawing the
// whole frame against drawing only what changed, side by side: the home screen, a vocabulary
// slide, a multiple-choice slide, a video slide and a rocket round (when the course has a
// game that builds it), the slides in their first two seconds (entrance, instruction, mascot)
// and later on. For each, whole-process CPU per frame (UI thread, the video decoder
// and llvmpipe's drawing threads: what the machine spends), the shares of the UI thread, of
// llvmpipe's threads and of the rest (decoder, mixer, workers), the wall time a frame keeps the UI thread busy with drawing finished, and the share of the stage drawn.
// Damage-limited frames keep their picture in a target of their own and copy it to the frame
// buffer, as a window needs.
// Prints the machine's load average too (the machine may be shared). An argument limits the
// run to the screens whose label contains it (e.g. "video").
#include <dirent.h>
#include <epoxy/gl.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "app/application.h"
#include "app/lesson_content.h"
#include "app/slide_types.h"
#include "app/start_point.h"
#include "engine/engine.h"
#include "engine/renderer.h"
#include "engine/stage.h"
#include "bench/machine.h"

using namespace eng;

namespace {

constexpr double kFrame = 1.0 / 24;

using benchmachine::loadAverage;
double cpuMs(clockid_t id) { return benchmachine::clockMs(id); }

// CPU milliseconds of each of the process's threads so far, by thread id, with the thread's
// name (llvmpipe names its drawing threads "llvmpipe-N").
struct ThreadTime {
  std::string name;
  double ms = 0;
};
std::map<long, ThreadTime> threadTimes() {
  std::map<long, ThreadTime> out;
  DIR* d = opendir("/proc/self/task");
  if (!d) return out;
  while (dirent* e = readdir(d)) {
    long tid = std::atol(e->d_name);
    if (tid <= 0) continue;
    std::string dir = std::string("/proc/self/task/") + e->d_name;
    std::ifstream comm(dir + "/comm"), sched(dir + "/schedstat");
    ThreadTime t;
    std::getline(comm, t.name);
    double ns = 0;
    if (sched >> ns) t.ms = ns * 1e-6;
    out[tid] = t;
  }
  closedir(d);
  return out;
}

// Frames on virtual time, each after the asynchronous work asked for has arrived (as the
// driver runs them), so that what was started is there.
void frames(Engine& e, int n) {
  for (int i = 0; i < n; i++) {
    e.drainUntilIdle();
    e.frame(kFrame);
  }
}

Node* findNamed(Node& n, const std::string& name) {
  if (n.name() == name && n.effectivelyVisible()) return &n;
  if (auto* c = dynamic_cast<Container*>(&n))
    for (auto& k : c->children())
      if (Node* f = findNamed(*k, name)) return f;
  return nullptr;
}

bool tap(Engine& e, const std::string& name) {
  Node* n = findNamed(e.stage(), name);
  if (!n) return false;
  Rect b = n->bounds(nullptr);
  float x = b.x + b.w / 2, y = b.y + b.h / 2;
  e.stage().fingerDown(0, x, y);
  frames(e, 1);
  e.stage().fingerUp(0, x, y);
  frames(e, 1);
  return true;
}

// The first slide of a type in the course (unit, lesson, index), in document order.
struct SlideAt {
  std::string unit, lesson;
  size_t index = 0;
  bool found = false;
};

SlideAt firstSlide(const std::string& type) {
  SlideAt at;
  auto xml = quorvel::StartPoint::assets ? quorvel::StartPoint::assets->getXml("quorvel1") : nullptr;
  if (!xml) return at;
  quorvel::XmlDoc doc = xml;
  for (pugi::xml_node unit : xml->document_element().children("unit")) {
    std::string unitId = unit.attribute("id").as_string();
    for (pugi::xml_node lesson : quorvel::LessonContent::lessonsOf(doc, unitId)) {
      quorvel::LessonContent c(doc, unitId, lesson.attribute("id").as_string());
      for (size_t i = 0; i < c.slideCount(); i++)
        if (c.slideType(i) == type) return {unitId, lesson.attribute("id").as_string(), i, true};
    }
  }
  return at;
}

// Opens the lesson player on a slide (through its forward arrow, as a child would).
bool openSlide(Engine& e, const SlideAt& at) {
  e.hooks().setGlobal("unitID", at.unit);
  e.hooks().setGlobal("lessonID", at.lesson);
  e.hooks().setGlobal("isShowingGames", "false");
  if (!e.hooks().showScreen(quorvel::StartPoint::CONTENT_SCREEN)) return false;
  frames(e, 24 * 4);  // the lesson-intro clip, then the first slide
  for (size_t i = 0; i < at.index; i++)
    if (!tap(e, "forwardButton")) return false;
  return true;
}

struct Cost {
  double process = 0, ui = 0, wall = 0, drawn = 0;
  double llvmpipe = 0;  // llvmpipe's drawing threads
};

Cost measure(Engine& e, bool full, int n) {
  e.setFullRedraw(full);
  frames(e, 2);  // the switch redraws everything once
  glFinish();
  Cost c;
  // At 24 frames a second of real time, as the product runs (a video decodes meanwhile).
  const auto period = std::chrono::microseconds(41667);
  auto next = std::chrono::steady_clock::now();
  const auto threads0 = threadTimes();
  double p0 = cpuMs(CLOCK_PROCESS_CPUTIME_ID), u0 = cpuMs(CLOCK_THREAD_CPUTIME_ID);
  for (int i = 0; i < n; i++) {
    std::this_thread::sleep_until(next);
    next += period;
    auto t0 = std::chrono::steady_clock::now();
    e.frame(kFrame);
    glFinish();  // the rasterisation too, not only its submission
    c.wall += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() / n;
    c.drawn += e.drawnArea();
  }
  c.process = (cpuMs(CLOCK_PROCESS_CPUTIME_ID) - p0) / n;
  c.ui = (cpuMs(CLOCK_THREAD_CPUTIME_ID) - u0) / n;
  for (const auto& [tid, t] : threadTimes())
    if (t.name.starts_with("llvmpipe")) {
      auto before = threads0.find(tid);
      c.llvmpipe += (t.ms - (before == threads0.end() ? 0 : before->second.ms)) / n;
    }
  c.drawn /= double(n) * e.stage().stageWidth() * e.stage().stageHeight();
  return c;
}

// Alternating rounds of both modes, each after `restart` (which brings the screen back to the
// same moment) and `skip` frames; per mode the round with the least process CPU (the quietest
// moment of a shared machine).
void compare(Engine& e, const char* what, const std::function<void()>& restart, int skip, int n = 48,
             int rounds = 3) {
  Cost best[2];
  for (int r = 0; r < rounds; r++)
    for (int full = 1; full >= 0; full--) {
      if (restart) restart();
      frames(e, skip);
      Cost c = measure(e, full == 1, n);
      if (r == 0 || c.process < best[full].process) best[full] = c;
    }
  // Where the time goes: the UI thread, llvmpipe's drawing threads, and the rest (the video
  // decoder, the sound mixer, workers).
  auto parts = [](const Cost& c) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "UI %5.2f, GL %5.2f, other %5.2f, busy %6.2f", c.ui, c.llvmpipe,
                  std::max(0.0, c.process - c.ui - c.llvmpipe), c.wall);
    return std::string(buf);
  };
  std::printf("  %-44s full %6.2f ms (%s)   damage-limited %6.2f ms (%s, %5.1f %% drawn)\n", what, best[1].process,
              parts(best[1]).c_str(), best[0].process, parts(best[0]).c_str(), best[0].drawn * 100);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string only = argc > 1 ? argv[1] : "";
  auto wanted = [&](const std::string& label) { return only.empty() || label.find(only) != std::string::npos; };
  quorvel::prepare(QUORVEL_OUT_DIR "/app");
  auto owned = benchmachine::headlessEngine(3);
  if (!owned) return 1;
  Engine& engine = *owned;
  // As in a window: the picture is kept in a target and copied to the frame buffer.
  engine.renderer()->setPictureTarget(true);
  quorvel::launch({QUORVEL_OUT_DIR "/app", "/tmp/quorvel-bench-screens", true});
  // Up to a minute of real time: decoding is slow on a loaded machine.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!quorvel::StartPoint::loaded && std::chrono::steady_clock::now() < giveUp) {
    engine.frame(kFrame);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (!quorvel::StartPoint::loaded) {
    std::printf("the application did not load (is the course built?)\n");
    return 1;
  }
  const char* gl = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  std::printf("screen_frames: CPU ms per frame, whole process, 1280x800 on %s; load average %s\n", gl ? gl : "?",
              loadAverage().c_str());

  frames(engine, 24 * 2);  // the home screen's slide-in
  if (wanted("home screen")) compare(engine, "home screen", nullptr, 0);

  struct Slide {
    const char* label;
    std::vector<const char*> types;
  };
  const Slide slides[] = {{"vocabulary slide", {"vocab", "vocab2"}},
                          {"multiple-choice slide", {"mcq", "readlisten", "listenonly", "readonly"}},
                          {"video slide", {"vid"}},
                          {"rocket round", {"rocket"}}};
  for (const Slide& s : slides) {
    if (!wanted(s.label)) continue;
    SlideAt at;
    const char* type = "";
    for (const char* t : s.types) {
      const quorvel::SlideType* row = quorvel::findSlideType(t);
      // A type the player shows itself (video) or one whose slide object is built.
      bool playable = row && (row->build || row->placement == quorvel::Placement::VideoBox);
      if (playable && (at = firstSlide(t)).found) {
        type = t;
        break;
      }
    }
    if (!at.found) {
      std::printf("  %-46s not measured: no slide of it is built in this course yet\n", s.label);
      continue;
    }
    if (!openSlide(engine, at)) {
      std::printf("  %-46s not measured: could not reach \"%s\" slide %zu of %s %s\n", s.label, type, at.index,
                  at.unit.c_str(), at.lesson.c_str());
      continue;
    }
    // From the start of the slide (the refresh arrow builds it again), and later on.
    auto restart = [&] { tap(engine, "refreshButton"); };
    std::string what = std::string(s.label) + " (" + type + ")";
    if (std::string(type) == "rocket") {
      // Half a second into the round the right rocket is tapped: its flight in its exhaust.
      auto launch = [&] {
        restart();
        frames(engine, 12);
        tap(engine, "1");
      };
      compare(engine, (what + ", a flight").c_str(), launch, 0, 60);
      continue;
    }
    compare(engine, (what + ", its first 2 s").c_str(), restart, 0);
    compare(engine, (what + ", 4-6 s").c_str(), restart, 24 * 4);
  }
  std::printf("  load average after: %s\n", loadAverage().c_str());
  quorvel::shutdown();
  return 0;
}
