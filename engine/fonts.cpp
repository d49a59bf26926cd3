/*
 * Opens fonts through SDL_ttf and hands out shared faces for a family, pixel size and style.
 * registerFont files the bytes under a family name; face and the fallback lookups choose a family
 * and leave the rest to open, which reuses a cached face or opens the best file and synthesises
 * the missing style. The lookups and setters lock mutex_, whereas open and evictFaces do not and
 * rely on their caller holding it.
 */
#include "engine/fonts.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace eng {

namespace {
// Faces kept open beyond those still used by layouts; sizes follow the window, so the set of
// sizes in use drifts over a run.
constexpr size_t kFaceCacheLimit = 160;

TTF_Font* openFromMemory(const void* data, size_t size, int pixelSize) {
  // SDL does not copy the bytes and the font goes on reading them, so data must outlive every font
  // opened from it. The 1 passed below lets SDL_ttf close the stream, also when opening fails.
  SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
  if (!rw) return nullptr;
  return TTF_OpenFontRW(rw, 1, pixelSize);
}
}  // namespace

// Takes ownership of both fonts; upright may be null.
FontFace::FontFace(TTF_Font* f, std::string name, int pixelSize, TTF_Font* upright)
    : font_(f), upright_(upright), name_(std::move(name)), pixelSize_(pixelSize) {
  ascent_ = TTF_FontAscent(f);
  // SDL_ttf reports the descent as a negative number; it is stored as a positive depth below the
  // baseline.
  descent_ = -TTF_FontDescent(f);
  lineSkip_ = TTF_FontLineSkip(f);
}

FontFace::~FontFace() {
  // A layout can hold a face beyond the registry's end, and once TTF_Quit has run its fonts must
  // no longer be closed.
  if (!TTF_WasInit()) return;
  if (font_) TTF_CloseFont(font_);
  if (upright_) TTF_CloseFont(upright_);
}

bool FontFace::hasGlyph(char32_t c) const { return TTF_GlyphIsProvided32(font_, c) != 0; }

FontRegistry::FontRegistry() { ttfReady_ = TTF_Init() == 0; }

FontRegistry::~FontRegistry() {
  // Cached faces go first, while the library is still up to close their fonts.
  faces_.clear();
  if (ttfReady_) TTF_Quit();
}

FontRegistry& FontRegistry::shared() {
  static FontRegistry r;
  return r;
}

// Keeps the pointer, not a copy: the caller must keep data in place for as long as the registry or
// any face can use it.
bool FontRegistry::registerFont(const std::string& name, const void* data, size_t size, FontTraits traits) {
  std::lock_guard lock(mutex_);
  if (!ttfReady_ || !data || size == 0) return false;
  // A trial opening, so that unreadable data is refused before it can replace a working file.
  TTF_Font* probe = openFromMemory(data, size, 12);
  if (!probe) return false;
  TTF_CloseFont(probe);
  auto& fam = families_[name];
  // A second file with the same traits replaces the first.
  std::erase_if(fam.files, [&](const File& f) {
    return f.traits.bold == traits.bold && f.traits.italic == traits.italic;
  });
  fam.files.push_back({data, size, traits});
  if (firstFont_.empty()) firstFont_ = name;
  // Faces opened before this registration may come from another file.
  std::erase_if(faces_, [&](const auto& kv) { return kv.second.face->name() == name; });
  return true;
}

bool FontRegistry::registerFontFile(const std::string& name, const std::string& path, FontTraits traits) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  auto bytes = std::make_unique<std::vector<uint8_t>>(std::istreambuf_iterator<char>(in),
                                                      std::istreambuf_iterator<char>());
  // registerFont locks mutex_ again on this thread, so the mutex has to be recursive.
  std::lock_guard lock(mutex_);
  if (!registerFont(name, bytes->data(), bytes->size(), traits)) return false;
  // The vector sits behind a unique_ptr, so growing ownedBytes_ does not move the bytes the
  // registered file points to.
  ownedBytes_.push_back(std::move(bytes));
  return true;
}

bool FontRegistry::contains(const std::string& name) const {
  std::lock_guard lock(mutex_);
  return families_.count(name) != 0;
}

std::vector<std::string> FontRegistry::names() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> out;
  for (const auto& kv : families_) out.push_back(kv.first);
  return out;
}

void FontRegistry::setArabicFallback(const std::string& name) {
  std::lock_guard lock(mutex_);
  arabicFallback_ = name;
}

void FontRegistry::setLatinFallback(const std::string& name) {
  std::lock_guard lock(mutex_);
  latinFallback_ = name;
}

void FontRegistry::setLatinFallbackOf(const std::string& family, const std::string& name) {
  std::lock_guard lock(mutex_);
  ownLatinFallback_[family] = name;
}

void FontRegistry::setDefaultFont(const std::string& name) {
  std::lock_guard lock(mutex_);
  defaultFont_ = name;
}

