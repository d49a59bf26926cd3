#pragma once
// Textures: a GL texture (premultiplied alpha) and named regions of it (atlas sub-textures).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/geom.h"

namespace eng {

// Decoded pixels, RGBA8, premultiplied alpha, rows top to bottom.
struct PixelImage {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
  bool opaque = false;  // every pixel's alpha is 255 (known to the decoder; false: unknown)
  bool valid() const { return width > 0 && height > 0; }
};

// Decodes PNG or JPEG (SDL2_image); thread-safe, usable off the UI thread. Empty image on failure.
PixelImage decodeImage(const void* data, size_t size);
PixelImage decodeImageFile(const std::string& path);
// A copy of a rectangle of an image's pixels; the part outside the image stays transparent.
PixelImage copyRect(const PixelImage& img, int x, int y, int w, int h);

// Generation of the live GL context (0: none); GL names are deleted only in the context that
// made them.
uint64_t glContextGeneration();

// What a GL texture holds, for the renderer's change check: a number given anew whenever a
// texture is made or its pixels are replaced (never the same for two contents, whatever the
// GL name). 0 for names the engine did not make.
uint64_t textureStamp(unsigned glId);

class GlTexture {
 public:
  GlTexture(unsigned id, int w, int h, bool opaque = false)
      : id_(id), width_(w), height_(h), gen_(glContextGeneration()), opaque_(opaque) {}
  // Keeps the pixels and uploads them at the first call of id(): a picture that is never drawn
  // costs no upload, and one that is costs it when first drawn, not at load time.
  explicit GlTexture(PixelImage pending);
  ~GlTexture();
  GlTexture(const GlTexture&) = delete;
  GlTexture& operator=(const GlTexture&) = delete;
  // The GL name (UI thread, GL context current): uploads kept pixels first. 0 when the upload
  // failed or no context is live.
  unsigned id() {
    if (pending_) upload();
    return id_;
  }
  // Whether the pixels are on the GL side yet.
  bool uploaded() const { return !pending_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // Every texel fully opaque: drawn at full alpha it hides what lies below.
  bool opaque() const { return opaque_; }
  // Replaces every pixel (same size), e.g. the next frame of a video. False when the sizes differ.
  bool replacePixels(const PixelImage& img);

 private:
  void upload();
  std::unique_ptr<PixelImage> pending_;
  unsigned id_;
  int width_, height_;
  uint64_t gen_;
  bool opaque_;
};

class Texture;
using TexturePtr = std::shared_ptr<Texture>;

class Texture {
 public:
  // Uploads pixels (UI thread, GL context current). Null if the image is invalid.
  static TexturePtr fromImage(const PixelImage& img, const std::string& name = "");
  // Takes the pixels over; they are uploaded when the texture is first drawn (UI thread). Null
  // if the image is invalid or no GL context is live.
  static TexturePtr deferred(PixelImage&& img, const std::string& name = "");
  static TexturePtr loadFile(const std::string& path);  // decode + upload; null on failure
  // An empty texture usable as a render target.
  static TexturePtr createEmpty(int w, int h, const std::string& name = "");
  // A region of a parent texture. `frame` is the untrimmed rectangle relative to the region
  // (x, y <= 0 when trimmed); an empty frame means no trimming.
  static TexturePtr sub(const TexturePtr& parent, Rect region, Rect frame, const std::string& name);

  const std::shared_ptr<GlTexture>& base() const { return base_; }
  unsigned glId() const { return base_ ? base_->id() : 0; }
  const Rect& region() const { return region_; }  // pixels within the base texture
  const Rect& frame() const { return frame_; }    // empty when untrimmed
  bool trimmed() const { return !frame_.isEmpty(); }
  // Logical (untrimmed) size.
  float width() const { return trimmed() ? frame_.w : region_.w; }
  float height() const { return trimmed() ? frame_.h : region_.h; }
  const std::string& name() const { return name_; }
  void setName(const std::string& n) { name_ = n; }
  // Texture coordinates of the region's corners.
  float u0() const;
  float v0() const;
  float u1() const;
  float v1() const;

 private:
  static TexturePtr whole(std::shared_ptr<GlTexture> base, const std::string& name);
  std::shared_ptr<GlTexture> base_;
  Rect region_;
  Rect frame_;
  std::string name_;
};

// A texture atlas: a picture plus an XML list of named regions:
// <TextureAtlas imagePath="x.png"><SubTexture name="a" x= y= width= height=
//   [frameX= frameY= frameWidth= frameHeight=]/>...</TextureAtlas>
struct AtlasRegion {
  std::string name;
  Rect region;
  Rect frame;  // empty when untrimmed
};
std::vector<AtlasRegion> parseAtlasXml(const std::string& xml);  // empty on malformed input

}  // namespace eng
