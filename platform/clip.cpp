/*
 * Turns Lottie files into looping pictures with sound. A loader parses a file on its own thread
 * and posts the result to the UI thread, where finish makes a clip and starts it. Each tick of a
 * playing clip moves its time on, derives the due frame and calls refresh, which renders directly
 * or trades requests and finished images with the clip's worker. Clip and loader state belongs to
 * the UI thread; the worker shares only what its mutex guards. Threads hold weak references, and
 * each engine job opened must be closed exactly once.
 */
#include "platform/clip.h"

#include <rlottie.h>

#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/clock.h"
#include "engine/engine.h"
#include "engine/renderer.h"
#include "platform/media.h"

namespace platform {

// ---------------------------------------------------------------------------------------------
// LottieAnimation

LottieAnimation::LottieAnimation(std::unique_ptr<rlottie::Animation> a) : anim_(std::move(a)) {
  fps_ = anim_->frameRate();
  // Written as a negation so that NaN also falls back to 24; the rate is a divisor in advanceTime.
  if (!(fps_ > 0)) fps_ = 24;
  // At least one frame, because frames_ - 1 would wrap at zero and refresh takes a remainder by
  // the frame count.
  frames_ = std::max<size_t>(1, anim_->totalFrame());
  size_t w = 0, h = 0;
  anim_->size(w, h);
  w_ = int(w);
  h_ = int(h);
}

LottieAnimation::~LottieAnimation() = default;

std::shared_ptr<LottieAnimation> LottieAnimation::fromFile(const std::string& path) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return nullptr;
  // No cache: a file replaced under the same name must be read again.
  auto a = rlottie::Animation::loadFromFile(path, false);
  if (!a) return nullptr;
  return std::shared_ptr<LottieAnimation>(new LottieAnimation(std::move(a)));
}

std::shared_ptr<LottieAnimation> LottieAnimation::fromData(const std::string& json) {
  auto a = rlottie::Animation::loadFromData(json, "", "", false);
  if (!a) return nullptr;
  return std::shared_ptr<LottieAnimation>(new LottieAnimation(std::move(a)));
}

void LottieAnimation::render(size_t frame, int w, int h, eng::PixelImage& img) {
  img.width = w;
  img.height = h;
  img.rgba.assign(size_t(w) * h * 4, 0);
  auto* px = reinterpret_cast<uint32_t*>(img.rgba.data());
  rlottie::Surface surface(px, size_t(w), size_t(h), size_t(w) * 4);
  anim_->renderSync(std::min(frame, frames_ - 1), surface, false);
  // rlottie writes premultiplied 0xAARRGGBB words; the engine wants bytes R, G, B, A.
  size_t n = size_t(w) * h;
  for (size_t i = 0; i < n; i++) {
    uint32_t v = px[i];
    // Swaps red and blue and leaves alpha and green: 0xFF102030 becomes 0xFF302010, which a
    // little-endian machine stores as bytes 10 20 30 FF.
    px[i] = (v & 0xFF00FF00u) | ((v >> 16) & 0xFFu) | ((v & 0xFFu) << 16);
  }
}

// ---------------------------------------------------------------------------------------------
// OverlayClip

namespace {
struct Req {
  size_t frame = 0;
  int w = 0, h = 0;
  bool operator==(const Req& o) const { return frame == o.frame && w == o.w && h == o.h; }
};
}  // namespace

// The mutex m guards queued, busy and quit. The fields anim, engine and owner are set before the
// thread starts and stay unchanged, so the thread reads them without the lock.
struct OverlayClip::Worker {
  std::mutex m;
  std::condition_variable cv;
  std::shared_ptr<LottieAnimation> anim;
  eng::Engine* engine = nullptr;
  std::weak_ptr<OverlayClip> owner;
  // Each of queued and busy holds one engine job while set; whoever clears it closes the job.
  std::optional<Req> queued, busy;
  bool quit = false;
  std::thread thread;
  // UI thread only: a frame rendered ahead, waiting to be due.
  std::optional<Req> ahead;
  eng::PixelImage aheadImage;

  void run() {
    std::unique_lock<std::mutex> lock(m);
    for (;;) {
      cv.wait(lock, [&] { return quit || queued.has_value(); });
      if (quit) return;
      Req r = *queued;
      // The request moves from queued to busy under one lock, so its engine job stays open and
      // idle() can't see a gap between the two.
      busy = r;
      queued.reset();
      lock.unlock();
      eng::PixelImage img;
      anim->render(r.frame, r.w, r.h, img);
      lock.lock();
      if (quit) return;  // the job went with the stop
      busy.reset();
      lock.unlock();
      auto weak = owner;
      // Posted before jobFinished, so whoever waits for the jobs to end finds the result already
      // in the queue. The weak owner is locked only inside the posted call, so this thread never
      // holds the clip whose destructor joins it.
      engine->post([weak, r, img = std::move(img)]() mutable {
        if (auto c = weak.lock()) c->workerDone(r.frame, r.w, r.h, std::move(img));
      });
      engine->jobFinished();
      lock.lock();
    }
  }

