// quorvel-drive: runs the real application headless from a script, on virtual time.
// A test tool, not part of the product.
#include <SDL.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <span>
#include <sstream>
#include <thread>

#include "app/application.h"
#include "app/embedded_fonts.h"
#include "engine/engine.h"
#include "engine/renderer.h"
#include "engine/window.h"
#include "tools/drive/demo.h"
#include "tools/drive/monkey.h"
#include "tools/drive/script.h"
#include "tools/drive/select.h"
#include "ui/input.h"
#include "ui/kit_demo.h"

namespace fs = std::filesystem;
using namespace eng;

namespace {

constexpr double kFrame = 1.0 / 24.0;

std::string fmt(float v) {
  double r = std::round(double(v) * 10.0) / 10.0;
  if (r == 0) r = 0;  // no "-0"
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", r);
  std::string s = buf;
  if (s.size() > 2 && s.compare(s.size() - 2, 2, ".0") == 0) s.resize(s.size() - 2);
  return s;
}

std::string fmtAlpha(float a) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", a);
  std::string s = buf;
  while (s.size() > 1 && s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s;
}

class Driver {
 public:
  Driver(Engine& e) : engine_(e) {}

  int run(std::istream& in) {
    return run([&in](std::string& line) { return bool(std::getline(in, line)); });
  }

  // Runs the lines a source hands out, one at a time, until it has none left.
  int run(const std::function<bool(std::string&)>& nextLine) {
    std::string line;
    int number = 0;
    while (nextLine(line)) {
      number++;
      std::string err;
      auto words = drive::splitWords(line, &err);
      if (!words) return fatal(number, err);
      if (words->empty()) continue;
      if (!execute(number, *words)) return 3;
      std::cout.flush();
      if (engine_.quitRequested()) {
        std::cout << "quit\n";
        return status_;
      }
    }
    return status_;
  }

 private:
  int fatal(int number, const std::string& msg) {
    std::cout << "error: line " << number << ": " << msg << "\n";
    return 3;
  }

  void fail(int code) { status_ = std::max(status_, code); }

  // Waits (in real time, up to 30 s) until every asynchronous job has delivered its result.
  // With `jobs free` it only delivers what has arrived, after a short real-time pause, so a
  // script can watch work that takes several frames (a download in progress).
  void settle() {
    if (!waitJobs_) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      engine_.drainPosts();
      return;
    }
    engine_.drainUntilIdle();
  }

  // One frame: the timers move to the next frame boundary (not a whole frame past a wait that
  // ended between two frames), so timer time and frame time never drift apart.
  void frame() {
    settle();
    const double next = (frameIndex_ + 1) * kFrame;
    engine_.tickTimers(next - vnow_);
    vnow_ = next;
    frameIndex_++;
    engine_.tickFrame(kFrame);
    drawn();
  }

  // With --check-damage every frame is drawn as the product draws it (only what changed) and
  // compared with a full redraw of the same frame, pixel by pixel.
  void drawn() {
    if (!checkDamage_ || !engine_.renderer() || !engine_.running()) return;
    engine_.render();
    size_t n = 0;
    Rect d = engine_.compareWithFullRedraw(&n);
    if (!n) return;
    std::cout << "damage mismatch: frame " << frameIndex_ << ": " << n << " pixels in x=" << fmt(d.x)
              << " y=" << fmt(d.y) << " w=" << fmt(d.w) << " h=" << fmt(d.h) << "\n";
    fail(1);
    if (++mismatches_ == 1 && !mismatchShot_.empty()) shot(mismatchShot_);
  }

 public:
  // Draws every frame and compares it with the full redraw; the first mismatch is also saved
  // to `shotPath` when given.
  void checkDamage(std::string shotPath) {
    checkDamage_ = true;
    mismatchShot_ = std::move(shotPath);
  }

