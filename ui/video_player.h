#pragma once
// The video player control: the video picture stretched over the player, with a control bar
// holding a seek slider below it.
#include <memory>
#include <string>

#include "engine/node.h"
#include "platform/video.h"

namespace ui {

// A picture stretched to a fixed box whatever the size of its texture.
class VideoPicture : public eng::Image {
 public:
  VideoPicture() : eng::Image(nullptr) {}
  const char* className() const override { return "VideoPicture"; }
  void setSize(float w, float h) {
    w_ = w;
    h_ = h;
  }
  // Replaces the texture; the box stays.
  void show(eng::TexturePtr tex) { tex_ = std::move(tex); }
  void render(eng::Renderer& r, const eng::RenderState& state) override;
};

// A horizontal slider with a draggable thumb. Dispatches kChange when the user moves it.
class SeekSlider : public eng::Container {
 public:
  static constexpr const char* kChange = "change";
  SeekSlider(float w, float h);
  const char* className() const override { return "SeekSlider"; }
  void setSize(float w, float h);
  float barWidth() const { return w_; }
  float barHeight() const { return h_; }
  double value() const { return value_; }
  double maximum() const { return maximum_; }
  void setMaximum(double m);
  // Moves the thumb without telling anyone (the player follows the playing position).
  void setValue(double v);
  bool dragging() const { return dragging_; }
  eng::Rect localRect() const override { return {0, 0, w_, h_}; }
  eng::Node* hitTest(eng::Vec2 local) override;
  const std::shared_ptr<eng::Quad>& thumb() const { return thumb_; }

 private:
  void layout();
  void onTouch(eng::Event& e);
  double valueAt(float x) const;
  float w_, h_;
  double value_ = 0, maximum_ = 0;
  bool dragging_ = false;
  std::shared_ptr<eng::Quad> track_, fill_, thumb_;
};

// Plays a video file. Children, top to bottom: the picture (the player's width, its height
// less the bar) and the control bar (kBarHeight high) with the seek slider.
// Events: kReady (the first picture is there), kPositionChange (while the position moves and
// after a seek), kComplete (played to the end), kFailed (the file cannot be played).
class VideoPlayer : public eng::Container {
 public:
  static constexpr float kBarHeight = 20;
  static constexpr const char* kReady = "ready";
  static constexpr const char* kPositionChange = "positionChange";
  static constexpr const char* kComplete = "complete";
  static constexpr const char* kFailed = "failed";

  VideoPlayer(float w, float h);
  static std::shared_ptr<VideoPlayer> make(float w, float h) { return std::make_shared<VideoPlayer>(w, h); }
  const char* className() const override { return "VideoPlayer"; }
  // For the driver: " time=POSITION/TOTAL state=loading|playing|paused|ended|failed|none".
  void describeExtra(std::string& out) const override;
  void setSize(float w, float h);
  eng::Rect localRect() const override { return {0, 0, w_, h_}; }

  // Starts loading the file (and playing it once ready, with autoplay).
  void setSource(const std::string& path);
  const std::string& source() const { return source_; }
  void setAutoPlay(bool on) { autoPlay_ = on; }
  bool autoPlay() const { return autoPlay_; }

  void play();
  void pause();
  // Ends the playback and its decoding; the player shows nothing new until a new source.
  void stop();
  // Playing, or asked to play (autoplay included) and waiting for its first picture.
  bool isPlaying() const;
  bool isReady() const;
  void seek(double seconds);
  double position() const;
  double totalTime() const;

  const std::shared_ptr<VideoPicture>& picture() const { return picture_; }
  const std::shared_ptr<eng::Container>& controlBar() const { return bar_; }
  const std::shared_ptr<SeekSlider>& seekSlider() const { return slider_; }
  // The stream being played (null before a source and after stop).
  platform::VideoStream* stream() const { return stream_.get(); }

 protected:
  void onDispose() override;

 private:
  void layout();
  void tick();
  void showPicture();
  void reportPosition();
  float w_, h_;
  std::string source_;
  bool autoPlay_ = true;
  std::unique_ptr<platform::VideoStream> stream_;
  eng::TexturePtr texture_;
  double reported_ = -1;
  std::shared_ptr<VideoPicture> picture_;
  std::shared_ptr<eng::Container> bar_;
  std::shared_ptr<eng::Quad> barBackground_;
  std::shared_ptr<SeekSlider> slider_;
  std::shared_ptr<eng::FrameListener> ticker_;
};

}  // namespace ui
