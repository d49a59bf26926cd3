#pragma once
// Animation clips: Lottie JSON files played with rlottie on the stage's overlay.
//
// A clip renders its frames at the size it is shown at, so it stays sharp when stretched over
// the content area. Frames are rendered on the UI thread while that is cheap, on a thread of
// the clip's own once a frame costs more than kWorkerThresholdMs; every frame asked of that
// thread is an engine job, so a driver that waits for the jobs sees the frame that is due.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "engine/event.h"
#include "engine/node.h"
#include "engine/texture.h"

namespace rlottie {
class Animation;
}

namespace platform {

// A parsed Lottie animation. One thread at a time.
class LottieAnimation {
 public:
  static std::shared_ptr<LottieAnimation> fromFile(const std::string& path);  // null on failure
  static std::shared_ptr<LottieAnimation> fromData(const std::string& json);  // null on failure
  ~LottieAnimation();
  double frameRate() const { return fps_; }
  size_t totalFrames() const { return frames_; }
  int width() const { return w_; }
  int height() const { return h_; }
  // Renders a frame stretched to w x h into img (RGBA8, premultiplied alpha).
  void render(size_t frame, int w, int h, eng::PixelImage& img);

 private:
  explicit LottieAnimation(std::unique_ptr<rlottie::Animation> a);
  std::unique_ptr<rlottie::Animation> anim_;
  double fps_ = 0;
  size_t frames_ = 0;
  int w_ = 0, h_ = 0;
};

// A clip on the overlay: runs by itself at the animation's frame rate and loops. The driver
// lists it by its name (the clip's file name) with its bounds and frame.
class OverlayClip : public eng::Node {
 public:
  static constexpr double kWorkerThresholdMs = 2.0;

  OverlayClip(std::shared_ptr<LottieAnimation> anim, std::string fileName);
  ~OverlayClip() override;
  const char* className() const override { return "OverlayClip"; }
  void describeExtra(std::string& out) const override;

  // The box the clip is stretched to, in its own space (the animation's size at first).
  void setSize(float w, float h);
  eng::Rect localRect() const override { return {0, 0, w_, h_}; }

  // Plays from where it stands, with its sound (if it has one) from the start.
  void play();
  // Stops the clip and its sound; the picture stays.
  void stop();
  bool isPlaying() const { return playing_; }
  size_t numFrames() const;
  double fps() const;
  size_t currentFrame() const { return frame_; }
  // Moves the clip on by dt seconds (the frame clock calls it while the clip plays).
  void advanceTime(double dt);

  // The sound that plays with the clip (empty: none).
  void setSoundPath(std::string path) { soundPath_ = std::move(path); }
  const std::string& soundPath() const { return soundPath_; }
  bool soundPlaying() const { return bool(stopSound_); }

  // The picture showing (its frame and the pixel size it was rendered at).
  const eng::PixelImage& picture() const { return picture_; }
  size_t pictureFrame() const { return shownFrame_; }
  const eng::TexturePtr& texture() const { return tex_; }
  // Whether frames are rendered on the clip's own thread.
  bool rendersOnWorker() const { return bool(worker_); }
  // Forces rendering on the clip's own thread (tests and benchmarks).
  void useWorker();

  // Brings the picture to the due frame at the current display size.
  void refresh();
  void render(eng::Renderer& r, const eng::RenderState& state) override;

  // Internal: the clip's rendering thread, and its results on the UI thread.
  struct Worker;
  void workerDone(size_t frame, int w, int h, eng::PixelImage&& img);

 protected:
  void onDispose() override;

 private:
  void show(size_t frame, int w, int h, eng::PixelImage&& img);
  void stopSoundNow();
  void displaySize(int& w, int& h) const;

  std::shared_ptr<LottieAnimation> anim_;
  float w_ = 0, h_ = 0;
  bool playing_ = false;
  double time_ = 0;  // seconds into the current loop
  size_t frame_ = 0;
  // What the picture shows; shownW_ == 0 before the first one.
  size_t shownFrame_ = 0;
  int shownW_ = 0, shownH_ = 0;
  eng::PixelImage picture_;
  eng::TexturePtr tex_;
  std::string soundPath_;
  std::function<void()> stopSound_;
  std::shared_ptr<eng::FrameListener> ticker_;
  std::shared_ptr<Worker> worker_;
};

// Loads a clip file from a folder ("media/swfs/" of the application folder unless told
// otherwise) without blocking: the name as given, else the name + ".json". Dispatches
// kLoaded or kFailed on the UI thread. A sound file of the same base name + ".mp3" beside it
// plays with the clip. An unload cancels a load in flight: nothing is reported for it.
class ClipLoader : public eng::EventTarget, public std::enable_shared_from_this<ClipLoader> {
 public:
  static constexpr const char* kLoaded = "loaded";
  static constexpr const char* kFailed = "failed";
  static constexpr const char* kDefaultFolder = "media/swfs/";

  static std::shared_ptr<ClipLoader> create(std::string folder = kDefaultFolder);
  explicit ClipLoader(std::string folder);
  ~ClipLoader() override;

  void load(const std::string& name);
  bool loading() const { return loading_; }
  bool loaded() const { return bool(clip_); }
  bool failedLoad() const { return failed_; }
  const std::string& name() const { return name_; }
  // The loaded clip, playing from the moment it loaded; null before.
  const std::shared_ptr<OverlayClip>& clip() const { return clip_; }
  // Hides and stops the clip with its sound, removes it from its parent and lets it go.
  void unload();

 protected:
  std::shared_ptr<void> keepAlive() override { return shared_from_this(); }

 private:
  void finish(uint64_t generation, std::shared_ptr<LottieAnimation> anim, std::string sound);
  std::string folder_, name_;
  bool loading_ = false, failed_ = false;
  uint64_t generation_ = 0;
  std::shared_ptr<OverlayClip> clip_;
  struct Job;
  std::shared_ptr<Job> job_;
};

}  // namespace platform