 private:
  void wait(double s) {
    double target = vnow_ + s;
    while ((frameIndex_ + 1) * kFrame <= target + 1e-9) {
      frame();
      if (engine_.quitRequested()) return;
    }
    settle();
    if (target > vnow_) engine_.tickTimers(target - vnow_);
    vnow_ = target;
  }

  // ---- selection ----

  std::vector<NodePtr> select(const drive::Selector& s) { return drive::select(engine_, s); }

  std::string lineOf(const Node& n, bool overlay) {
    std::string out = overlay && std::string(n.className()) == "OverlayClip" ? "Clip" : n.className();
    Rect b = n.bounds(nullptr);
    out += " name=" + drive::quote(n.name());
    out += " x=" + fmt(b.x) + " y=" + fmt(b.y) + " w=" + fmt(b.w) + " h=" + fmt(b.h);
    out += std::string(" vis=") + (n.effectivelyVisible() ? "1" : "0");
    out += " alpha=" + fmtAlpha(n.alpha());
    if (const std::string* t = n.textContent()) out += " text=" + drive::quote(*t);
    n.describeExtra(out);
    return out;
  }

  void printTree(const NodePtr& n, int depth, bool overlay) {
    std::cout << std::string(size_t(depth) * 2, ' ') << lineOf(*n, overlay) << "\n";
    if (auto c = std::dynamic_pointer_cast<Container>(n))
      for (auto& k : c->children()) printTree(k, depth + 1, overlay);
  }

  Vec2 centreOf(const Node& n) { return drive::centreOf(engine_, n); }

  NodePtr target(const drive::Word& w, int number, bool* bad) {
    auto sel = drive::parseSelector(w);
    if (!sel) {
      *bad = true;
      return nullptr;
    }
    auto found = select(*sel);
    if (found.empty()) {
      std::cout << "no match: " << w.text << "\n";
      fail(2);
      return nullptr;
    }
    return found[0];
  }

  // ---- commands ----

  // One command line being run: its number and its words (the command, then its arguments).
  struct Line {
    int number;
    const std::vector<drive::Word>& w;
    const std::string& arg(size_t i) const { return w[i + 1].text; }
  };
  // What a command made of its line: done, or the script is malformed (reported, status 3).
  enum class Outcome { Done, Malformed };
  using Handler = Outcome (Driver::*)(const Line&);
  struct Command {
    const char* name;
    size_t args;  // the number of arguments it takes
    Handler run;
  };
  // Every command of the script language: a new command is one row and its handler.
  static std::span<const Command> commands() {
    static const Command table[] = {
        {"wait", 1, &Driver::cmdWait},         {"frames", 1, &Driver::cmdFrames},
        {"tap", 1, &Driver::cmdTap},           {"tap-at", 3, &Driver::cmdTapAt},
        {"click", 1, &Driver::cmdClick},
        {"press", 1, &Driver::cmdPress},       {"hover", 1, &Driver::cmdHover},
        {"release", 0, &Driver::cmdRelease},   {"leave", 0, &Driver::cmdLeave},
        {"drag", 3, &Driver::cmdDrag},         {"type", 1, &Driver::cmdType},
        {"key", 1, &Driver::cmdKey},           {"tree", 0, &Driver::cmdTree},
        {"find", 1, &Driver::cmdFind},         {"expect", 1, &Driver::cmdExpect},
        {"expect-not", 1, &Driver::cmdExpect}, {"until", 2, &Driver::cmdUntil},
        {"jobs", 1, &Driver::cmdJobs},         {"shot", 1, &Driver::cmdShot},
        {"deactivate", 0, &Driver::cmdDeactivate}, {"activate", 0, &Driver::cmdActivate},
        {"screen", 0, &Driver::cmdScreen},     {"sounds", 0, &Driver::cmdSounds},
        {"set", 2, &Driver::cmdSet},           {"show", 1, &Driver::cmdShow},
        {"wheel", 2, &Driver::cmdWheel},       {"drag-at", 5, &Driver::cmdDragAt},
    };
    return table;
  }

