#include "objects/player/mascot.h"

#include "app/start_point.h"
#include "engine/clock.h"
#include "objects/common/store_image.h"

namespace quorvel {

void Mascot::onAddedToStage() {
  if (speak_) return;
  const float w = stageW(), h = stageH();
  auto clip = [](const char* prefix, const char* name) {
    auto frames = StartPoint::assets ? StartPoint::assets->getTextures(prefix) : std::vector<eng::TexturePtr>{};
    auto c = eng::Clip::make(frames, 24);
    c->setName(name);
    // One-shot: a long frame step must stop on the last frame, where the end watch sees it,
    // not wrap round and talk on until the next request.
    c->setLoop(false);
    c->pause();
    c->setVisible(false);
    c->setTouchable(false);
    return c;
  };
  speak_ = clip("speak00", "speak");
  happy_ = clip("happy00", "happy");
  sad_ = clip("sad0", "sad");
  for (auto& c : {speak_, happy_, sad_}) {
    setWidthKeepingAspect(*c, w / 6);
    addChild(c);
  }
  speak_->setPosition(0.9f * w, 0.7f * h);
  happy_->setPosition(speak_->x() + 0.026f * w, speak_->y() + 0.0185f * h);
  sad_->setPosition(speak_->x() + 0.013f * w, speak_->y() - 0.012f * h);
}

void Mascot::cancelWatches() {
  // The frame clock holds the listeners: dropping them here alone would leave them running.
  for (auto& w : watches_) w->cancel();
  watches_.clear();
}

void Mascot::hide() {
  cancelWatches();
  for (auto& c : {speak_, happy_, sad_}) {
    if (!c) continue;
    c->setVisible(false);
    c->pause();
  }
}

void Mascot::startEndWatch(const std::shared_ptr<eng::Clip>& clip) {
  std::weak_ptr<eng::Clip> weak = clip;
  auto holder = std::make_shared<std::weak_ptr<eng::FrameListener>>();
  auto watch = onEnterFrame([weak, holder](double) {
    auto c = weak.lock();
    if (!c || c->numFrames() == 0) return;
    if (c->currentFrame() + 1 >= c->numFrames()) {
      // At its last frame the clip rests on its second one.
      c->setCurrentFrame(1);
      c->pause();
      if (auto w = holder->lock()) w->cancel();
    }
  });
  *holder = watch;
  watches_.push_back(watch);
}

void Mascot::react(const std::string& reactType) {
  if (!speak_) return;
  hide();
  std::shared_ptr<eng::Clip> c;
  if (reactType == "speak") c = speak_;
  else if (reactType == "happy") c = happy_;
  else if (reactType == "sad") c = sad_;
  if (!c) return;
  c->setVisible(true);
  c->play();
  startEndWatch(c);
}

void Mascot::stopSpeak() {
  if (!speak_) return;
  cancelWatches();
  for (auto& c : {speak_, happy_, sad_})
    if (c->visible()) {
      c->setCurrentFrame(1);
      c->pause();
      return;
    }
  sad_->setCurrentFrame(1);
  sad_->pause();
}

}  // namespace quorvel
