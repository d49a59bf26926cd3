#include "objects/player/video_slide.h"

#include "app/media_finder.h"
#include "app/quorvel1t2nuvak.h"
#include "engine/engine.h"
#include "objects/common/store_image.h"
#include "objects/player/player_widgets.h"
#include "ui/video_player.h"

namespace quorvel {

namespace {
// The video stops this long before its end and stays on that picture.
constexpr double kVideoTail = 0.2;
bool inVideoTail(const ui::VideoPlayer& v) { return v.totalTime() > 0 && v.position() >= v.totalTime() - kVideoTail; }
}  // namespace

void VideoSlide::onStageReady() {
  const float w = stageW(), h = stageH();
  video_ = ui::VideoPlayer::make(0.8f * w, h - h / 5);
  video_->setName("video");
  addChild(video_);
  std::weak_ptr<ui::VideoPlayer> weakVideo = video_;
  video_->on(ui::VideoPlayer::kPositionChange, [this, weakVideo](eng::Event&) {
    auto v = weakVideo.lock();
    if (!v || v != video_ || !inVideoTail(*v)) return;
    // Also when a seek lands there or the video reached its very end by itself: it rests,
    // and the button offers to play it again.
    if (v->isPlaying()) v->pause();
    showPlayButton(true);
  });
  video_->setAutoPlay(true);
  video_->setSource(MediaFinder::getVideoUrl(value().text()));

  std::weak_ptr<Node> weakSelf = weak_from_this();
  auto& stage = eng::engine().stage();
  deactivateId_ = stage.on(Quorvel1T2Nuvak::DEACTIVATE, [this, weakSelf](eng::Event&) {
    if (weakSelf.lock() && !isDisposed()) suspend();
  });
  activateId_ = stage.on(Quorvel1T2Nuvak::ACTIVATE, [this, weakSelf](eng::Event&) {
    if (weakSelf.lock() && !isDisposed()) resume();
  });
}

void VideoSlide::attachButton(const std::shared_ptr<PlayPauseButton>& button) {
  button_ = button;
  showPlayButton(false);
}

void VideoSlide::showPlayButton(bool play) {
  auto b = button_.lock();
  if (!b || !b->play || !b->pause) return;
  b->play->setVisible(play);
  b->pause->setVisible(!play);
}

void VideoSlide::togglePlay() {
  if (!video_) return;
  if (video_->isPlaying()) {
    video_->pause();
    showPlayButton(true);
  } else {
    // From its last fraction of a second the video plays again from its beginning.
    if (inVideoTail(*video_)) video_->seek(0);
    video_->play();
    showPlayButton(false);
  }
}

void VideoSlide::rest() {
  if (video_) video_->pause();
  suspended_ = false;
}

void VideoSlide::suspend() {
  if (!video_ || !video_->isPlaying()) return;
  video_->pause();
  suspended_ = true;
}

void VideoSlide::resume() {
  if (!suspended_) return;
  suspended_ = false;
  if (video_) video_->play();
}

void VideoSlide::onDispose() {
  if (eng::Engine::exists()) {
    auto& stage = eng::engine().stage();
    if (deactivateId_) stage.off(deactivateId_);
    if (activateId_) stage.off(activateId_);
  }
  deactivateId_ = activateId_ = 0;
  if (video_) video_->stop();
  suspended_ = false;
}

}  // namespace quorvel
