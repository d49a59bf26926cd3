/*
 * Loads queued assets into tables keyed by name, in two stages. startDecoding() turns the queue
 * into a flat list of items, which worker threads claim by index and decode; pump() then walks the
 * same list on the UI thread and enters the results into the tables. The shared LoadState carries
 * both stages, so decoding can begin before loadQueue() attaches the engine, the sound system and
 * the callbacks. Posted tasks and the frame listener hold that state weakly, and the store's
 * destructor stops and joins the workers before it cuts the state's link to the store.
 */
#include "engine/assets.h"

#include <pugixml.hpp>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <thread>
#include <unordered_map>

#include "engine/engine.h"
#include "engine/file_util.h"

namespace fs = std::filesystem;

namespace eng {

namespace {

enum class ItemKind { Atlas, Picture, Xml, Particle, Sound, Font };

// Embedded assets carry no file extension, so the kind is told from the leading bytes: the PNG
// signature, or the FF D8 FF that opens a JPEG. The size is tested first, so short data is not
// read past its end.
bool isPicture(const void* data, size_t size) {
  const auto* b = static_cast<const unsigned char*>(data);
  if (size >= 8 && std::memcmp(b, "\x89PNG\r\n\x1a\n", 8) == 0) return true;
  return size >= 3 && b[0] == 0xFF && b[1] == 0xD8 && b[2] == 0xFF;
}

bool isFont(const void* data, size_t size) {
  if (size < 4) return false;
  const char* b = static_cast<const char*>(data);
  // The first tag starts with a zero byte, which a C string comparison would take for an empty
  // string; hence memcmp with a length.
  return std::memcmp(b, "\x00\x01\x00\x00", 4) == 0 || std::memcmp(b, "OTTO", 4) == 0 ||
         std::memcmp(b, "true", 4) == 0 || std::memcmp(b, "ttcf", 4) == 0;
}

std::string lower(std::string s) {
  // std::tolower is undefined for negative values, and a plain char can be negative for non-ASCII
  // bytes.
  for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

bool hasPictureExtension(const fs::path& p) {
  std::string e = lower(p.extension().string());
  return e == ".png" || e == ".jpg" || e == ".jpeg";
}

}  // namespace

// One asset to load: decoded by a worker, then finished (textures made, names registered) on
// the UI thread in queue order.
struct AssetItem {
  ItemKind kind;
  std::string name;
  std::string path, xmlPath;  // folder files
  // Points at the caller's bytes without copying them, so they must stay valid until the item is
  // finished.
  const void* data = nullptr;  // embedded bytes
  size_t size = 0;
  const void* xmlData = nullptr;
  size_t xmlSize = 0;

  // Results.
  bool ok = false;
  PixelImage image;
  std::vector<AtlasRegion> regions;
  XmlPtr xml;
  SoundPtr sound;
  std::optional<ParticleConfig> particle;
};

struct AssetStore::LoadState : std::enable_shared_from_this<AssetStore::LoadState> {
  AssetStore* store = nullptr;  // null once the store is gone
  std::vector<AssetItem> items;
  // One flag per item, set when decode() returns, even if it failed. A broken file therefore does
  // not hold up the items queued behind it.
  std::unique_ptr<std::atomic<bool>[]> ready;
  std::atomic<size_t> next{0};
  std::atomic<bool> cancelled{false};
  std::vector<std::thread> workers;
  // Decoding may start before there is an engine to report to or a sound system to decode
  // sounds with: attach() hands both over (loadQueue). Guarded by m.
  std::mutex m;
  std::condition_variable attached;
  Engine* engine = nullptr;
  SoundSystem* sound = nullptr;
  bool isAttached = false;
  size_t decoded = 0;
  // Pairs one jobStarted() with one jobFinished(): the last worker, pump() and the store's
  // destructor may each try to end the job, and closeJob() lets one of them through.
  bool jobOpen = false;
  // On virtual time the decoded items are taken in a few per frame, so that the loading shows
  // its progress over frames the same way on any machine; the decoding job ends when every item
  // is decoded.
  size_t perPump = 0;  // 0: as many as are ready
  // UI thread only.
  size_t finished = 0;
  bool done = false;
  bool pumping = false;
  std::shared_ptr<FrameListener> ticker;
  std::function<void(double)> onProgress;
  std::function<void()> onComplete;