  bool execute(int number, const std::vector<drive::Word>& w) {
    const std::string& cmd = w[0].text;
    const Line line{number, w};
    for (const Command& c : commands()) {
      if (cmd != c.name || w.size() != c.args + 1) continue;
      return (this->*c.run)(line) == Outcome::Done;
    }
    return wrongArguments(line);
  }

  bool wrongArguments(const Line& l) { return fatal(l.number, "unknown command or wrong arguments: " + l.w[0].text), false; }
  Outcome malformed(const Line& l, const std::string& msg) {
    fatal(l.number, msg);
    return Outcome::Malformed;
  }

  static bool number(const std::string& s, double* out) {
    try {
      size_t pos = 0;
      *out = std::stod(s, &pos);
      return pos == s.size();
    } catch (...) {
      return false;
    }
  }

  // The centre of the first node the selector argument matches; false when it matches nothing
  // (reported, the script goes on) or is malformed (`bad` set).
  bool pointOf(const Line& l, size_t arg, Vec2* p, bool* bad) {
    auto n = target(l.w[arg + 1], l.number, bad);
    if (!n) return false;
    *p = centreOf(*n);
    return true;
  }

  Outcome cmdWait(const Line& l) {
    double s;
    if (!number(l.arg(0), &s) || s < 0) return malformed(l, "bad duration");
    wait(s);
    return Outcome::Done;
  }

  Outcome cmdFrames(const Line& l) {
    double n;
    if (!number(l.arg(0), &n) || n < 0) return malformed(l, "bad count");
    for (int i = 0; i < int(n) && !engine_.quitRequested(); i++) frame();
    return Outcome::Done;
  }

  // The pointer commands on a selector: what each does at the centre of the node it names.
  Outcome pointerAt(const Line& l, const std::function<void(Vec2)>& act) {
    Vec2 p;
    bool bad = false;
    bool found = pointOf(l, 0, &p, &bad);
    if (bad) return malformed(l, "bad selector");
    if (found) act(p);
    return Outcome::Done;
  }

  // A finger down at `p` and lifted there, a frame each.
  void tapAt(Vec2 p) {
    engine_.stage().fingerDown(0, p.x, p.y);
    frame();
    engine_.stage().fingerUp(0, p.x, p.y);
    frame();
  }

  Outcome cmdTap(const Line& l) {
    return pointerAt(l, [this](Vec2 p) { tapAt(p); });
  }

  // The pointer commands at fractions of a selector's bounds: SEL, then `count` fractions of
  // its width and height in turn (each from 0 to 1); what each does with its bounds and them.
  Outcome fractionsOf(const Line& l, size_t count, const std::function<void(const Rect&, const double*)>& act) {
    double f[4];
    for (size_t i = 0; i < count; i++)
      if (!number(l.arg(i + 1), &f[i]) || !(f[i] >= 0 && f[i] <= 1)) return malformed(l, "bad point");
    bool bad = false;
    auto n = target(l.w[1], l.number, &bad);
    if (bad) return malformed(l, "bad selector");
    if (n) act(n->bounds(nullptr), f);
    return Outcome::Done;
  }

  // `tap-at SEL U V`: a tap at (U, V) of SEL's bounds, as fractions of its width and height.
  // Whatever lies topmost at that point takes it, as under a finger (a label drawn inside a
  // larger frame, say).
  Outcome cmdTapAt(const Line& l) {
    return fractionsOf(l, 2, [this](const Rect& b, const double* f) {
      tapAt({b.x + float(f[0]) * b.w, b.y + float(f[1]) * b.h});
    });
  }

  Outcome cmdClick(const Line& l) {
    return pointerAt(l, [this](Vec2 p) {
      engine_.stage().mouseMove(p.x, p.y);
      engine_.stage().mouseDown(p.x, p.y);
      frame();
      engine_.stage().mouseUp(p.x, p.y);
      frame();
    });
  }

