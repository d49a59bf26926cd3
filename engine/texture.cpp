/*
 * Turns encoded pictures into premultiplied RGBA pixels, puts them into GL textures and describes
 * rectangles of those textures as lightweight views. Decoding touches no GL, while the upload
 * paths need a live context. A texture view shares its GL object with every view cut from it, so
 * the GL name goes when the last holder lets go. Each upload also renews a per-name stamp, which
 * lets a cached draw notice changed pixels behind an unchanged name. Atlas descriptions are parsed
 * separately into plain rectangles, ready for cutting such views.
 */
#include "engine/texture.h"

#include <algorithm>

#include <SDL.h>
#include <SDL_image.h>
#include <epoxy/gl.h>

#include <cmath>
#include <mutex>
#include <pugixml.hpp>

#include "engine/gl_context.h"

namespace eng {

uint64_t glContextGeneration() { return glctx::generation(); }

namespace {

void initImageLib() {
  static std::once_flag once;
  // Decoding may run on several threads at once, so the library setup is guarded to happen a
  // single time.
  std::call_once(once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
}

// Stamps of the GL names the engine made, by name (names are small integers, reused after a
// delete; a reused name gets a new stamp when it is made again). UI thread only.
std::vector<uint64_t>& stamps() {
  static std::vector<uint64_t> s;
  return s;
}
// Starts at 1 because 0 means that a name has no stamp.
uint64_t g_nextStamp = 1;

void restamp(unsigned id) {
  auto& s = stamps();
  // Grows with 64 spare slots so that a run of new names does not resize each time: id 10 on an
  // empty table gives 74 entries.
  if (id >= s.size()) s.resize(size_t(id) + 64, 0);
  s[id] = g_nextStamp++;
}

// Takes ownership of the surface and frees it on every path, including a failed conversion. A null
// surface gives an empty image, so callers can pass a loader's result straight in.
PixelImage fromSurface(SDL_Surface* loaded) {
  PixelImage img;
  if (!loaded) return img;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!s) return img;
  img.width = s->w;
  img.height = s->h;
  img.rgba.resize(size_t(s->w) * size_t(s->h) * 4);
  SDL_LockSurface(s);
  const auto* src = static_cast<const uint8_t*>(s->pixels);
  unsigned alphaAnd = 255;
  for (int y = 0; y < s->h; ++y) {
    // Surface rows may be padded, so the source steps by pitch while the output is tightly packed
    // at four bytes per pixel.
    const uint8_t* row = src + size_t(y) * size_t(s->pitch);
    uint8_t* out = img.rgba.data() + size_t(y) * size_t(s->w) * 4;
    for (int x = 0; x < s->w; ++x) {
      // For example, colour 200 at alpha 128 becomes (25600 + 127) / 255 = 100; at alpha 255 a
      // colour comes out unchanged.
      unsigned a = row[x * 4 + 3];
      // Premultiply with rounding: (c * a + 127) / 255.
      out[x * 4 + 0] = uint8_t((row[x * 4 + 0] * a + 127) / 255);
      out[x * 4 + 1] = uint8_t((row[x * 4 + 1] * a + 127) / 255);
      out[x * 4 + 2] = uint8_t((row[x * 4 + 2] * a + 127) / 255);
      out[x * 4 + 3] = uint8_t(a);
      // The running AND stays 255 only while every alpha seen is 255, as a single lower value
      // clears a bit for good.
      alphaAnd &= a;
    }
  }
  img.opaque = alphaAnd == 255;
  SDL_UnlockSurface(s);
  SDL_FreeSurface(s);
  return img;
}

// Puts back the texture binding when it goes: uploads may come in the middle of other GL work
// (a batch being filled, a canvas copy) that has its own texture bound.
struct KeptBinding {
  GLint previous = 0;
  KeptBinding() { glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous); }
  ~KeptBinding() { glBindTexture(GL_TEXTURE_2D, GLuint(previous)); }
  KeptBinding(const KeptBinding&) = delete;
  KeptBinding& operator=(const KeptBinding&) = delete;
};

unsigned newTexture(int w, int h, const void* pixels) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  // There are no mipmaps, so the default minifying filter would leave the texture incomplete.
  // Clamping is also what ES 2 requires for sizes that are not powers of two.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  restamp(id);
  return id;
}

}  // namespace