  void decode(AssetItem& it);
  void work();
  void attach(Engine& e, SoundSystem* snd);
  void pump();
  void postPump(Engine& e);
  void finishItem(AssetItem& it);
  // Ends the engine job (once); returns whether this call did.
  bool closeJob();
  void cancel() {
    {
      // Setting the flag under m keeps a worker in decode() from testing it, finding it false, and
      // then going to sleep after the notification has passed.
      std::lock_guard<std::mutex> lock(m);
      cancelled = true;
    }
    attached.notify_all();
  }
  // Call this without holding m: a worker takes m to count its item, so joining under the lock
  // would deadlock.
  void joinWorkers() {
    for (auto& t : workers)
      if (t.joinable()) t.join();
    workers.clear();
  }
};

// Runs on a worker. Results go into the item alone; every early return leaves ok false, and
// finishItem() then registers nothing for it.
void AssetStore::LoadState::decode(AssetItem& it) {
  std::vector<char> bytes, xmlBytes;
  const void* data = it.data;
  size_t size = it.size;
  if (!it.path.empty()) {
    if (!readWholeFile(it.path, bytes)) return;
    data = bytes.data();
    size = bytes.size();
  }
  switch (it.kind) {
    case ItemKind::Picture:
      it.image = decodeImage(data, size);
      it.ok = it.image.valid();
      break;
    case ItemKind::Atlas: {
      const void* xd = it.xmlData;
      size_t xs = it.xmlSize;
      if (!it.xmlPath.empty()) {
        if (!readWholeFile(it.xmlPath, xmlBytes)) return;
        xd = xmlBytes.data();
        xs = xmlBytes.size();
      }
      it.regions = parseAtlasXml(std::string(static_cast<const char*>(xd), xs));
      // The description is parsed before the picture, so an atlas without regions costs no image
      // decoding.
      if (it.regions.empty()) return;
      it.image = decodeImage(data, size);
      it.ok = it.image.valid();
      break;
    }
    case ItemKind::Xml: {
      auto doc = std::make_shared<pugi::xml_document>();
      // load_buffer() parses a copy of the bytes, so the document outlives the local file buffer.
      if (!doc->load_buffer(data, size)) return;
      it.xml = std::move(doc);
      it.ok = true;
      break;
    }
    case ItemKind::Particle:
      it.particle = ParticleConfig::parse(std::string(static_cast<const char*>(data), size));
      it.ok = it.particle.has_value();
      break;
    case ItemKind::Sound: {
      // Sounds decode into the format of the opened mixer: the file is read now, the decoding
      // waits for the sound system.
      SoundSystem* snd;
      {
        // Workers that reach a sound early park here until attach() or cancel() wakes them. If
        // attach() brings no sound system, snd stays null and the sound is dropped.
        std::unique_lock<std::mutex> lock(m);
        // A system given to startDecoding() is there from the start.
        attached.wait(lock, [&] { return sound || isAttached || cancelled; });
        snd = sound;
      }
      if (!snd || cancelled) return;
      it.sound = snd->decodeBytes(data, size, "store:" + it.name);
      it.ok = it.sound != nullptr;
      break;
    }
    case ItemKind::Font:
      it.ok = true;  // handed over as it is, on the UI thread
      break;
  }
}

void AssetStore::LoadState::work() {
  for (;;) {
    // The atomic increment hands each index to one worker, so items need no lock of their own
    // while being decoded.
    size_t i = next.fetch_add(1);
    if (i >= items.size() || cancelled) return;
    decode(items[i]);
    // The release store pairs with the acquire load in pump(): once the UI thread sees the flag,
    // it also sees everything decode() wrote.
    ready[i].store(true, std::memory_order_release);
    Engine* e = nullptr;
    bool endJob = false;
    {
      std::lock_guard<std::mutex> lock(m);
      decoded++;
      // Without an engine nothing is posted. The item was marked ready before m was taken, so the
      // first pump that attach() arranges will find it.
      e = engine;
      if (e && perPump && decoded == items.size()) endJob = closeJob();
    }
    if (endJob) e->jobFinished();
    else if (e && !perPump) postPump(*e);
  }
}

// The caller must hold m.
bool AssetStore::LoadState::closeJob() {
  if (!jobOpen) return false;
  jobOpen = false;
  return true;
}

void AssetStore::LoadState::postPump(Engine& e) {
  // A task still queued after the store is gone finds the state expired, or its store pointer
  // null, and does nothing.
  std::weak_ptr<LoadState> weak = weak_from_this();
  e.post([weak] {
    if (auto s = weak.lock()) s->pump();
  });
}

void AssetStore::LoadState::attach(Engine& e, SoundSystem* snd) {
  {
    std::lock_guard<std::mutex> lock(m);
    engine = &e;
    if (!sound) sound = snd;
    isAttached = true;
    // With 10 items, frames take 4, 4 and 2, if decoding keeps up. An empty list keeps perPump at
    // 0 and completes through a single posted pump.
    if (e.options().virtualTime && !items.empty()) perPump = 4;
    // On virtual time the job covers the decoding still to come; otherwise the whole loading.
    jobOpen = !(perPump && decoded == items.size());
    // Started under the lock, so the worker that decodes the last item cannot report the job
    // finished before it has begun.
    if (jobOpen) e.jobStarted();
  }
  attached.notify_all();
  if (perPump) {
    std::weak_ptr<LoadState> weak = weak_from_this();
    ticker = e.frames().onFrame(nullptr, [weak](double) {
      if (auto s = weak.lock()) s->pump();
    });
  } else {
    // What was decoded before the engine came is taken at the next drain.
    postPump(e);
  }
}

void AssetStore::LoadState::finishItem(AssetItem& it) {
  AssetStore& st = *store;
  if (!it.ok) return;
  switch (it.kind) {
    case ItemKind::Picture:
      // A later item with the same name replaces the earlier one, so queue order decides which
      // wins.
      if (auto tex = Texture::deferred(std::move(it.image), it.name)) st.textures_[it.name] = tex;
      break;
    case ItemKind::Atlas:
      // The regions share one base texture and are registered under their own names; the atlas's
      // name gets no entry.
      if (auto base = Texture::deferred(std::move(it.image), it.name))
        for (const AtlasRegion& r : it.regions) st.textures_[r.name] = Texture::sub(base, r.region, r.frame, r.name);
      break;
    case ItemKind::Xml:
      st.xmls_[it.name] = it.xml;
      break;
    case ItemKind::Particle:
      st.particles_[it.name] = std::make_shared<const ParticleConfig>(std::move(*it.particle));
      break;
    case ItemKind::Sound:
      st.sounds_[it.name] = it.sound;
      break;
    case ItemKind::Font:
      if (st.fontHandler_) st.fontHandler_(it.name, it.data, it.size);
      break;
  }
  it.image = {};
  it.regions.clear();
  it.xml.reset();
  it.sound.reset();
}

void AssetStore::LoadState::pump() {
  if (pumping || done) return;  // a callback that drains the queue must not re-enter
  pumping = true;
  // A callback may destroy the store and with it the store's reference; self keeps this state
  // alive until pump() returns.
  auto self = shared_from_this();
  size_t taken = 0;
  // Stops at the first item that is not ready: with 0 and 2 decoded but 1 pending, only 0 is
  // taken. The store is tested again on every pass because onProgress may have destroyed it.
  while (store && finished < items.size() && ready[finished].load(std::memory_order_acquire) &&
         (!perPump || taken++ < perPump)) {
    finishItem(items[finished]);
    finished++;
    const double p = finished == items.size() ? 1.0 : double(finished) / double(items.size());
    store->progress_ = p;
    if (onProgress) onProgress(p);
  }
  pumping = false;
  if (!store || finished < items.size()) return;
  if (items.empty()) {
    store->progress_ = 1.0;
    if (onProgress) onProgress(1.0);
    if (!store) return;
  }
  done = true;
  if (ticker) ticker->cancel();
  joinWorkers();
  store->loading_ = false;
  store->progress_ = 1.0;
  // By now done is set and loading_ is cleared, so the callback may start another load. It may
  // also destroy the store, so what follows uses locals only.
  auto complete = std::move(onComplete);
  Engine* eng = engine;
  bool open;
  {
    std::lock_guard<std::mutex> lock(m);
    open = closeJob();
  }
  if (complete) complete();
  if (open) eng->jobFinished();
}

AssetStore::AssetStore() = default;

AssetStore::~AssetStore() {
  if (state_) {
    // Cancel before joining, or a worker parked on a sound would never return.
    state_->cancel();
    state_->joinWorkers();
    state_->store = nullptr;
    if (state_->ticker) state_->ticker->cancel();
    bool open;
    {
      std::lock_guard<std::mutex> lock(state_->m);
      open = state_->closeJob();
    }
    // A load dropped halfway still has its job open; closing it here keeps the engine's count
    // balanced. An open job implies attach() ran, so engine is set.
    if (open) state_->engine->jobFinished();
    state_->done = true;
  }
}

void AssetStore::enqueueEmbedded(std::vector<EmbeddedAsset> entries) {
  Source s;
  s.embedded = std::move(entries);
  queue_.push_back(std::move(s));
}

void AssetStore::enqueueFolder(const std::string& dir, FolderKind kind) {
  Source s;
  s.dir = dir;
  s.kind = kind;
  s.isFolder = true;
  queue_.push_back(std::move(s));
}

void AssetStore::enqueueAppFolders(const std::string& appDir) {
  fs::path base(appDir);
  enqueueFolder((base / "data/xmls").string(), FolderKind::Xml);
  enqueueFolder((base / "data/images").string(), FolderKind::Images);
  enqueueFolder((base / "data/particles").string(), FolderKind::Particles);
  enqueueFolder((base / "data/sounds").string(), FolderKind::Sounds);
}

namespace {

void listEmbedded(const std::vector<EmbeddedAsset>& entries, std::vector<AssetItem>& out) {
  std::unordered_map<std::string, const EmbeddedAsset*> byName;
  for (const auto& e : entries) byName[e.name] = &e;
  for (const auto& e : entries) {
    if (!e.data || e.size == 0) continue;
    // The description of an atlas travels with its picture.
    if (e.name.size() > 3 && e.name.ends_with("Xml") && byName.count(e.name.substr(0, e.name.size() - 3))) continue;
    AssetItem it;
    it.name = e.name;
    it.data = e.data;
    it.size = e.size;
    // "ui" with a companion "uiXml" becomes an atlas if "ui" holds a picture. Data that is neither
    // picture nor font is taken as XML.
    auto xml = byName.find(e.name + "Xml");
    if (xml != byName.end() && isPicture(e.data, e.size)) {
      it.kind = ItemKind::Atlas;
      it.xmlData = xml->second->data;
      it.xmlSize = xml->second->size;
    } else if (isPicture(e.data, e.size)) {
      it.kind = ItemKind::Picture;
    } else if (isFont(e.data, e.size)) {
      it.kind = ItemKind::Font;
    } else {
      it.kind = ItemKind::Xml;
    }
    out.push_back(std::move(it));
  }
}

// A missing folder sets ec and simply yields no items.
void listFolder(const std::string& dir, AssetStore::FolderKind kind, std::vector<AssetItem>& out) {
  std::error_code ec;
  std::vector<fs::path> files;
  for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec)) files.push_back(it->path());
  // Directory order is unspecified; sorting makes the queue order repeatable and allows the binary
  // search below.
  std::sort(files.begin(), files.end());
  // Atlas descriptions beside pictures in an image folder.
  std::set<fs::path> pairedXml;
  if (kind == AssetStore::FolderKind::Images)
    for (const auto& f : files)
      if (hasPictureExtension(f)) {
        fs::path x = f;
        x.replace_extension(".xml");
        if (std::binary_search(files.begin(), files.end(), x)) pairedXml.insert(x);
      }
  for (const auto& f : files) {
    if (f.filename().string().starts_with(".")) continue;
    AssetItem it;
    // Folder and extension are dropped, so cat.jpg and cat.png beside each other both become
    // "cat", and the png, sorted later, wins if both decode.
    it.name = f.stem().string();
    it.path = f.string();
    switch (kind) {
      case AssetStore::FolderKind::Xml: it.kind = ItemKind::Xml; break;
      case AssetStore::FolderKind::Particles: it.kind = ItemKind::Particle; break;
      case AssetStore::FolderKind::Sounds: it.kind = ItemKind::Sound; break;
      case AssetStore::FolderKind::Images: {
        if (pairedXml.count(f)) continue;
        fs::path x = f;
        x.replace_extension(".xml");
        if (hasPictureExtension(f) && pairedXml.count(x)) {
          it.kind = ItemKind::Atlas;
          it.xmlPath = x.string();
        } else {
          it.kind = ItemKind::Picture;
        }
        break;
      }
    }
    out.push_back(std::move(it));
  }
}

}  // namespace