FacePtr FontRegistry::face(const std::string& name, int pixelSize, bool bold, bool italic) {
  std::lock_guard lock(mutex_);
  auto it = families_.find(name);
  if (it == families_.end()) {
    // firstFont_ counts only while no default is set; a default name that is not registered yields
    // nullptr.
    const std::string& fallback = defaultFont_.empty() ? firstFont_ : defaultFont_;
    it = families_.find(fallback);
    if (it == families_.end()) return nullptr;
  }
  return open(it->first, it->second, pixelSize < 1 ? 1 : pixelSize, bold, italic);
}

// Unlike face, the fallback lookups never substitute the default font: a name that is not
// registered gives nullptr.
FacePtr FontRegistry::arabicFallback(int pixelSize, bool bold, bool italic) {
  std::lock_guard lock(mutex_);
  auto it = families_.find(arabicFallback_);
  return it == families_.end() ? nullptr : open(it->first, it->second, pixelSize, bold, italic);
}

FacePtr FontRegistry::latinFallback(int pixelSize, bool bold, bool italic) {
  std::lock_guard lock(mutex_);
  auto it = families_.find(latinFallback_);
  return it == families_.end() ? nullptr : open(it->first, it->second, pixelSize, bold, italic);
}

FacePtr FontRegistry::latinFallbackOf(const std::string& family, int pixelSize, bool bold, bool italic) {
  std::lock_guard lock(mutex_);
  auto own = ownLatinFallback_.find(family);
  if (own == ownLatinFallback_.end()) return nullptr;
  auto it = families_.find(own->second);
  return it == families_.end() ? nullptr : open(it->first, it->second, pixelSize, bold, italic);
}

FacePtr FontRegistry::open(const std::string& name, const Family& fam, int pixelSize, bool bold, bool italic) {
  // The key holds the style asked for, not the file chosen, for example "Sans|16|b-".
  std::string key = name + '|' + std::to_string(pixelSize) + '|' + (bold ? 'b' : '-') + (italic ? 'i' : '-');
  if (auto it = faces_.find(key); it != faces_.end()) {
    it->second.lastUse = ++useClock_;
    return it->second.face;
  }

  // The file closest to the asked style: never one with a trait that was not asked for (an
  // outline cannot be made lighter or upright), else the one matching the most traits.
  const File* best = nullptr;
  // Lies below the worst possible score of -20, so a family with a single bold file still serves a
  // regular request. Asked for bold, a regular file scores 0, a bold one 2 and a bold italic one
  // -8. On a tie the file registered first wins.
  int bestScore = -100;
  for (const auto& f : fam.files) {
    bool wantBold = bold || f.traits.alwaysBold;
    int score = 0;
    if (f.traits.bold) score += wantBold ? 2 : -10;
    if (f.traits.italic) score += italic ? 2 : -10;
    if (score > bestScore) {
      bestScore = score;
      best = &f;
    }
  }
  if (!best) return nullptr;
  TTF_Font* font = openFromMemory(best->data, best->size, pixelSize);
  if (!font) return nullptr;
  int style = TTF_STYLE_NORMAL;
  // Synthesises only what the file lacks: bold italic from a bold file adds just the slant.
  if ((bold || best->traits.alwaysBold) && !best->traits.bold) style |= TTF_STYLE_BOLD;
  if (italic && !best->traits.italic) style |= TTF_STYLE_ITALIC;
  auto setup = [](TTF_Font* f, int st) {
    TTF_SetFontStyle(f, st);
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    TTF_SetFontKerning(f, 1);
  };
  setup(font, style);
  // Synthesised slant widens every measured string by its overhang; advances come from the
  // upright twin so runs of a line sit at their advances.
  TTF_Font* upright = nullptr;
  if (style & TTF_STYLE_ITALIC) {
    upright = openFromMemory(best->data, best->size, pixelSize);
    if (upright) setup(upright, style & ~TTF_STYLE_ITALIC);
  }

  // Runs before the new face goes in, so that it cannot be evicted itself. With every face in use
  // nothing is dropped and the cache grows past the limit.
  if (faces_.size() >= kFaceCacheLimit) evictFaces();
  auto face = std::make_shared<FontFace>(font, name, pixelSize, upright);
  face->setLooks(bold || best->traits.alwaysBold || best->traits.bold, italic || best->traits.italic);
  faces_[key] = {face, ++useClock_};
  return face;
}

void FontRegistry::evictFaces() {
  // The least recently used quarter of the faces no layout holds any more.
  std::vector<std::pair<uint64_t, std::string>> idle;
  for (const auto& [key, c] : faces_)
    if (c.face.use_count() == 1) idle.push_back({c.lastUse, key});
  std::sort(idle.begin(), idle.end());
  // At most 40 of the 160 go at once, oldest first, which spares a sweep on each new face.
  size_t drop = std::min(idle.size(), std::max<size_t>(1, kFaceCacheLimit / 4));
  for (size_t i = 0; i < drop; ++i) faces_.erase(idle[i].second);
}

}  // namespace eng
