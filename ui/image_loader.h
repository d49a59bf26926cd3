#pragma once
// Shows a picture from a file (decoded off the UI thread) or from a texture, scaled into its
// box with or without keeping the aspect ratio. A file that cannot be loaded shows nothing;
// a load that completes after the loader was disposed, or after its source changed, does
// nothing. Events: "complete" when a picture is shown, "error" when a file failed.
#include <memory>
#include <string>

#include "engine/texture.h"
#include "ui/control.h"

namespace ui {

class ImageLoader : public Control {
 public:
  ImageLoader();
  static std::shared_ptr<ImageLoader> make() { return std::make_shared<ImageLoader>(); }
  static std::shared_ptr<ImageLoader> make(const std::string& path) {
    auto l = make();
    l->setSource(path);
    return l;
  }
  const char* className() const override { return "ImageLoader"; }

  // A file path; "" shows nothing. A relative path is read from the base folder, and the
  // driver sees the path as given ("file:" + path).
  void setSource(const std::string& path);
  // Where relative sources are read from (the application folder); empty: the working folder.
  static void setBaseFolder(const std::string& dir);
  static const std::string& baseFolder();
  void setTexture(eng::TexturePtr tex);
  const std::string& source() const { return source_; }
  bool isLoading() const { return loading_; }
  bool isLoaded() const { return loaded_; }

  // Kept (default): the picture fits inside the box; else it is stretched to it.
  void setKeepAspectRatio(bool keep);
  // Where a picture that keeps its aspect lies within the box (default: centred).
  void setAlign(HAlign h, VAlign v);

  // The picture's own size (0 until loaded).
  float naturalWidth() const { return naturalW_; }
  float naturalHeight() const { return naturalH_; }
  // The picture node, or null while nothing is shown.
  eng::Image* image() const;

 protected:
  void layoutContent() override;

 private:
  void clear();
  void show(const eng::TexturePtr& tex, float w, float h, const std::string& label);
  std::string source_;
  uint64_t generation_ = 0;
  bool loading_ = false, loaded_ = false, keepAspect_ = true;
  HAlign hAlign_ = HAlign::Center;
  VAlign vAlign_ = VAlign::Center;
  float naturalW_ = 0, naturalH_ = 0, lastW_ = -1, lastH_ = -1;
  eng::NodePtr image_;
  eng::NodePtr sizer_;
};

using ImageLoaderPtr = std::shared_ptr<ImageLoader>;

}  // namespace ui