  // UI thread: asks for a frame unless it is on its way already.
  void request(const Req& r) {
    std::lock_guard<std::mutex> lock(m);
    if (busy == r || queued == r) return;
    // A newer request replaces a waiting one and takes over its open job; only an empty slot opens
    // another.
    if (!queued) engine->jobStarted();
    queued = r;
    cv.notify_one();
  }

  bool idle() {
    std::lock_guard<std::mutex> lock(m);
    return !queued && !busy;
  }

  void stop() {
    int open = 0;
    {
      std::lock_guard<std::mutex> lock(m);
      quit = true;
      // Counted and cleared under the lock: with one request queued and one being rendered, two
      // jobs are closed below, and the thread, seeing quit, closes neither. A second stop finds
      // none open.
      open = int(queued.has_value()) + int(busy.has_value());
      queued.reset();
      busy.reset();
    }
    cv.notify_all();
    if (thread.joinable()) thread.join();
    for (int i = 0; i < open; i++) engine->jobFinished();
  }
};

OverlayClip::OverlayClip(std::shared_ptr<LottieAnimation> anim, std::string fileName)
    : anim_(std::move(anim)) {
  setName(std::move(fileName));
  setTouchable(false);
  if (anim_) {
    w_ = float(anim_->width());
    h_ = float(anim_->height());
  }
}

OverlayClip::~OverlayClip() {
  if (worker_) worker_->stop();
  if (stopSound_) stopSound_();
}

void OverlayClip::onDispose() {
  stop();
  if (worker_) worker_->stop();
  worker_.reset();
  ticker_.reset();
  tex_.reset();
}

void OverlayClip::describeExtra(std::string& out) const {
  out += " frame=" + std::to_string(frame_) + "/" + std::to_string(numFrames());
}

size_t OverlayClip::numFrames() const { return anim_ ? anim_->totalFrames() : 0; }
double OverlayClip::fps() const { return anim_ ? anim_->frameRate() : 0; }

void OverlayClip::setSize(float w, float h) {
  w_ = std::max(0.0f, w);
  h_ = std::max(0.0f, h);
}

void OverlayClip::play() {
  if (!anim_ || isDisposed() || playing_) return;
  playing_ = true;
  if (!ticker_) {
    // A weak reference, since the clip owns the ticker and a strong one would keep the clip alive
    // through its own listener.
    std::weak_ptr<Node> weak = weak_from_this();
    ticker_ = onEnterFrame([weak](double dt) {
      auto self = weak.lock();
      if (!self) return;
      auto* clip = static_cast<OverlayClip*>(self.get());
      if (clip->playing_) clip->advanceTime(dt);
      else clip->refresh();  // a stopped clip still follows its display size
    });
  }
  if (!soundPath_.empty() && !stopSound_) stopSound_ = playMediaSound(soundPath_);
  refresh();
}

void OverlayClip::stop() {
  playing_ = false;
  stopSoundNow();
}

void OverlayClip::stopSoundNow() {
  if (!stopSound_) return;
  // Moved out and cleared before the call, so a stop that comes back in here finds nothing left to
  // stop.
  auto f = std::move(stopSound_);
  stopSound_ = nullptr;
  f();
}

void OverlayClip::advanceTime(double dt) {
  if (!playing_ || !anim_ || dt <= 0) return;
  double total = double(anim_->totalFrames());
  double length = total / anim_->frameRate();
  // The remainder keeps the overshoot, so the loop doesn't drift: with 24 frames at 24 per second,
  // 0.99 s plus 0.05 s gives 0.04 s, frame 0.
  time_ = std::fmod(time_ + dt, length);
  // The small addition keeps a time rounded just below a frame's start from showing the frame
  // before; the minimum then holds the last index.
  frame_ = std::min(anim_->totalFrames() - 1, size_t(std::floor(time_ * anim_->frameRate() + 1e-6)));
  refresh();
}

void OverlayClip::displaySize(int& w, int& h) const {
  eng::Rect b = bounds(nullptr);
  // Limits the rendered pixels, not the box: a clip shown 5000 wide is rendered at 4096 and
  // stretched when drawn.
  w = std::clamp(int(std::lround(b.w)), 0, 4096);
  h = std::clamp(int(std::lround(b.h)), 0, 4096);
}

// Once worker_ is set, refresh no longer renders on the UI thread, which keeps the animation to
// one thread at a time.
void OverlayClip::useWorker() {
  if (worker_ || !anim_ || isDisposed()) return;
  worker_ = std::make_shared<Worker>();
  worker_->anim = anim_;
  worker_->engine = &eng::engine();
  worker_->owner = self<OverlayClip>();
  worker_->thread = std::thread([w = worker_.get()] { w->run(); });
}

