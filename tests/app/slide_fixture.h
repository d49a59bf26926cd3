#pragma once
// The real application on a headless engine with virtual time and sound, loaded from the
// generated course; slide objects are mounted on the stage unscaled (stage coordinates are the
// slide's own) in a host that records every event they send.
#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/lesson_content.h"
#include "app/start_point.h"
#include "engine/engine.h"
#include "engine/sound.h"
#include "engine/stage.h"
#include "objects/player/slide_object.h"
#include "screens/content_screen.h"

namespace slidetest {

struct Sent {
  double at;
  std::string event;
  std::string reactType;  // ContentScreen::reactType when a "react" arrived
};

struct SlideTest : ::testing::Test {
  static constexpr double kFrame = 1.0 / 24;
  std::unique_ptr<eng::Engine> engine;
  std::string storage;
  std::shared_ptr<eng::Container> host;
  std::vector<Sent> sent;
  double now = 0;

  static eng::Engine::Options options() {
    eng::Engine::Options o;
    o.width = 1280;
    o.height = 800;
    o.headless = true;
    o.virtualTime = true;
    o.virtualAudio = true;
    o.seed = 7;
    return o;
  }

  void SetUp() override {
    engine = std::make_unique<eng::Engine>(options());
    storage = (std::filesystem::temp_directory_path() / ("quorvel-slidetest-" + std::to_string(::getpid()))).string();
    quorvel::launch({QUORVEL_OUT_DIR "/app", storage, true});
    for (int i = 0; i < 2400 && !quorvel::StartPoint::loaded; i++) frame();
    ASSERT_TRUE(quorvel::StartPoint::loaded) << "the course did not load from " << QUORVEL_OUT_DIR "/app";
    // Only the global state stays (the asset store among it): no screen, no menu music.
    engine->stage().removeChildren(true);
    eng::SoundSystem::current().stopAll();
    quorvel::ContentScreen::reactType.clear();
    host = std::make_shared<eng::Container>();
    engine->stage().addChild(host);
    run(0.1);
    sounds();
  }

  void TearDown() override {
    host.reset();
    quorvel::shutdown();
    engine.reset();
    std::error_code ec;
    std::filesystem::remove_all(storage, ec);
  }

  // Waits for decoding and loads (in real time), as the driver does before each frame.
  void settle() { engine->drainUntilIdle(); }
  void frame() {
    settle();
    engine->advance(kFrame);
    now += kFrame;
  }
  void run(double seconds) {
    const int n = int(seconds / kFrame + 0.5);
    for (int i = 0; i < n; i++) frame();
  }
  // Frames until pred holds (at most maxSeconds); true when it held.
  bool runUntil(const std::function<bool()>& pred, double maxSeconds = 20) {
    for (double t = 0; t < maxSeconds; t += kFrame) {
      if (pred()) return true;
      frame();
    }
    return pred();
  }

  // The current lesson: "unit10" / "lesson 1" of a content file, put into the asset store, made
  // of one part holding these slides (lessons of a test's own for the lesson word list).
  void useLesson(const std::string& slides) {
    auto doc = std::make_shared<pugi::xml_document>();
    const std::string x = "<project><unit id=\"unit10\"><lesson id=\"lesson 1\"><part id=\"A\">" + slides +
                          "</part></lesson></unit></project>";
    ASSERT_TRUE(doc->load_string(x.c_str()));
    quorvel::StartPoint::assets->addXml("quorvel1", doc);
    quorvel::StartPoint::unitID = "unit10";
    quorvel::StartPoint::lessonID = "lesson 1";
  }

  // Builds a slide from its markup (as the player hands a slide over) through the type table.
  static quorvel::SlideValue slide(const std::string& markup) { return quorvel::SlideValue::fromText(markup); }

  template <class S>
  std::shared_ptr<S> mount(std::shared_ptr<S> s) {
    for (const char* ev : {"right", "react", "stopSpeak"}) {
      std::string name = ev;
      s->on(name, [this, name](eng::Event&) {
        sent.push_back({now, name, name == "react" ? quorvel::ContentScreen::reactType : ""});
      });
    }
    host->addChild(s);
    settle();
    return s;
  }