  Outcome cmdPress(const Line& l) {
    return pointerAt(l, [this](Vec2 p) {
      pressed_ = p;
      engine_.stage().fingerDown(0, p.x, p.y);
      pressing_ = true;
      frame();
    });
  }

  Outcome cmdHover(const Line& l) {
    return pointerAt(l, [this](Vec2 p) {
      engine_.stage().mouseMove(p.x, p.y);
      frame();
    });
  }

  Outcome cmdRelease(const Line&) {
    if (pressing_) {
      engine_.stage().fingerUp(0, pressed_.x, pressed_.y);
      pressing_ = false;
      frame();
    }
    return Outcome::Done;
  }

  Outcome cmdLeave(const Line&) {
    engine_.stage().mouseLeave();
    frame();
    return Outcome::Done;
  }

  Outcome cmdDrag(const Line& l) {
    double x, y;
    if (!number(l.arg(1), &x) || !number(l.arg(2), &y)) return malformed(l, "bad point");
    return pointerAt(l, [this, x, y](Vec2 p) { stroke(p, x, y); });
  }

  // A finger down at `p`, moved to x, y in ten steps, a frame each, and lifted there.
  void stroke(Vec2 p, double x, double y) {
    engine_.stage().fingerDown(0, p.x, p.y);
    frame();
    for (int i = 1; i <= 10; i++) {
      float fx = p.x + float(x - p.x) * i / 10, fy = p.y + float(y - p.y) * i / 10;
      engine_.stage().fingerMove(0, fx, fy);
      frame();
    }
    engine_.stage().fingerUp(0, float(x), float(y));
    frame();
  }

  // `drag-at SEL U V U2 V2`: a drag from fractions U, V of SEL's bounds to fractions U2, V2 of
  // them, taken by whatever lies topmost where it starts.
  Outcome cmdDragAt(const Line& l) {
    return fractionsOf(l, 4, [this](const Rect& b, const double* f) {
      stroke({b.x + float(f[0]) * b.w, b.y + float(f[1]) * b.h}, b.x + f[2] * b.w, b.y + f[3] * b.h);
    });
  }

  // `wheel SEL N`: the pointer moves to SEL's centre and the mouse wheel turns N notches there;
  // a positive N turns it towards the user, as to read further down.
  Outcome cmdWheel(const Line& l) {
    double n;
    if (!number(l.arg(1), &n)) return malformed(l, "bad count");
    return pointerAt(l, [this, n](Vec2 p) {
      engine_.stage().mouseMove(p.x, p.y);
      ui::scrollAt(engine_.stage(), p, 0, float(n) * ui::kWheelNotch);
      frame();
    });
  }

  Outcome cmdType(const Line& l) {
    if (auto& f = engine_.hooks().typeText) f(l.arg(0));
    frame();
    return Outcome::Done;
  }

  Outcome cmdKey(const Line& l) {
    if (auto& f = engine_.hooks().key) f(l.arg(0));
    frame();
    return Outcome::Done;
  }

  Outcome cmdTree(const Line&) {
    printTree(engine_.stagePtr(), 0, false);
    auto& ov = engine_.stage().overlay();
    if (ov->numChildren() > 0) {
      std::cout << "Overlay\n";
      for (auto& k : ov->children()) printTree(k, 1, true);
    }
    return Outcome::Done;
  }

  Outcome cmdFind(const Line& l) {
    auto sel = drive::parseSelector(l.w[1]);
    if (!sel) return malformed(l, "bad selector");
    auto found = select(*sel);
    if (found.empty()) std::cout << "none\n";
    for (auto& n : found) {
      bool ov = engine_.stage().overlay()->contains(n.get());
      std::cout << lineOf(*n, ov) << "\n";
    }
    return Outcome::Done;
  }

