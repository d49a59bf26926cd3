/*
 * Holds the process's one engine: it sets up the window, renderer and stage, steps the two clocks,
 * draws, and runs on the UI thread what other threads post. frame() goes through tickTimers(),
 * tickFrame() and render(); posts are drained before each clock and again after the frame clock,
 * so that what a callback posts lands before drawing. Other threads meet the engine at the post
 * queue, guarded by postMutex_, and at the atomic job count.
 */
#include "engine/engine.h"

#include <cassert>
#include <chrono>
#include <thread>

#include "engine/renderer.h"
#include "engine/window.h"
#include "engine/worker_pool.h"

namespace eng {

namespace {
Engine* g_current = nullptr;
}

Engine::Engine(const Options& o) : opts_(o), fullRedraw_(o.fullRedraw) {
  assert(!g_current && "one engine at a time");
  g_current = this;
  if (o.seed) rng_.seed(o.seed);
  else rng_.seed(std::random_device{}());
  int w = o.width, h = o.height;
  if (o.withGraphics) {
    window_ = std::make_unique<Window>(w, h, o.headless, o.title);
    if (window_->ok()) {
      w = window_->drawableWidth();
      h = window_->drawableHeight();
      renderer_ = std::make_unique<Renderer>();
      // Without a renderer the engine still runs its clocks: render() returns at once on null.
      if (!renderer_->init()) renderer_.reset();
      // A window's back buffer is undefined after a swap: the picture is kept in a target
      // and copied over. The offscreen surface keeps its own.
      else renderer_->setPictureTarget(!o.headless);
    }
  }
  stage_ = std::make_shared<Stage>(w, h);
  // The stage is on the stage from the start.
  stage_->notifyStageRoot();
}

Engine::~Engine() {
  // Jobs in flight post back to this engine: let them finish first (bounded).
  for (int i = 0; i < 5000 && jobs_.load() > 0; i++) {
    drainPosts();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  pool_.reset();  // its threads are joined: none runs on once the engine is gone
  stage_->overlay()->dispose();
  stage_->dispose();
  graveyard_.clear();
  frames_.clear();
  timers_.clear();
  // Posts left by the last jobs or by the disposal run while the stage still exists; g_current
  // goes last, so they can call current().
  drainPosts();
  stage_.reset();
  renderer_.reset();
  window_.reset();
  g_current = nullptr;
}

void Engine::runInBackground(std::function<void()> fn) {
  // Made on first use without a lock, so calls must not race. The job count is untouched here:
  // drainUntilIdle() waits only for work that jobStarted() announced.
  if (!pool_) pool_ = std::make_unique<WorkerPool>();
  pool_->push(std::move(fn));
}

Engine& Engine::current() {
  assert(g_current);
  return *g_current;
}

bool Engine::exists() { return g_current != nullptr; }

void Engine::advance(double dt) {
  tickTimers(dt);
  tickFrame(dt);
}

void Engine::tickTimers(double dt) {
  drainPosts();
  timers_.advance(dt * 1000.0);
}

void Engine::tickFrame(double dt) {
  drainPosts();
  if (running_) frames_.advance(dt);
  drainPosts();
  graveyard_.clear();
}

void Engine::frame(double dt) {
  advance(dt);
  if (running_) render();
  frameCount_++;
}

void Engine::render() {
  if (!renderer_) return;
  Renderer& r = *renderer_;
  const int w = stage_->stageWidth(), h = stage_->stageHeight();
  if (fullRedraw_) {
    r.beginFrame(w, h, stage_->color());
    stage_->renderAll(r);
    r.endFrame();
    drawnArea_ = double(w) * h;
    presentAgain_ = false;
    if (window_) window_->swap();
    return;
  }
  r.beginRecord(w, h, stage_->color());
  stage_->renderAll(r);
  const std::vector<Rect> damage = r.endRecord();
  drawnArea_ = 0;
  // With no damage but presentAgain_ set, the loop below draws nothing and the kept picture is
  // shown again.
  if (damage.empty() && !presentAgain_) return;
  for (const Rect& area : damage) {
    r.beginDamage(area);
    stage_->renderAll(r);
    r.endFrame();
    drawnArea_ += double(area.w) * area.h;
  }
  r.present();
  presentAgain_ = false;
  if (window_) window_->swap();
}

void Engine::setFullRedraw(bool on) {
  if (on == fullRedraw_) return;
  fullRedraw_ = on;
  // Whole frames take no records, so after a switch there is no up-to-date frame to compare with.
  if (renderer_) renderer_->forgetPicture();
}

Rect Engine::compareWithFullRedraw(size_t* differing) {
  if (differing) *differing = 0;
  if (!renderer_) return {};
  Renderer& r = *renderer_;
  const int w = stage_->stageWidth(), h = stage_->stageHeight();
  std::vector<uint8_t> kept = r.readPicture(w, h);
  RenderTarget full(w, h);
  r.beginFrame(w, h, stage_->color(), &full);
  stage_->renderAll(r);
  std::vector<uint8_t> fresh = r.readPixels(0, 0, w, h);
  r.endFrame();
  // Inverted bounds, so that the first differing pixel sets all four.
  int x0 = w, y0 = h, x1 = -1, y1 = -1;
  size_t n = 0;
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) {
      size_t i = (size_t(y) * size_t(w) + size_t(x)) * 4;
      // Alpha is what the frame buffer keeps of it; only the colour shows.
      if (kept[i] == fresh[i] && kept[i + 1] == fresh[i + 1] && kept[i + 2] == fresh[i + 2]) continue;
      n++;
      x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
  if (differing) *differing = n;
  if (!n) return {};
  // Both ends are inclusive: columns 10 to 12 give a width of 3.
  return {float(x0), float(y0), float(x1 - x0 + 1), float(y1 - y0 + 1)};
}

void Engine::post(std::function<void()> fn) {
  std::lock_guard<std::mutex> lock(postMutex_);
  posts_.push_back(std::move(fn));
}

bool Engine::hasPendingPosts() {
  std::lock_guard<std::mutex> lock(postMutex_);
  return !posts_.empty();
}

void Engine::drainUntilIdle(double maxSeconds) {
  const auto start = std::chrono::steady_clock::now();
  for (;;) {
    drainPosts();
    // Jobs are checked before posts: a job that posts before calling jobFinished() then cannot
    // slip its result in unseen between the two checks.
    if (jobsInFlight() <= 0 && !hasPendingPosts()) return;
    if (std::chrono::steady_clock::now() - start > std::chrono::duration<double>(maxSeconds)) return;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
}

void Engine::drainPosts() {
  for (int round = 0; round < 100; round++) {
    std::vector<std::function<void()>> batch;
    {
      std::lock_guard<std::mutex> lock(postMutex_);
      // The batch runs outside the lock, since a callback may itself call post(). Such new posts
      // run in the next round; after 100 rounds the rest wait for a later drain.
      batch.swap(posts_);
    }
    if (batch.empty()) return;
    for (auto& f : batch) f();
  }
}

double Engine::random() {
  return std::uniform_real_distribution<double>(0.0, 1.0)(rng_);
}

std::shared_ptr<Timer> Timer::create(const std::shared_ptr<Node>& owner, double delayMs, int repeatCount) {
  auto t = std::make_shared<Timer>(delayMs, repeatCount);
  t->setOwner(owner);
  // The clock keeps only a weak_ptr, so the caller must hold the returned timer.
  Engine::current().timers().add(t);
  return t;
}

}  // namespace eng