void OverlayClip::refresh() {
  if (!anim_ || isDisposed()) return;
  Req due;
  due.frame = frame_;
  displaySize(due.w, due.h);
  if (due.w <= 0 || due.h <= 0) return;
  if (shownW_ && shownFrame_ == due.frame && shownW_ == due.w && shownH_ == due.h) return;
  if (!worker_) {
    auto t0 = std::chrono::steady_clock::now();
    eng::PixelImage img;
    anim_->render(due.frame, due.w, due.h, img);
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    show(due.frame, due.w, due.h, std::move(img));
    // Too dear for the UI thread: later frames are rendered ahead on a thread of their own.
    if (ms > kWorkerThresholdMs) useWorker();
    return;
  }
  // Frame and size must both match, so an image rendered ahead before a resize is not shown; the
  // due one is requested instead.
  if (worker_->ahead == due) {
    worker_->ahead.reset();
    show(due.frame, due.w, due.h, std::move(worker_->aheadImage));
  } else {
    // The old picture stays up until workerDone calls refresh again.
    worker_->request(due);
    return;
  }
  // Render the next frame while this one shows.
  if (playing_ && worker_->idle())
    worker_->request({(due.frame + 1) % anim_->totalFrames(), due.w, due.h});
}

void OverlayClip::workerDone(size_t frame, int w, int h, eng::PixelImage&& img) {
  if (isDisposed() || !worker_) return;
  // Stored without asking whether it is still due; refresh compares it with the current frame and
  // size.
  worker_->ahead = Req{frame, w, h};
  worker_->aheadImage = std::move(img);
  refresh();
}

void OverlayClip::show(size_t frame, int w, int h, eng::PixelImage&& img) {
  picture_ = std::move(img);
  shownFrame_ = frame;
  shownW_ = w;
  shownH_ = h;
  uploadPicture(tex_, picture_, name());
}

void OverlayClip::render(eng::Renderer& r, const eng::RenderState& state) {
  if (tex_) r.drawTexture(*tex_, state.matrix, w_, h_, 0xFFFFFF, state.alpha);
}

// ---------------------------------------------------------------------------------------------
// ClipLoader

struct ClipLoader::Job {
  std::thread thread;
  // Dropping the last reference to a job waits for its thread, as destroying a joinable
  // std::thread would end the program.
  ~Job() {
    if (thread.joinable()) thread.join();
  }
};

std::shared_ptr<ClipLoader> ClipLoader::create(std::string folder) {
  return std::make_shared<ClipLoader>(std::move(folder));
}

ClipLoader::ClipLoader(std::string folder) : folder_(std::move(folder)) {}

ClipLoader::~ClipLoader() {
  job_.reset();  // joins a load in flight; its result finds no loader
  if (clip_) clip_->dispose();
}

void ClipLoader::load(const std::string& name) {
  unload();
  name_ = name;
  loading_ = true;
  failed_ = false;
  uint64_t gen = ++generation_;
  // Waits for the thread of an earlier load if it is still reading. Its result carries an older
  // generation, so finish ignores it.
  job_.reset();
  job_ = std::make_shared<Job>();
  eng::Engine* engine = &eng::engine();
  engine->jobStarted();
  std::weak_ptr<ClipLoader> weak = weak_from_this();
  std::string folder = resolveMediaPath(folder_);
  if (!folder.empty() && folder.back() != '/') folder += '/';
  job_->thread = std::thread([weak, engine, folder, name, gen] {
    std::string path = folder + name;
    auto anim = LottieAnimation::fromFile(path);
    if (!anim) {
      path = folder + name + ".json";
      anim = LottieAnimation::fromFile(path);
    }
    std::string sound;
    if (anim) {
      std::filesystem::path p(path);
      // Only ".json" is cut off: "cat" and "cat.json" both look for "cat.mp3", while a file
      // "cat.dat" looks for "cat.dat.mp3".
      if (p.extension() == ".json") p.replace_extension();
      std::string candidate = p.string() + ".mp3";
      std::error_code ec;
      if (std::filesystem::is_regular_file(candidate, ec)) sound = candidate;
    }
    engine->post([weak, gen, anim, sound] {
      if (auto self = weak.lock()) self->finish(gen, anim, sound);
    });
    engine->jobFinished();
  });
}

void ClipLoader::finish(uint64_t generation, std::shared_ptr<LottieAnimation> anim, std::string sound) {
  if (generation != generation_ || !loading_) return;  // unloaded or replaced meanwhile
  loading_ = false;
  if (!anim) {
    failed_ = true;
    dispatch(kFailed);
    return;
  }
  clip_ = std::make_shared<OverlayClip>(std::move(anim), name_);
  clip_->setSoundPath(std::move(sound));
  // Started before the event goes out, so a listener of kLoaded gets a clip that is already
  // playing.
  clip_->play();
  dispatch(kLoaded);
}

void ClipLoader::unload() {
  // Raised even when no clip is there, which is what cancels a load in flight; its thread runs on,
  // but its result no longer matches.
  generation_++;
  loading_ = false;
  if (!clip_) return;
  // The member is emptied first, so code reached by the teardown below already sees the loader
  // without a clip.
  auto c = std::move(clip_);
  clip_ = nullptr;
  c->stop();
  c->setVisible(false);
  c->removeFromParent(false);
  c->dispose();
}

}  // namespace platform