  // "expect" and "expect-not".
  Outcome cmdExpect(const Line& l) {
    auto sel = drive::parseSelector(l.w[1]);
    if (!sel) return malformed(l, "bad selector");
    const std::string& cmd = l.w[0].text;
    bool present = !select(*sel).empty();
    if (present != (cmd == "expect")) {
      std::cout << "expect failed: line " << l.number << ": " << cmd << " " << l.arg(0) << "\n";
      fail(1);
    }
    return Outcome::Done;
  }

  // Frames until the selector matches, at most the given virtual seconds.
  Outcome cmdUntil(const Line& l) {
    auto sel = drive::parseSelector(l.w[1]);
    double s;
    if (!sel) return malformed(l, "bad selector");
    if (!number(l.arg(1), &s) || s < 0) return malformed(l, "bad duration");
    const double end = vnow_ + s;
    while (select(*sel).empty() && vnow_ < end - 1e-9 && !engine_.quitRequested()) frame();
    if (select(*sel).empty()) {
      std::cout << "until failed: line " << l.number << ": " << l.arg(0) << "\n";
      fail(1);
    }
    return Outcome::Done;
  }

  Outcome cmdJobs(const Line& l) {
    if (l.arg(0) != "wait" && l.arg(0) != "free") return wrongArguments(l), Outcome::Malformed;
    waitJobs_ = l.arg(0) == "wait";
    return Outcome::Done;
  }

  Outcome cmdShot(const Line& l) {
    shot(l.arg(0));
    return Outcome::Done;
  }

  Outcome cmdDeactivate(const Line&) {
    if (auto& f = engine_.hooks().deactivate) f();
    else engine_.stop();
    return Outcome::Done;
  }

  Outcome cmdActivate(const Line&) {
    if (auto& f = engine_.hooks().activate) f();
    else engine_.start();
    return Outcome::Done;
  }

  Outcome cmdScreen(const Line&) {
    auto& f = engine_.hooks().screenId;
    std::cout << (f ? f() : std::string("none")) << "\n";
    return Outcome::Done;
  }

  Outcome cmdSounds(const Line&) {
    if (auto& f = engine_.hooks().takeSoundLog)
      for (auto& line : f()) std::cout << line << "\n";
    return Outcome::Done;
  }

  Outcome cmdSet(const Line& l) {
    auto& f = engine_.hooks().setGlobal;
    if (!f || !f(l.arg(0), l.arg(1))) return malformed(l, "cannot set " + l.arg(0));
    return Outcome::Done;
  }

  Outcome cmdShow(const Line& l) {
    auto& f = engine_.hooks().showScreen;
    if (!f || !f(l.arg(0))) return malformed(l, "cannot show " + l.arg(0));
    return Outcome::Done;
  }

  void shot(const std::string& path) {
    settle();
    auto* r = engine_.renderer();
    if (!r) {
      std::cout << "shot failed: no renderer\n";
      fail(1);
      return;
    }
    engine_.render();
    int w = engine_.stage().stageWidth(), h = engine_.stage().stageHeight();
    auto px = r->readPicture(w, h);
    if (!writePng(path, w, h, px)) {
      std::cout << "shot failed: " << path << "\n";
      fail(1);
    }
  }

 private:
  Engine& engine_;
  int status_ = 0;
  double vnow_ = 0;
  uint64_t frameIndex_ = 0;
  bool pressing_ = false;
  bool waitJobs_ = true;
  bool checkDamage_ = false;
  int mismatches_ = 0;
  std::string mismatchShot_;
  Vec2 pressed_{};
};

int usage() {
  std::cerr << "usage: quorvel-drive [--size W H] [--seed N] [--app DIR] [--storage DIR] [--server URL --server-ca FILE] [--full-redraw] [--check-damage [--mismatch-shot FILE]] [--demo | --kit-demo] --script FILE|-\n"
               "       quorvel-drive [options] --monkey SEED EVENTS\n";
  return 3;
}

}  // namespace

