#pragma once
// Fonts by name. Font files are registered as bytes (compiled into the program, or read from
// disk by tests and tools) and opened at whole pixel sizes on demand.
//
// A name may carry up to four files (regular, bold, italic, bold italic). A weight or posture
// without a file of its own is synthesised from the nearest file (emboldened outlines, slanted
// outlines). A name can also be registered as "always bold": a heavy variant drawn from a
// regular file.
//
// Two fallback names serve characters the requested face lacks: one for Arabic script, one for
// everything else (Latin, digits, punctuation). A name may have a Latin fallback of its own,
// tried before the shared one, so that an Arabic face shows Latin in a chosen face.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace eng {

struct FontTraits {
  bool bold = false;        // the file's own weight is bold
  bool italic = false;      // the file's own posture is italic
  bool alwaysBold = false;  // draw bold even when the normal weight is asked for
};

// One opened face: a file at a pixel size with its drawing style. Not thread-safe on its own;
// layout and rasterising hold the registry's lock.
class FontFace {
 public:
  // `upright`: the same face without synthesised slant, for measuring (null: f measures).
  FontFace(TTF_Font* f, std::string name, int pixelSize, TTF_Font* upright = nullptr);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  TTF_Font* ttf() const { return font_; }
  // Font to measure advances with: a slanted face's overhang is not part of its advance.
  TTF_Font* measureTtf() const { return upright_ ? upright_ : font_; }
  const std::string& name() const { return name_; }  // registered name
  int pixelSize() const { return pixelSize_; }
  int ascent() const { return ascent_; }    // pixels above the baseline
  int descent() const { return descent_; }  // pixels below the baseline (positive)
  int lineSkip() const { return lineSkip_; }
  bool hasGlyph(char32_t c) const;
  // How the face looks, from its file or synthesised (fallback faces follow it).
  bool looksBold() const { return looksBold_; }
  bool looksItalic() const { return looksItalic_; }
  void setLooks(bool bold, bool italic) {
    looksBold_ = bold;
    looksItalic_ = italic;
  }

 private:
  TTF_Font* font_;
  TTF_Font* upright_;
  std::string name_;
  int pixelSize_, ascent_, descent_, lineSkip_;
  bool looksBold_ = false, looksItalic_ = false;
};
using FacePtr = std::shared_ptr<FontFace>;

class FontRegistry {
 public:
  FontRegistry();
  ~FontRegistry();
  FontRegistry(const FontRegistry&) = delete;
  FontRegistry& operator=(const FontRegistry&) = delete;

  // The registry text nodes use unless given another one.
  static FontRegistry& shared();

  // Registers a file under a name. The bytes are not copied: they must outlive the registry
  // (embedded data). False, and nothing registered, when the bytes are not a usable font.
  bool registerFont(const std::string& name, const void* data, size_t size, FontTraits traits = {});
  // Reads the file and keeps its bytes. False when it cannot be read or is not a font.
  bool registerFontFile(const std::string& name, const std::string& path, FontTraits traits = {});
  bool contains(const std::string& name) const;
  std::vector<std::string> names() const;

  // Faces for characters the requested face lacks, by registered name.
  void setArabicFallback(const std::string& name);
  void setLatinFallback(const std::string& name);
  void setLatinFallbackOf(const std::string& family, const std::string& name);
  // The font used for names nobody registered (the first registered one until set).
  void setDefaultFont(const std::string& name);

  // The face for a name at a pixel size and style. An unknown name gets the default font;
  // null only when nothing usable is registered.
  FacePtr face(const std::string& name, int pixelSize, bool bold, bool italic);
  FacePtr arabicFallback(int pixelSize, bool bold, bool italic);
  FacePtr latinFallback(int pixelSize, bool bold, bool italic);
  // The Latin fallback of one name (null when it has none of its own).
  FacePtr latinFallbackOf(const std::string& family, int pixelSize, bool bold, bool italic);

  // Held while laying out or rasterising (the font library is not thread-safe).
  std::recursive_mutex& mutex() { return mutex_; }

 private:
  struct File {
    const void* data;
    size_t size;
    FontTraits traits;
  };
  struct Family {
    std::vector<File> files;
  };
  FacePtr open(const std::string& name, const Family& fam, int pixelSize, bool bold, bool italic);
  void evictFaces();

  mutable std::recursive_mutex mutex_;
  std::map<std::string, Family> families_;
  std::vector<std::unique_ptr<std::vector<uint8_t>>> ownedBytes_;
  struct CachedFace {
    FacePtr face;
    uint64_t lastUse;
  };
  std::map<std::string, CachedFace> faces_;  // by name|size|style
  uint64_t useClock_ = 0;
  std::string arabicFallback_, latinFallback_, defaultFont_, firstFont_;
  std::map<std::string, std::string> ownLatinFallback_;
  bool ttfReady_ = false;
};

}  // namespace eng