void AssetStore::startDecoding(SoundSystem* sound) {
  // Sources queued after this point stay in queue_ for a later load.
  if (state_ && !state_->done) return;  // decoding already
  if (state_) state_->store = nullptr;
  auto st = std::make_shared<LoadState>();
  st->store = this;
  st->sound = sound;
  for (const Source& s : queue_) {
    if (s.isFolder) listFolder(s.dir, s.kind, st->items);
    else listEmbedded(s.embedded, st->items);
  }
  queue_.clear();
  st->ready = std::make_unique<std::atomic<bool>[]>(std::max<size_t>(1, st->items.size()));
  for (size_t i = 0; i < st->items.size(); i++) st->ready[i] = false;
  state_ = st;
  unsigned hw = std::max(1u, std::thread::hardware_concurrency());
  // At most 8 workers and no more than there are items: 16 cores and 3 items give 3, an empty list
  // none.
  size_t n = std::min<size_t>({size_t(std::min(hw, 8u)), st->items.size()});
  // The raw pointer is enough because pump() or the destructor joins the workers before the state
  // is released.
  for (size_t i = 0; i < n; i++) st->workers.emplace_back([raw = st.get()] { raw->work(); });
}

void AssetStore::loadQueue(std::function<void(double)> onProgress, std::function<void()> onComplete) {
  // A call during a running load is ignored, and its callbacks are never called. Decoding that was
  // started early but not yet attached is picked up instead.
  if (loading_ || (state_ && state_->isAttached && !state_->done)) return;
  startDecoding();
  Engine& engine = Engine::current();
  auto st = state_;
  st->onProgress = std::move(onProgress);
  st->onComplete = std::move(onComplete);
  loading_ = true;
  progress_ = 0;
  st->attach(engine, SoundSystem::exists() ? &SoundSystem::current() : nullptr);
}

