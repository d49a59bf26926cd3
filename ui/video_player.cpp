/*
 * Plays a video stream into a stretched picture and keeps a seek slider in step with it. Setting a
 * source creates the stream and its callbacks, and a frame listener then updates the stream and
 * reports its position every frame. Position flows from the stream to the slider through setValue,
 * which is silent, while a user's drag flows back through kChange into seek, so the two directions
 * don't feed each other. Most methods accept a missing stream, the state before a source and after
 * stop.
 */
#include "ui/video_player.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/renderer.h"
#include "engine/touch.h"
#include "platform/media.h"

namespace ui {

namespace {
constexpr uint32_t kBarColor = 0x3B3B3B;
constexpr uint32_t kTrackColor = 0x8C8C8C;
constexpr uint32_t kFillColor = 0xF2A93B;
constexpr uint32_t kThumbColor = 0xFFFFFF;
constexpr float kTrackHeight = 4, kThumbWidth = 10;
}  // namespace

void VideoPicture::render(eng::Renderer& r, const eng::RenderState& state) {
  // Draws with the box's own size, not the texture's; without a texture nothing is drawn.
  if (tex_) r.drawTexture(*tex_, state.matrix, w_, h_, color_, state.alpha);
}

// ---- SeekSlider ----

SeekSlider::SeekSlider(float w, float h) : w_(w), h_(h) {
  track_ = eng::Quad::make(w, kTrackHeight, kTrackColor);
  fill_ = eng::Quad::make(0, kTrackHeight, kFillColor);
  thumb_ = eng::Quad::make(kThumbWidth, h, kThumbColor);
  thumb_->setName("thumb");
  addChild(track_);
  addChild(fill_);
  addChild(thumb_);
  on(eng::kTouch, [this](eng::Event& e) { onTouch(e); });
  layout();
}

void SeekSlider::setSize(float w, float h) {
  w_ = w;
  h_ = h;
  layout();
}

void SeekSlider::setMaximum(double m) {
  maximum_ = std::max(0.0, m);
  // A smaller maximum pulls the value down with it, so the value stays between 0 and the maximum.
  value_ = std::clamp(value_, 0.0, maximum_);
  layout();
}

void SeekSlider::setValue(double v) {
  value_ = std::clamp(v, 0.0, maximum_);
  layout();
}

void SeekSlider::layout() {
  // The thumb's left edge travels the width less the thumb, and the fill ends at the thumb's
  // middle. At width 200 and half the maximum, travel is 190, the thumb sits at 95 and the fill is
  // 100 long.
  float travel = std::max(0.0f, w_ - kThumbWidth);
  float ratio = maximum_ > 0 ? float(value_ / maximum_) : 0.0f;
  float thumbH = std::max(1.0f, h_ - 4);
  track_->setSize(w_, kTrackHeight);
  track_->setPosition(0, (h_ - kTrackHeight) / 2);
  fill_->setSize(kThumbWidth / 2 + travel * ratio, kTrackHeight);
  fill_->setPosition(0, (h_ - kTrackHeight) / 2);
  thumb_->setSize(kThumbWidth, thumbH);
  thumb_->setPosition(travel * ratio, (h_ - thumbH) / 2);
}

eng::Node* SeekSlider::hitTest(eng::Vec2 local) {
  // The whole bar answers, so a tap beside the thumb seeks there too.
  if (!visible() || !touchable()) return nullptr;
  return localRect().contains(local) ? this : nullptr;
}

double SeekSlider::valueAt(float x) const {
  // Inverse of layout(): x is taken as the thumb's middle, so x = 100 on a 200 wide bar gives 95 /
  // 190, half the maximum. The floor of 1 avoids dividing by zero on a bar no wider than the
  // thumb.
  float travel = std::max(1.0f, w_ - kThumbWidth);
  double ratio = std::clamp(double(x - kThumbWidth / 2) / travel, 0.0, 1.0);
  return ratio * maximum_;
}

void SeekSlider::onTouch(eng::Event& e) {
  auto* te = dynamic_cast<eng::TouchEvent*>(&e);
  if (!te) return;
  const eng::Touch* t = te->getTouch(this);
  if (!t || t->phase == eng::TouchPhase::Hover) return;
  if (t->phase == eng::TouchPhase::Began) dragging_ = true;
  if (!dragging_) return;
  eng::Vec2 p = t->location(this);
  double v = valueAt(p.x);
  // Cleared before the dispatch, so the position report that follows the final seek may move the
  // thumb again.
  if (t->phase == eng::TouchPhase::Ended) dragging_ = false;
  // Only moves that change nothing are dropped; a press or release dispatches even with an equal
  // value.
  if (v == value_ && t->phase == eng::TouchPhase::Moved) return;
  value_ = v;
  layout();
  // Keeps the slider alive if a listener drops its last owner during the dispatch.
  auto keep = shared_from_this();
  dispatch(kChange);
}

// ---- VideoPlayer ----

VideoPlayer::VideoPlayer(float w, float h) : w_(w), h_(h) {
  picture_ = std::make_shared<VideoPicture>();
  picture_->setName("picture");
  bar_ = std::make_shared<eng::Container>();
  bar_->setName("controlBar");
  barBackground_ = eng::Quad::make(w, kBarHeight, kBarColor);
  slider_ = std::make_shared<SeekSlider>(w, kBarHeight);
  slider_->setName("seekSlider");
  bar_->addChild(barBackground_);
  bar_->addChild(slider_);
  addChild(picture_);
  addChild(bar_);
  slider_->on(SeekSlider::kChange, [this](eng::Event&) { seek(slider_->value()); });
  layout();
}

void VideoPlayer::setSize(float w, float h) {
  w_ = w;
  h_ = h;
  layout();
}

void VideoPlayer::layout() {
  float pictureH = std::max(0.0f, h_ - kBarHeight);
  picture_->setPosition(0, 0);
  picture_->setSize(w_, pictureH);
  bar_->setPosition(0, pictureH);
  barBackground_->setSize(w_, kBarHeight);
  slider_->setSize(w_, kBarHeight);
}

void VideoPlayer::setSource(const std::string& path) {
  stop();
  source_ = path;
  // No earlier report can equal -1, so a new stream's position 0 is still announced.
  reported_ = -1;
  slider_->setMaximum(0);
  platform::mediaLog("video " + platform::mediaLabel(path));
  stream_ = std::make_unique<platform::VideoStream>(platform::resolveMediaPath(path));
  auto* s = stream_.get();
  s->onReady = [this] {
    // The range must be set before a position is reported: with the maximum still 0, setValue
    // would clamp every position to 0.
    slider_->setMaximum(stream_->duration());
    showPicture();
    auto keep = shared_from_this();
    dispatch(kReady);
    // A kReady listener may have stopped or disposed the player.
    if (!isDisposed() && stream_) reportPosition();
  };
  s->onPicture = [this] { showPicture(); };
  s->onFailed = [this] {
    auto keep = shared_from_this();
    dispatch(kFailed);
  };
  s->onEnd = [this] {
    reportPosition();
    auto keep = shared_from_this();
    if (!isDisposed()) dispatch(kComplete);
  };
  if (autoPlay_) s->play();
  if (!ticker_) {
    // The listener holds the player weakly, so it doesn't keep it alive. It is made once and
    // serves later sources too.
    std::weak_ptr<Node> weak = weak_from_this();
    ticker_ = onEnterFrame([weak](double) {
      if (auto self = weak.lock()) static_cast<VideoPlayer*>(self.get())->tick();
    });
  }
}

void VideoPlayer::tick() {
  if (!stream_) return;
  auto keep = shared_from_this();
  stream_->update();
  if (stream_ && !isDisposed()) reportPosition();
}

void VideoPlayer::reportPosition() {
  if (!stream_ || !stream_->ready()) return;
  double p = stream_->position();
  // While the user drags, the thumb follows the finger, not the playback.
  if (!slider_->dragging()) slider_->setValue(p);
  if (p == reported_) return;
  // Stored before the dispatch, so a listener that causes another report at the same position
  // doesn't trigger a second event.
  reported_ = p;
  auto keep = shared_from_this();
  dispatch(kPositionChange);
}

void VideoPlayer::showPicture() {
  if (!stream_ || !stream_->picture()) return;
  if (platform::uploadPicture(texture_, stream_->picture()->image, "video:" + source_))
    picture_->show(texture_);
}

void VideoPlayer::play() {
  if (stream_) stream_->play();
}

void VideoPlayer::pause() {
  if (stream_) stream_->pause();
}

void VideoPlayer::stop() {
  if (!stream_) return;
  // The last picture and the source path remain; position and total time now read 0.
  stream_.reset();  // joins the decoding thread, closes the sound device
  platform::mediaLog("video-stop");
}

bool VideoPlayer::isPlaying() const { return stream_ && (stream_->playing() || stream_->playRequested()); }
bool VideoPlayer::isReady() const { return stream_ && stream_->ready(); }

void VideoPlayer::seek(double seconds) {
  if (!stream_) return;
  stream_->seek(seconds);
  // Reports at once instead of waiting for the next frame, so the slider follows while paused too.
  reportPosition();
}

double VideoPlayer::position() const { return stream_ ? stream_->position() : 0; }
double VideoPlayer::totalTime() const { return stream_ ? stream_->duration() : 0; }

void VideoPlayer::describeExtra(std::string& out) const {
  const char* state = "none";
  if (stream_) {
    // Order matters: failure is tested before readiness, and "paused" is what remains for a ready
    // stream neither playing nor ended.
    if (stream_->failed()) state = "failed";
    else if (!stream_->ready()) state = "loading";
    else if (stream_->playing()) state = "playing";
    else if (stream_->ended()) state = "ended";
    else state = "paused";
  }
  char buf[64];
  std::snprintf(buf, sizeof buf, " time=%.2f/%.2f state=%s", position(), totalTime(), state);
  out += buf;
}

void VideoPlayer::onDispose() {
  stop();
  ticker_.reset();
  texture_.reset();
  // The picture holds its own texture pointer, so both must be cleared.
  picture_->show(nullptr);
}

}  // namespace ui
