/*
 * Loads the clip named by the slide's text and, once it arrives, lays it on the stage's overlay;
 * disposal unloads it.
 */
#include "objects/player/clip_slide.h"

#include "engine/engine.h"
#include "objects/common/store_image.h"
#include "platform/clip.h"

namespace quorvel {

void ClipSlide::onStageReady() {
  const float w = stageW(), h = stageH();
  loader_ = platform::ClipLoader::create();
  std::weak_ptr<Node> weak = weak_from_this();
  loader_->on(platform::ClipLoader::kLoaded, [this, weak, w, h](eng::Event&) {
    // The load can finish after the slide has gone, so the weak pointer is tested before any
    // member is touched.
    if (!weak.lock() || isDisposed() || !loader_) return;
    if (auto clip = loader_->clip()) {
      clip->setPosition(w / 6, h / 13);
      clip->setSize(0.8f * w, h - h / 6);
      eng::engine().stage().overlay()->addChild(clip);
    }
  });
  loader_->load(value().text());
}

void ClipSlide::onDispose() {
  if (loader_) loader_->unload();
  loader_.reset();
}

}  // namespace quorvel