TexturePtr AssetStore::getTexture(const std::string& name) const {
  auto it = textures_.find(name);
  return it == textures_.end() ? nullptr : it->second;
}

std::vector<TexturePtr> AssetStore::getTextures(const std::string& prefix) const {
  std::vector<TexturePtr> out;
  // Names sharing a prefix are neighbours in the sorted map, so the walk starts at the first and
  // stops at the first mismatch. An empty prefix returns everything.
  for (auto it = textures_.lower_bound(prefix); it != textures_.end() && it->first.starts_with(prefix); ++it)
    out.push_back(it->second);
  return out;
}

std::vector<std::string> AssetStore::getTextureNames(const std::string& prefix) const {
  std::vector<std::string> out;
  for (auto it = textures_.lower_bound(prefix); it != textures_.end() && it->first.starts_with(prefix); ++it)
    out.push_back(it->first);
  return out;
}

XmlPtr AssetStore::getXml(const std::string& name) const {
  auto it = xmls_.find(name);
  return it == xmls_.end() ? nullptr : it->second;
}

SoundPtr AssetStore::getSound(const std::string& name) const {
  auto it = sounds_.find(name);
  return it == sounds_.end() ? nullptr : it->second;
}

ParticleConfigPtr AssetStore::getParticleConfig(const std::string& name) const {
  auto it = particles_.find(name);
  return it == particles_.end() ? nullptr : it->second;
}

void AssetStore::addTexture(const std::string& name, TexturePtr tex) {
  // Null is ignored and leaves an existing entry in place; otherwise the name is overwritten.
  if (tex) textures_[name] = std::move(tex);
}
void AssetStore::addXml(const std::string& name, XmlPtr doc) {
  if (doc) xmls_[name] = std::move(doc);
}
void AssetStore::addSound(const std::string& name, SoundPtr s) {
  if (s) sounds_[name] = std::move(s);
}
void AssetStore::addParticleConfig(const std::string& name, ParticleConfigPtr cfg) {
  if (cfg) particles_[name] = std::move(cfg);
}

}  // namespace eng
