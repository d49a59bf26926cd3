#pragma once
// The asset store: a queue of sources loaded once, in order, then looked up by exact name.
//
// Sources: embedded files (name + bytes; an atlas is a picture X with its description XXml),
// and folders whose files are stored under their names without extension. Pictures and
// sounds are decoded on worker threads; textures are made on the UI thread. Progress and
// completion are reported on the UI thread. A file that cannot be loaded is skipped. When
// two sources give the same name, the later one in the queue wins.
//
// Lookups never throw: a name the store does not hold gives null (or an empty list).
#include <atomic>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/particles.h"
#include "engine/sound.h"
#include "engine/texture.h"

namespace pugi {
class xml_document;
}

namespace eng {

using XmlPtr = std::shared_ptr<pugi::xml_document>;

// An embedded file; the bytes must stay valid until loading completes (embedded data is static).
struct EmbeddedAsset {
  std::string name;
  const void* data = nullptr;
  size_t size = 0;
};

class AssetStore {
 public:
  // What a folder holds.
  enum class FolderKind {
    Xml,        // XML documents
    Images,     // single pictures (a picture X.png with a TextureAtlas X.xml beside it: an atlas)
    Particles,  // particle configurations (see particles.h)
    Sounds,     // short sounds
  };

  AssetStore();
  ~AssetStore();  // stops loading (waits for its workers)
  AssetStore(const AssetStore&) = delete;
  AssetStore& operator=(const AssetStore&) = delete;

  // Queueing (before loadQueue()). Embedded entries are classified by name and content:
  // "X" + "XXml" pairs are atlases, other pictures single textures, font files go to the font
  // handler, other XML documents are XML documents.
  void enqueueEmbedded(std::vector<EmbeddedAsset> entries);
  void enqueueFolder(const std::string& dir, FolderKind kind);
  // data/xmls, data/images, data/particles and data/sounds of the application folder.
  void enqueueAppFolders(const std::string& appDir);
  // Receives embedded font files (name, bytes) on the UI thread, in queue order. Without a
  // handler they are skipped.
  void setFontHandler(std::function<void(const std::string&, const void*, size_t)> handler) {
    fontHandler_ = std::move(handler);
  }
  size_t queuedSources() const { return queue_.size(); }

  // Starts decoding everything queued on worker threads at once, before there is an engine, a
  // GL context or a sound system: an application calls it first thing, so that decoding runs
  // while its window, GL and sound are set up. Sounds decode with `sound` when one is given
  // (it must outlive the store); otherwise they wait for loadQueue(), which takes the sound
  // system of that moment. Nothing is reported and nothing enters the store until then.
  void startDecoding(SoundSystem* sound = nullptr);
  bool decodingStarted() const { return bool(state_); }
  // Loads everything queued (taking over what startDecoding() has decoded so far).
  // onProgress(p) runs on the UI thread after each asset, with p rising to exactly 1;
  // onComplete runs once after the last report. Counts as one engine job while it runs.
  void loadQueue(std::function<void(double)> onProgress, std::function<void()> onComplete = {});
  bool isLoading() const { return loading_; }
  double progress() const { return progress_; }

  // Lookups by exact name.
  TexturePtr getTexture(const std::string& name) const;
  // Every texture whose name begins with prefix, in name order (the frames of a clip).
  std::vector<TexturePtr> getTextures(const std::string& prefix) const;
  std::vector<std::string> getTextureNames(const std::string& prefix) const;
  XmlPtr getXml(const std::string& name) const;
  SoundPtr getSound(const std::string& name) const;
  ParticleConfigPtr getParticleConfig(const std::string& name) const;

  // Direct additions (UI thread), e.g. for assets made in code.
  void addTexture(const std::string& name, TexturePtr tex);
  void addXml(const std::string& name, XmlPtr doc);
  void addSound(const std::string& name, SoundPtr s);
  void addParticleConfig(const std::string& name, ParticleConfigPtr cfg);

  size_t numTextures() const { return textures_.size(); }
  size_t numXmls() const { return xmls_.size(); }
  size_t numSounds() const { return sounds_.size(); }
  size_t numParticleConfigs() const { return particles_.size(); }

  struct LoadState;  // shared with the workers and the posted steps

 private:
  struct Source {
    std::vector<EmbeddedAsset> embedded;
    std::string dir;
    FolderKind kind = FolderKind::Xml;
    bool isFolder = false;
  };
  friend struct LoadState;

  std::vector<Source> queue_;
  std::function<void(const std::string&, const void*, size_t)> fontHandler_;
  std::shared_ptr<LoadState> state_;
  bool loading_ = false;
  double progress_ = 0;

  std::map<std::string, TexturePtr> textures_;
  std::map<std::string, XmlPtr> xmls_;
  std::map<std::string, SoundPtr> sounds_;
  std::map<std::string, ParticleConfigPtr> particles_;
};

}  // namespace eng
