/*
 * Loads a picture in the background, or takes a ready texture, and fits it into the control's box.
 * Both ways start with clear() and end in show(), which adds the image node, lays out and
 * announces completion. The generation counter ties a finished load to the request that started
 * it, so a late result cannot replace a newer picture.
 */
#include "ui/image_loader.h"

#include <algorithm>

#include "engine/engine.h"

namespace ui {

namespace {

// A picture whose size is known even where no texture could be made (no GL: logic tests).
class LoadedImage : public eng::Image {
 public:
  LoadedImage(eng::TexturePtr tex, float w, float h) : eng::Image(std::move(tex)) {
    w_ = w;
    h_ = h;
  }
};

std::string& base() {
  static std::string b;
  return b;
}

}  // namespace

ImageLoader::ImageLoader() {
  // Never drawn; it carries the size of the box, also while there is no picture.
  sizer_ = eng::Quad::make(0, 0);
  sizer_->setVisible(false);
  sizer_->setTouchable(false);
  addChild(sizer_);
}

eng::Image* ImageLoader::image() const { return static_cast<eng::Image*>(image_.get()); }

void ImageLoader::clear() {
  // Makes the results of loads still running stale.
  generation_++;
  if (image_) image_->removeFromParent(true);
  image_.reset();
  loading_ = loaded_ = false;
  naturalW_ = naturalH_ = 0;
  invalidate();
}

void ImageLoader::setBaseFolder(const std::string& dir) { base() = dir; }
const std::string& ImageLoader::baseFolder() { return base(); }

void ImageLoader::setSource(const std::string& path) {
  clear();
  source_ = path;
  if (path.empty()) return;
  // With the base "/app", "a.png" is read from "/app/a.png"; a path starting with a slash is used
  // as it is.
  const std::string file = path.front() == '/' || base().empty() ? path : base() + "/" + path;
  loading_ = true;
  eng::Engine* eng = &eng::engine();
  eng->jobStarted();
  std::weak_ptr<Node> weak = weak_from_this();
  const uint64_t gen = generation_;
  // The background job only decodes; the loader's fields and the texture are left to the posted
  // callback.
  eng->runInBackground([eng, weak, gen, path, file] {
    auto pixels = std::make_shared<eng::PixelImage>(eng::decodeImageFile(file));
    eng->post([weak, gen, path, pixels] {
      auto self = std::static_pointer_cast<ImageLoader>(weak.lock());
      if (!self || self->isDisposed() || self->generation_ != gen) return;
      self->loading_ = false;
      if (!pixels->valid()) {
        self->dispatch("error");
        return;
      }
      eng::TexturePtr tex;
      if (eng::Engine::exists() && eng::engine().renderer()) tex = eng::Texture::fromImage(*pixels, path);
      self->show(tex, float(pixels->width), float(pixels->height), "file:" + path);
    });
    // Reported after the post, so the result is already queued when the job counts as finished.
    eng->jobFinished();
  });
}

void ImageLoader::setTexture(eng::TexturePtr tex) {
  clear();
  source_.clear();
  if (!tex) return;
  show(tex, tex->width(), tex->height(), "");
}

void ImageLoader::show(const eng::TexturePtr& tex, float w, float h, const std::string& label) {
  auto img = std::make_shared<LoadedImage>(tex, w, h);
  img->setTouchable(true);
  if (!label.empty()) img->setSourceLabel(label);
  image_ = img;
  addChild(image_);
  naturalW_ = w;
  naturalH_ = h;
  loaded_ = true;
  invalidate();
  // Laid out before the event, so listeners read the final size and position.
  validate();
  dispatch("complete");
}

void ImageLoader::setKeepAspectRatio(bool keep) {
  keepAspect_ = keep;
  invalidate();
}

void ImageLoader::setAlign(HAlign h, VAlign v) {
  hAlign_ = h;
  vAlign_ = v;
  invalidate();
}

void ImageLoader::layoutContent() {
  const float bw = boxWidth(), bh = boxHeight();
  float w = bw, h = bh;
  if (image_ && naturalW_ > 0 && naturalH_ > 0) {
    // A 200x100 picture in a 100x100 box gets the scales 0.5 and 1. Keeping the aspect takes the
    // smaller for both, giving 100x50, and centring puts it at y 25. With only a width of 100
    // given, the height becomes 50, or stays 100 when the aspect is not kept.
    float sx = 1, sy = 1;
    if (bw > 0 && bh > 0) {
      sx = bw / naturalW_;
      sy = bh / naturalH_;
      if (keepAspect_) sx = sy = std::min(sx, sy);
    } else if (bw > 0) {
      sx = bw / naturalW_;
      sy = keepAspect_ ? sx : 1;
    } else if (bh > 0) {
      sy = bh / naturalH_;
      sx = keepAspect_ ? sy : 1;
    }
    const float iw = naturalW_ * sx, ih = naturalH_ * sy;
    if (w <= 0) w = iw;
    if (h <= 0) h = ih;
    image_->setScaleX(sx);
    image_->setScaleY(sy);
    image_->setPosition((w - iw) * alignFactor(hAlign_), (h - ih) * alignFactor(vAlign_));
  }
  w = std::max(0.f, w);
  h = std::max(0.f, h);
  static_cast<eng::Quad&>(*sizer_).setSize(w, h);
  // The last size starts at -1, so the first layout always tells the parent.
  if (w != lastW_ || h != lastH_) {
    lastW_ = w;
    lastH_ = h;
    invalidateParent();
  }
}

}  // namespace ui