PixelImage decodeImage(const void* data, size_t size) {
  if (!data || size == 0) return {};
  initImageLib();
  SDL_RWops* rw = SDL_RWFromConstMem(data, int(size));
  if (!rw) return {};
  // The 1 makes the loader close the stream, on failure too. The stream reads the caller's bytes
  // in place.
  return fromSurface(IMG_Load_RW(rw, 1));
}

PixelImage decodeImageFile(const std::string& path) {
  initImageLib();
  return fromSurface(IMG_Load(path.c_str()));
}

PixelImage copyRect(const PixelImage& img, int x, int y, int w, int h) {
  PixelImage out;
  if (w <= 0 || h <= 0) return out;
  out.width = w;
  out.height = h;
  out.rgba.assign(size_t(w) * size_t(h) * 4, 0);
  // Clips the rectangle to the image. With x = -2, w = 5 and an image 10 wide, columns 0 to 2 are
  // copied and land at output columns 2 to 4.
  const int x0 = std::max(x, 0), x1 = std::min(x + w, img.width);
  const int y0 = std::max(y, 0), y1 = std::min(y + h, img.height);
  if (x0 >= x1 || y0 >= y1) return out;
  for (int row = y0; row < y1; row++) {
    const uint8_t* from = &img.rgba[(size_t(row) * size_t(img.width) + size_t(x0)) * 4];
    uint8_t* to = &out.rgba[(size_t(row - y) * size_t(w) + size_t(x0 - x)) * 4];
    std::copy(from, from + size_t(x1 - x0) * 4, to);
  }
  return out;
}

uint64_t textureStamp(unsigned glId) {
  const auto& s = stamps();
  return glId < s.size() ? s[glId] : 0;
}

// The size and opacity are read from the stored copy, which works because pending_ is declared,
// and so initialised, before them.
GlTexture::GlTexture(PixelImage pending)
    : pending_(std::make_unique<PixelImage>(std::move(pending))),
      id_(0),
      width_(pending_->width),
      height_(pending_->height),
      gen_(0),
      opaque_(pending_->opaque) {}

void GlTexture::upload() {
  // Taking the pixels out first makes this a single attempt: they are released on return, and
  // without a context id_ stays 0 from then on.
  std::unique_ptr<PixelImage> img = std::move(pending_);
  if (!glctx::generation()) return;
  KeptBinding kept;
  id_ = newTexture(width_, height_, img->rgba.data());
  gen_ = glContextGeneration();
}

