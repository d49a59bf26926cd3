/*
 * Builds its scene once, then works from two independent sources: touches on the draggable
 * picture, and a background job that hands a cut picture back to the UI thread. Moving only
 * follows the finger; whether the picture snaps or returns home is decided when the touch ends.
 * The job holds the screen weakly, so it may finish after the screen has gone.
 */
#include "screens/demo_screen.h"

#include "app/start_point.h"
#include "engine/engine.h"
#include "engine/texture.h"
#include "objects/common/store_image.h"
#include "ui/image_loader.h"

namespace quorvel {

namespace {
// Inclusive: squares that only touch at an edge count as overlapping.
bool overlaps(const eng::Rect& a, const eng::Rect& b) {
  return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}
}  // namespace

void DemoScreen::onAddedToStage() {
  if (built_) return;
  built_ = true;
  const float w = stageW(), h = stageH();
  addChild(eng::Quad::make(w, h, 0xFFFFFF));
  target_ = square("media/images/31_3.png", 0.1f * w);
  target_->setName("target");
  target_->setPosition(w / 2, h / 2);
  drag_ = square("media/images/226_8.png", 0.1f * w);
  drag_->setName("draggable");
  drag_->setPosition(kHomeX, kHomeY);
  drag_->on(eng::kTouch, [this](eng::Event& e) { onDrag(static_cast<eng::TouchEvent&>(e)); });
  loadSlice();
}

std::shared_ptr<ui::ImageLoader> DemoScreen::square(const char* file, float side) {
  auto loader = ui::ImageLoader::make();
  loader->setBoxSize(side, side);
  // The pivot is the centre, so positions mean centres: snapping can simply copy the target's x
  // and y.
  loader->setPivot(side / 2, side / 2);
  loader->setClipRect(eng::Rect{0, 0, side, side});  // a mask of its own size
  loader->setSource(StartPoint::appPath(file));
  addChild(loader);
  return loader;
}

void DemoScreen::onDrag(eng::TouchEvent& e) {
  // After a snap the cleared touchable flag also marks the picture as placed, so a late event
  // cannot move it.
  if (isDisposed() || !drag_->touchable()) return;
  if (const eng::Touch* t = e.getTouch(drag_.get(), eng::TouchPhase::Moved)) {
    const eng::Vec2 p = t->location(this);
    drag_->setPosition(p.x, p.y);
    return;
  }
  if (!e.getTouch(drag_.get(), eng::TouchPhase::Ended)) return;
  if (overlaps(drag_->bounds(this), target_->bounds(this))) {
    drag_->setPosition(target_->x(), target_->y());
    drag_->setTouchable(false);  // it stays there for the rest of the visit
  } else {
    drag_->setPosition(kHomeX, kHomeY);
  }
}

void DemoScreen::loadSlice() {
  const std::string file = StartPoint::appPath("media/images/myAnimal.png");
  eng::Engine* engine = &eng::engine();
  // Paired with jobFinished, which the worker calls only after the upload has been posted.
  engine->jobStarted();
  std::weak_ptr<Node> weak = weak_from_this();
  engine->runInBackground([engine, weak, file] {
    // Decoded and cut on a worker; only the upload waits for the UI thread.
    const eng::PixelImage whole = eng::decodeImageFile(file);
    auto piece = std::make_shared<eng::PixelImage>();
    // Below 3 pixels a side the division would give 0. A 302 x 200 picture gives a 100 x 66 piece
    // taken from (100, 66); leftover pixels are dropped.
    if (whole.width >= 3 && whole.height >= 3) {
      const int pw = whole.width / 3, ph = whole.height / 3;
      *piece = eng::copyRect(whole, pw, ph, pw, ph);  // second row, second column
    }
    engine->post([weak, piece] {
      auto self = std::static_pointer_cast<DemoScreen>(weak.lock());
      if (!self || self->isDisposed() || !piece->valid()) return;
      if (!eng::Engine::exists() || !eng::engine().renderer()) return;
      auto img = eng::Image::make(eng::Texture::fromImage(*piece, "myAnimal:middle"));
      img->setName("slice");
      img->setPosition(0, 0);
      self->addChild(img);  // above the other pictures
    });
    engine->jobFinished();
  });
}

}  // namespace quorvel