  int count(const std::string& event) const {
    int n = 0;
    for (auto& s : sent) n += s.event == event;
    return n;
  }
  std::vector<std::string> events() const {
    std::vector<std::string> out;
    for (auto& s : sent) out.push_back(s.event == "react" ? "react:" + s.reactType : s.event);
    return out;
  }

  // The sound log since the last call.
  std::vector<std::string> sounds() { return eng::SoundSystem::current().takeLog(); }
  // The files played in a log, in order.
  static std::vector<std::string> played(const std::vector<std::string>& log) {
    std::vector<std::string> out;
    for (auto& l : log)
      if (l.rfind("play ", 0) == 0) out.push_back(l.substr(5, l.find(" ch=") - 5));
    return out;
  }
  static int playingCount() { return eng::SoundSystem::current().playingCount(); }
  void runUntilQuiet(double maxSeconds = 20) {
    runUntil([] { return playingCount() == 0; }, maxSeconds);
    frame();
  }

  // Disposes a mounted slide in the middle of what it has pending and runs on, its sounds left
  // to play to their end: nothing it left behind sends an event, starts a sound or keeps the
  // slide alive.
  template <class S>
  void expectInertAfterDisposal(std::shared_ptr<S>& s, double seconds = 3) {
    sent.clear();
    sounds();
    std::weak_ptr<S> weak = s;
    s->removeFromParent(true);
    s.reset();
    run(seconds);
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(played(sounds()).empty());
    EXPECT_TRUE(weak.expired());
  }

  // ---- touches ----
  eng::Stage& stage() { return engine->stage(); }
  static eng::Vec2 centre(const eng::Node& n) {
    eng::Rect b = n.bounds(nullptr);
    return {b.x + b.w / 2, b.y + b.h / 2};
  }
  void fingerDown(const eng::Node& n, int finger = 0) {
    settle();  // pictures still loading are not there to be touched
    auto p = centre(n);
    stage().fingerDown(finger, p.x, p.y);
  }
  void fingerUp(const eng::Node& n, int finger = 0) {
    auto p = centre(n);
    stage().fingerUp(finger, p.x, p.y);
  }
  // A finger tap: began, a frame, ended, a frame.
  void tap(const eng::Node& n, int finger = 0) {
    fingerDown(n, finger);
    frame();
    fingerUp(n, finger);
    frame();
  }
  void hover(const eng::Node& n) {
    settle();
    auto p = centre(n);
    stage().mouseMove(p.x, p.y);
    frame();
  }
  void click(const eng::Node& n) {
    settle();
    auto p = centre(n);
    stage().mouseMove(p.x, p.y);
    stage().mouseDown(p.x, p.y);
    frame();
    stage().mouseUp(p.x, p.y);
    frame();
  }
  // The pointer moves to an empty corner of the stage.
  void mouseAway() {
    stage().mouseMove(2, float(stage().stageHeight()) - 2);
    frame();
  }
};

// SDL's text input state without a display (the dummy video driver), for the keyboard checks:
// the on-screen keyboard is up while it is active.
struct SdlTextInput {
  SdlTextInput() {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ok = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    SDL_StopTextInput();
  }
  ~SdlTextInput() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
  static bool active() { return SDL_IsTextInputActive(); }
  bool ok = false;
};

inline void expectRect(const eng::Rect& r, float x, float y, float w, float h, float tol = 0.5f) {
  EXPECT_NEAR(r.x, x, tol);
  EXPECT_NEAR(r.y, y, tol);
  EXPECT_NEAR(r.w, w, tol);
  EXPECT_NEAR(r.h, h, tol);
}

// The first node below root (depth first) with that name.
inline std::shared_ptr<eng::Node> findNamed(const std::shared_ptr<eng::Node>& root, const std::string& name) {
  if (root->name() == name) return root;
  if (auto c = std::dynamic_pointer_cast<eng::Container>(root))
    for (auto& k : c->children())
      if (auto f = findNamed(k, name)) return f;
  return nullptr;
}

}  // namespace slidetest