bool GlTexture::replacePixels(const PixelImage& img) {
  // Kept pixels are uploaded first so that there is a GL name of the right size to overwrite.
  if (pending_) upload();
  if (!id_ || !glctx::live(gen_) || img.width != width_ || img.height != height_ ||
      img.rgba.size() < size_t(width_) * size_t(height_) * 4)
    return false;
  KeptBinding kept;
  glBindTexture(GL_TEXTURE_2D, id_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
  opaque_ = img.opaque;
  // The name stays the same, so only the new stamp tells that the contents changed.
  restamp(id_);
  return true;
}

GlTexture::~GlTexture() {
  // Once the owning context is gone its names are gone too, and the same number may belong to
  // another texture in a newer context.
  if (id_ && glctx::live(gen_)) {
    GLuint id = id_;
    glDeleteTextures(1, &id);
  }
}

namespace {

bool uploadable(const PixelImage& img) {
  return img.valid() && img.rgba.size() >= size_t(img.width) * size_t(img.height) * 4 && glctx::generation();
}

}  // namespace

TexturePtr Texture::whole(std::shared_ptr<GlTexture> base, const std::string& name) {
  auto t = std::make_shared<Texture>();
  // The size must be read before the next line moves base away.
  t->region_ = {0, 0, float(base->width()), float(base->height())};
  t->base_ = std::move(base);
  t->name_ = name;
  return t;
}

TexturePtr Texture::fromImage(const PixelImage& img, const std::string& name) {
  if (!uploadable(img)) return nullptr;
  return whole(std::make_shared<GlTexture>(newTexture(img.width, img.height, img.rgba.data()), img.width, img.height,
                                           img.opaque),
               name);
}

TexturePtr Texture::deferred(PixelImage&& img, const std::string& name) {
  if (!uploadable(img)) return nullptr;
  return whole(std::make_shared<GlTexture>(std::move(img)), name);
}

TexturePtr Texture::loadFile(const std::string& path) { return fromImage(decodeImageFile(path), path); }

TexturePtr Texture::createEmpty(int w, int h, const std::string& name) {
  if (w <= 0 || h <= 0 || !glctx::generation()) return nullptr;
  return whole(std::make_shared<GlTexture>(newTexture(w, h, nullptr), w, h), name);
}

TexturePtr Texture::sub(const TexturePtr& parent, Rect region, Rect frame, const std::string& name) {
  if (!parent) return nullptr;
  auto t = std::make_shared<Texture>();
  t->base_ = parent->base_;
  // Regions are kept in base texture pixels, so nested cuts add up: x = 20 within a parent at x =
  // 100 is stored as 120.
  t->region_ = {parent->region_.x + region.x, parent->region_.y + region.y, region.w, region.h};
  t->frame_ = frame.isEmpty() ? Rect{} : frame;
  t->name_ = name;
  return t;
}

// Without a base or with a zero size, the corners fall back to the full 0 to 1 range instead of
// dividing by zero.
float Texture::u0() const { return base_ && base_->width() ? region_.x / float(base_->width()) : 0.f; }
float Texture::v0() const { return base_ && base_->height() ? region_.y / float(base_->height()) : 0.f; }
float Texture::u1() const { return base_ && base_->width() ? region_.right() / float(base_->width()) : 1.f; }
float Texture::v1() const { return base_ && base_->height() ? region_.bottom() / float(base_->height()) : 1.f; }

namespace {

// A number read from an attribute; absent or unreadable reads as 0.
float number(const pugi::xml_node& n, const char* name) { return n.attribute(name).as_float(); }

// Sizes must be finite and positive: "nan" fails every comparison, so `w <= 0` alone keeps it.
bool finiteRect(const Rect& r) {
  return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.w) && std::isfinite(r.h);
}
bool usableRect(const Rect& r) { return finiteRect(r) && r.w > 0 && r.h > 0; }

}  // namespace

std::vector<AtlasRegion> parseAtlasXml(const std::string& xml) {
  pugi::xml_document doc;
  if (!doc.load_buffer(xml.data(), xml.size())) return {};
  pugi::xml_node root = doc.child("TextureAtlas");
  if (!root) return {};
  std::vector<AtlasRegion> out;
  for (pugi::xml_node n : root.children("SubTexture")) {
    AtlasRegion r;
    r.name = n.attribute("name").as_string();
    if (r.name.empty()) continue;
    r.region = {number(n, "x"), number(n, "y"), number(n, "width"), number(n, "height")};
    if (!usableRect(r.region)) continue;
    // A frame counts only when both its sizes are given; missing offsets read as 0. An unusable
    // frame is dropped but the region is kept, as untrimmed.
    if (n.attribute("frameWidth") && n.attribute("frameHeight")) {
      r.frame = {number(n, "frameX"), number(n, "frameY"), number(n, "frameWidth"), number(n, "frameHeight")};
      if (!usableRect(r.frame)) r.frame = {};
    }
    out.push_back(std::move(r));
  }
  return out;
}

}  // namespace eng
