#pragma once
// The engine context: clocks, stage, renderer, UI-thread queue, async job accounting and the
// one random source. One instance per process at a time (tests make and drop their own).
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include "engine/clock.h"
#include "engine/stage.h"

namespace eng {

class Renderer;
class Window;
class WorkerPool;

// What the headless driver asks of the layers above the engine; each layer fills its part.
struct DriverHooks {
  std::function<std::vector<std::string>()> takeSoundLog;  // sound log lines since last call
  std::function<void(const std::string&)> typeText;        // text into the focused input
  std::function<void(const std::string&)> key;             // a named key to the focused input
  std::function<std::string()> screenId;                   // id of the screen shown
  std::function<bool(const std::string&, const std::string&)> setGlobal;
  std::function<bool(const std::string&)> showScreen;      // show a screen without transition
  std::function<void()> deactivate, activate;              // the application losing/regaining focus
};

class Engine {
 public:
  struct Options {
    int width = 1280, height = 800;
    bool headless = false;      // offscreen GL surface, no window
    bool virtualTime = false;   // the driver and tests advance time by hand
    bool virtualAudio = false;  // no audio device; a sound log
    bool withGraphics = true;   // false: no GL at all (logic-only unit tests)
    uint32_t seed = 0;          // 0: unseeded (random_device)
    std::string title;          // of the window (not headless)
    bool fullRedraw = false;    // every frame drawn whole (see setFullRedraw)
  };
  explicit Engine(const Options& o);
  ~Engine();
  static Engine& current();
  static bool exists();

  const Options& options() const { return opts_; }
  FrameClock& frames() { return frames_; }
  TimerClock& timers() { return timers_; }
  Stage& stage() { return *stage_; }
  const std::shared_ptr<Stage>& stagePtr() { return stage_; }
  Renderer* renderer() { return renderer_.get(); }
  Window* window() { return window_.get(); }

  // The scene graph runs (frames, tweens, clips, delayed calls) unless stopped.
  bool running() const { return running_; }
  void start() { running_ = true; }
  void stop() { running_ = false; }

  // Advances both clocks by dt seconds; the frame clock only while running. Runs pending UI posts.
  void advance(double dt);
  // The two halves of advance(): timers (always) and one frame of the frame clock (if running).
  void tickTimers(double dt);
  void tickFrame(double dt);
  // One frame: UI posts, frame clock (if running), then drawing.
  void frame(double dt);
  // Draws what changed since the last drawing (nothing when nothing did: the picture stays on
  // the screen), or, with the full redraw switched on, everything.
  void render();
  uint64_t frameCount() const { return frameCount_; }
  void setFullRedraw(bool on);
  bool fullRedraw() const { return fullRedraw_; }
  // The window must show its picture again at the next render (it was uncovered).
  void requestPresent() { presentAgain_ = true; }
  // Draws the whole tree afresh into a target of its own and compares it with the picture
  // the last render() left: the rectangle of the pixels that differ (empty: none) and their
  // number. Checks damage-limited drawing; needs the renderer.
  Rect compareWithFullRedraw(size_t* differing = nullptr);
  // Stage pixels drawn by the last render() (0 when nothing changed).
  double drawnArea() const { return drawnArea_; }

  // Thread-safe: runs fn on the UI thread at the next drain.
  void post(std::function<void()> fn);
  void drainPosts();
  // Asynchronous jobs in flight (decoding, loads, transfers); the driver waits for zero.
  void jobStarted() { jobs_++; }
  void jobFinished() { jobs_--; }
  int jobsInFlight() const { return jobs_.load(); }
  bool hasPendingPosts();
  // Runs the UI posts until no job is in flight and none is pending, for at most maxSeconds of
  // real time: the driver and the tests wait so before a frame, so that loads land on time.
  void drainUntilIdle(double maxSeconds = 30);

  // Runs fn on one of a few worker threads, joined before the engine goes. fn must not touch
  // the scene graph; it hands its result to the UI thread with post().
  void runInBackground(std::function<void()> fn);

  // Keeps an object alive until the current frame has ended: what replaces an object from
  // inside that object's own call frees it later, never under its feet.
  void releaseLater(std::shared_ptr<void> p) { graveyard_.push_back(std::move(p)); }

  // The one random source: uniform in [0, 1).
  double random();
  std::mt19937& rng() { return rng_; }
  void reseed(uint32_t seed) { rng_.seed(seed); }

  // Set when the application asks to quit.
  bool quitRequested() const { return quit_; }
  void requestQuit() { quit_ = true; }
  // Opening a web address: the product opens the browser; the driver logs it.
  std::function<void(const std::string&)> openUrl;
  DriverHooks& hooks() { return hooks_; }

 private:
  Options opts_;
  FrameClock frames_;
  TimerClock timers_;
  std::shared_ptr<Stage> stage_;
  std::unique_ptr<Window> window_;
  std::unique_ptr<Renderer> renderer_;
  bool running_ = true, quit_ = false;
  bool fullRedraw_ = false, presentAgain_ = false;
  double drawnArea_ = 0;
  uint64_t frameCount_ = 0;
  std::mutex postMutex_;
  std::vector<std::function<void()>> posts_;
  std::atomic<int> jobs_{0};
  std::mt19937 rng_;
  DriverHooks hooks_;
  std::vector<std::shared_ptr<void>> graveyard_;
  std::unique_ptr<WorkerPool> pool_;
};

// Shorthand.
inline Engine& engine() { return Engine::current(); }

}  // namespace eng