int main(int argc, char** argv) {
  int width = 1280, height = 800;
  uint32_t seed = 1;
  std::string script, appDir = quorvel::defaultAppDir(), storageDir, server, serverCa;
  bool demo = false, kitDemo = false, monkey = false, fullRedraw = false, checkDamage = false;
  uint32_t monkeySeed = 0;
  size_t monkeyEvents = 0;
  std::string mismatchShot;
  for (int i = 1; i < argc; i++) {
    std::string a = argv[i];
    auto next = [&](int k) { return i + k < argc; };
    if (a == "--size" && next(2)) {
      width = std::atoi(argv[++i]);
      height = std::atoi(argv[++i]);
    } else if (a == "--seed" && next(1)) {
      seed = uint32_t(std::strtoul(argv[++i], nullptr, 10));
    } else if (a == "--script" && next(1)) {
      script = argv[++i];
    } else if (a == "--app" && next(1)) {
      appDir = argv[++i];
    } else if (a == "--storage" && next(1)) {
      storageDir = argv[++i];
    } else if (a == "--server" && next(1)) {
      server = argv[++i];
    } else if (a == "--server-ca" && next(1)) {
      serverCa = argv[++i];
    } else if (a == "--monkey" && next(2)) {
      monkey = true;
      monkeySeed = uint32_t(std::strtoul(argv[++i], nullptr, 10));
      monkeyEvents = size_t(std::strtoull(argv[++i], nullptr, 10));
      seed = monkeySeed;
    } else if (a == "--full-redraw") {
      fullRedraw = true;
    } else if (a == "--check-damage") {
      checkDamage = true;
    } else if (a == "--mismatch-shot" && next(1)) {
      mismatchShot = argv[++i];
    } else if (a == "--demo") {
      demo = true;
    } else if (a == "--kit-demo") {
      kitDemo = true;
    } else {
      return usage();
    }
  }
  if ((script.empty() == !monkey) || width <= 0 || height <= 0) return usage();
  std::error_code ec;
  bool tempStorage = storageDir.empty();
  if (tempStorage) {
    // Never the user's real storage folder.
    storageDir = (fs::temp_directory_path() / ("quorvel-drive-" + std::to_string(::getpid()))).string();
  }
  fs::create_directories(storageDir, ec);

  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  Engine::Options o;
  o.width = width;
  o.height = height;
  o.headless = true;
  o.virtualTime = true;
  o.virtualAudio = true;
  o.seed = seed ? seed : 1;
  o.fullRedraw = fullRedraw;
  int rc = 0;
  // As the product does: the sound opens and the assets decode while the GL surface is set up.
  if (!demo && !kitDemo) quorvel::prepare(fs::absolute(appDir).string(), o.virtualAudio);
  {
    Engine engine(o);
    engine.openUrl = [](const std::string& url) { std::cout << "open " << url << "\n"; };
    if (demo) drive::buildDemo(engine, fs::absolute(appDir).string());
    else if (kitDemo) {
      quorvel::registerEmbeddedFonts();
      ui::buildKitDemo(engine);
    }
    else {
      quorvel::launch({fs::absolute(appDir).string(), fs::absolute(storageDir).string(), true});
      if (!server.empty()) quorvel::useContentServer(server, serverCa.empty() ? "" : fs::absolute(serverCa).string());
    }
    Driver d(engine);
    if (checkDamage) d.checkDamage(mismatchShot);
    if (monkey) {
      drive::Monkey m(engine, monkeySeed, monkeyEvents);
      rc = m.verdict(d.run([&m](std::string& line) { return m.next(line); }));
    } else if (script == "-") {
      rc = d.run(std::cin);
    } else {
      std::ifstream in(script);
      if (!in) {
        std::cout << "error: line 0: cannot read " << script << "\n";
        rc = 3;
      } else {
        rc = d.run(in);
      }
    }
    std::cout.flush();
    if (demo) drive::endDemo();
    quorvel::shutdown();
  }
  if (tempStorage) fs::remove_all(storageDir, ec);
  // SDL's own threads end here, not while the process exits under the leak checker.
  SDL_Quit();
  return rc;
}
