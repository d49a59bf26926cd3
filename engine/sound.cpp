#include "engine/sound.h"

#include "engine/node.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/engine.h"
#include "engine/file_util.h"

namespace eng {

namespace {

// Every live system, newest last. The mixer's finished callback looks its channel up in them.
std::mutex g_mutex;
std::vector<SoundSystem*> g_live;
uint64_t g_nextInstance = 1;

constexpr int kFrequency = 44100;
constexpr int kOpenAttempts = 4;
constexpr Uint32 kOpenRetryMs = 150;
constexpr int kInitialChannels = 16;
constexpr size_t kLogCap = 20000;

std::string normal(const std::string& p) {
  return std::filesystem::path(p).lexically_normal().string();
}

// Folders are kept absolute so that absolute and relative paths label alike.
std::string absoluteFolder(const std::string& dir) {
  std::error_code ec;
  auto abs = std::filesystem::absolute(dir, ec);
  return normal(ec ? dir : abs.string());
}

std::string withSlash(std::string dir) {
  if (!dir.empty() && dir.back() != '/') dir += '/';
  return dir;
}

struct FileStamp {
  long long size = -1, mtime = 0;
  bool operator==(const FileStamp&) const = default;
};
FileStamp stampOf(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return {};
  return {static_cast<long long>(st.st_size), static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec};
}

// Bytes per sample frame of the opened mixer, and its rate.
bool mixerSpec(int& freq, int& frameBytes) {
  Uint16 fmt = 0;
  int channels = 0;
  if (!Mix_QuerySpec(&freq, &fmt, &channels)) return false;
  frameBytes = int(SDL_AUDIO_BITSIZE(fmt) / 8) * channels;
  return frameBytes > 0 && freq > 0;
}

}  // namespace

// ---------------------------------------------------------------- Sound

Sound::~Sound() {
  if (chunk_) Mix_FreeChunk(chunk_);
}

size_t Sound::bytes() const { return chunk_ ? chunk_->alen : 0; }

// ---------------------------------------------------------------- SoundChannel

void SoundChannel::stop() {
  // Only a playing channel reaches its system (which outlives every playing channel).
  if (state_ == State::Playing && system_) system_->stopChannel(*this);
}

double SoundChannel::position() const {
  if (state_ != State::Playing || !system_ || !sound_) return stoppedPos_;
  double elapsed = system_->nowMs() - startedAt_;
  double span = sound_->durationMs() - startMs_;
  if (span <= 0) return startMs_;
  return startMs_ + std::fmod(std::max(0.0, elapsed), span);
}

void SoundChannel::setVolume(double v) {
  volume_ = std::clamp(v, 0.0, 1.0);
  if (state_ == State::Playing && mixerChannel_ >= 0) Mix_Volume(mixerChannel_, int(std::lround(volume_ * MIX_MAX_VOLUME)));
}

// ---------------------------------------------------------------- SoundSystem

SoundSystem::SoundSystem(bool virtualBackend, std::string appDir)
    : virtual_(virtualBackend), appDir_(absoluteFolder(appDir.empty() ? "." : appDir)) {
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    instance_ = g_nextInstance++;
    g_live.push_back(this);
  }
  // The virtual backend still opens a mixer, on SDL's silent driver: it decodes files to learn
  // their durations. The mixer backend falls back to the silent driver when no device opens,
  // so sounds still run their course.
  auto open = [&](bool silent) {
    bool audioUp = SDL_WasInit(SDL_INIT_AUDIO) != 0;
    if (silent && !audioUp) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    bool ok = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (silent && !audioUp) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (!ok) return false;
    if (Mix_OpenAudioDevice(kFrequency, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return false;
    }
    return true;
  };
  // Opening can fail for a moment on a loaded machine (the device's thread is not created):
  // a few tries, a short wait apart, before the whole run goes without sound.
  for (int attempt = 0; attempt < kOpenAttempts && !openedAudio_; ++attempt) {
    if (attempt > 0) SDL_Delay(kOpenRetryMs);
    openedAudio_ = open(virtual_) || (!virtual_ && open(true));
  }
  if (!openedAudio_) std::fprintf(stderr, "sound: no mixer could be opened: %s\n", SDL_GetError());
  ready_ = openedAudio_;
  if (ready_) {
    if (Mix_AllocateChannels(-1) < kInitialChannels) Mix_AllocateChannels(kInitialChannels);
    Mix_ChannelFinished(&SoundSystem::onMixerChannelDone);
  }
}

SoundSystem::~SoundSystem() {
  for (auto& [path, pending] : preloads_) pending.sound.wait();
  preloads_.clear();
  // Nothing of ours completes from here on.
  {
    std::lock_guard<std::mutex> lock(tokenMutex_);
    std::fill(tokens_.begin(), tokens_.end(), 0);
  }
  for (auto& [serial, ch] : active_) {
    ch->state_ = SoundChannel::State::Stopped;
    if (ch->timer_) ch->timer_->cancel();
    if (ch->mixerChannel_ >= 0 && openedAudio_) Mix_HaltChannel(ch->mixerChannel_);
    ch->system_ = nullptr;
  }
  active_.clear();
  cache_.clear();
  cacheIndex_.clear();
  bool last;
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    std::erase(g_live, this);
    last = g_live.empty();
  }
  if (openedAudio_) {
    if (last) Mix_ChannelFinished(nullptr);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

SoundSystem& SoundSystem::current() {
  std::lock_guard<std::mutex> lock(g_mutex);
  return *g_live.back();
}

bool SoundSystem::exists() {
  std::lock_guard<std::mutex> lock(g_mutex);
  return !g_live.empty();
}

void SoundSystem::setStorageDir(std::string dir) { storageDir_ = dir.empty() ? "" : absoluteFolder(dir); }

double SoundSystem::nowMs() const {
  if (virtual_) return Engine::exists() ? Engine::current().timers().nowMs() : 0.0;
  return double(SDL_GetTicks64());
}

std::string SoundSystem::resolve(const std::string& path) const {
  std::filesystem::path p(path);
  if (p.is_absolute()) return normal(path);
  return normal((std::filesystem::path(appDir_) / p).string());
}

std::string SoundSystem::labelFor(const std::string& path) const {
  std::string p = normal(path);
  // The storage folder first: it is the more specific one if it lies inside the app folder.
  if (!storageDir_.empty()) {
    std::string s = withSlash(storageDir_);
    if (p.rfind(s, 0) == 0) return "storage:" + p.substr(s.size());
  }
  std::string a = withSlash(appDir_);
  if (p.rfind(a, 0) == 0) return p.substr(a.size());
  return p;
}

void SoundSystem::log(std::string line) {
  if (log_.size() >= kLogCap) log_.erase(log_.begin(), log_.begin() + kLogCap / 2);
  log_.push_back(std::move(line));
}

std::vector<std::string> SoundSystem::takeLog() {
  std::vector<std::string> out;
  out.swap(log_);
  return out;
}

SoundPtr SoundSystem::decodeBytes(const void* data, size_t size, const std::string& label) {
  if (!ready_ || !data || size == 0) return nullptr;
  Mix_Chunk* chunk = nullptr;
  int freq = 0, frameBytes = 0;
  {
    // The mixer's decoders initialise lazily and share state: one decode at a time.
    std::lock_guard<std::mutex> lock(decodeMutex_);
    SDL_RWops* rw = SDL_RWFromConstMem(data, int(size));
    if (!rw) return nullptr;
    chunk = Mix_LoadWAV_RW(rw, 1);
    if (!chunk) return nullptr;
    mixerSpec(freq, frameBytes);
  }
  if (chunk->alen == 0 || frameBytes == 0) {
    Mix_FreeChunk(chunk);
    return nullptr;
  }
  auto s = SoundPtr(new Sound());
  s->durationMs_ = double(chunk->alen / Uint32(frameBytes)) * 1000.0 / freq;
  s->label_ = label;
  if (virtual_) Mix_FreeChunk(chunk);  // only the duration matters here
  else s->chunk_ = chunk;
  return s;
}

SoundPtr SoundSystem::decodeFile(const std::string& path, const std::string& label) {
  std::vector<char> bytes;
  if (!readWholeFile(path, bytes)) return nullptr;
  return decodeBytes(bytes.data(), bytes.size(), label);
}

std::string SoundSystem::cacheKey(const std::string& path) {
  FileStamp stamp = stampOf(path);
  if (stamp.size < 0) return {};
  return path + '\n' + std::to_string(stamp.size) + '\n' + std::to_string(stamp.mtime);
}

SoundPtr SoundSystem::loadCached(const std::string& pathIn) {
  std::string path = resolve(pathIn);
  std::string key = cacheKey(path);
  if (key.empty()) return nullptr;
  if (auto it = cacheIndex_.find(key); it != cacheIndex_.end()) {
    cache_.splice(cache_.begin(), cache_, it->second);
    return it->second->sound;
  }
  SoundPtr s;
  if (auto pre = preloads_.find(path); pre != preloads_.end()) {
    if (pre->second.key == key) s = pre->second.sound.get();
    preloads_.erase(pre);
  }
  if (!s) s = decodeFile(path, labelFor(path));
  if (!s) return nullptr;  // not remembered: the file may appear later (a download)
  cache_.push_front({key, s});
  cacheIndex_[key] = cache_.begin();
  cacheBytes_ += s->bytes();
  trimCache();
  return s;
}

void SoundSystem::preload(const std::string& pathIn) {
  std::string path = resolve(pathIn);
  std::string key = cacheKey(path);
  if (key.empty() || preloads_.count(path) || cacheIndex_.count(key)) return;
  auto decoding = std::async(std::launch::async, [this, path, label = labelFor(path)] { return decodeFile(path, label); });
  preloads_[path] = {key, decoding.share()};
}

void SoundSystem::trimCache() {
  while (cache_.size() > 1 && (cacheBytes_ > cacheLimit_ || cache_.size() > cacheMaxEntries_)) {
    cacheBytes_ -= cache_.back().sound->bytes();
    cacheIndex_.erase(cache_.back().path);
    cache_.pop_back();
  }
}

ChannelPtr SoundSystem::play(const std::string& path, double startMs, int loops, double volume) {
  std::string full = resolve(path);
  SoundPtr s = loadCached(full);
  if (!s) {
    log("play-failed " + labelFor(full));
    auto ch = std::make_shared<SoundChannel>();
    ch->system_ = this;
    return ch;
  }
  return play(s, startMs, loops, volume);
}

ChannelPtr SoundSystem::play(const SoundPtr& s, double startMs, int loops, double volume) {
  auto ch = std::make_shared<SoundChannel>();
  ch->system_ = this;
  if (!s) {
    log("play-failed (none)");
    return ch;
  }
  ch->sound_ = s;
  ch->failed_ = false;
  ch->state_ = SoundChannel::State::Playing;
  ch->number_ = nextNumber_++;
  ch->serial_ = nextSerial_++;
  ch->startMs_ = std::clamp(startMs, 0.0, s->durationMs());
  ch->volume_ = std::clamp(volume, 0.0, 1.0);
  ch->startedAt_ = nowMs();
  engine_ = &Engine::current();
  const int plays = std::max(1, loops);
  active_[ch->serial_] = ch;
  log("play " + s->label() + " ch=" + std::to_string(ch->number_));

  const uint64_t serial = ch->serial_;
  const double span = s->durationMs() - ch->startMs_;
  if (virtual_ || !s->chunk_) {
    ch->timer_ = Engine::current().timers().at(nullptr, ch->startedAt_ + span * plays, [this, serial] { finished(serial); });
    return ch;
  }
  if (startOnMixer(*ch, plays) < 0) {
    // Nothing left to play (started at its end), or no channel at all: it ends at once.
    const uint64_t inst = instance_;
    engine_.load()->post([inst, serial] { deliverFinished(inst, serial); });
  }
  return ch;
}

int SoundSystem::startOnMixer(SoundChannel& ch, int plays) {
  Mix_Chunk* base = ch.sound_->chunk_;
  Mix_Chunk* chunk = base;
  int freq = 0, frameBytes = 0;
  if (!mixerSpec(freq, frameBytes)) return -1;
  if (ch.startMs_ > 0) {
    Uint32 offset = Uint32(std::llround(ch.startMs_ * freq / 1000.0)) * Uint32(frameBytes);
    if (offset >= base->alen) return -1;
    Mix_Chunk* view = Mix_QuickLoad_RAW(base->abuf + offset, base->alen - offset);
    if (!view) return -1;
    ch.view_ = SoundPtr(new Sound());
    ch.view_->chunk_ = view;
    ch.view_->durationMs_ = ch.sound_->durationMs() - ch.startMs_;
    chunk = view;
  }
  // Pick a free mixer channel ourselves and mark it before the mixer starts, so that even a
  // sound shorter than one mixing pass finds its token when it ends. The mixer is asked which
  // channels play before the token lock is taken: its finished callback runs under the audio
  // lock and takes the token lock, so the token lock must never wait for the audio lock. Only
  // this thread starts channels, so a channel seen idle stays idle until we start it.
  int chosen = -1;
  for (int attempt = 0; attempt < 2 && chosen < 0; attempt++) {
    const int count = attempt == 0 ? Mix_AllocateChannels(-1) : Mix_AllocateChannels(Mix_AllocateChannels(-1) * 2);
    std::vector<char> inUse(static_cast<size_t>(count), 0);
    for (int i = 0; i < count; i++) inUse[size_t(i)] = Mix_Playing(i) != 0;
    std::lock_guard<std::mutex> lock(tokenMutex_);
    if (tokens_.size() < size_t(count)) tokens_.resize(size_t(count), 0);
    for (int i = 0; i < count; i++)
      if (tokens_[size_t(i)] == 0 && !inUse[size_t(i)]) {
        chosen = i;
        tokens_[size_t(i)] = ch.serial_;
        break;
      }
  }
  if (chosen < 0) return -1;
  Mix_Volume(chosen, int(std::lround(ch.volume_ * MIX_MAX_VOLUME)));
  ch.mixerChannel_ = chosen;
  // The mixer counts repeats after the first play.
  if (Mix_PlayChannel(chosen, chunk, plays - 1) < 0) {
    std::lock_guard<std::mutex> lock(tokenMutex_);
    tokens_[size_t(chosen)] = 0;
    ch.mixerChannel_ = -1;
    return -1;
  }
  return chosen;
}

void SoundSystem::stopChannel(SoundChannel& ch) {
  if (ch.state_ != SoundChannel::State::Playing) return;
  ch.stoppedPos_ = ch.position();
  ch.state_ = SoundChannel::State::Stopped;
  log("stop ch=" + std::to_string(ch.number_));
  if (ch.timer_) ch.timer_->cancel();
  if (ch.mixerChannel_ >= 0) {
    {
      std::lock_guard<std::mutex> lock(tokenMutex_);
      if (size_t(ch.mixerChannel_) < tokens_.size() && tokens_[size_t(ch.mixerChannel_)] == ch.serial_)
        tokens_[size_t(ch.mixerChannel_)] = 0;
    }
    Mix_HaltChannel(ch.mixerChannel_);
  }
  release(ch);
}

void SoundSystem::stopAll() {
  log("stopall");
  {
    std::lock_guard<std::mutex> lock(tokenMutex_);
    std::fill(tokens_.begin(), tokens_.end(), 0);
  }
  if (!virtual_ && ready_) {
    // Halting every channel would report each of them as finished.
    Mix_ChannelFinished(nullptr);
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    Mix_ChannelFinished(&SoundSystem::onMixerChannelDone);
  }
  auto active = std::move(active_);
  active_.clear();
  for (auto& [serial, ch] : active) {
    ch->stoppedPos_ = ch->position();
    ch->state_ = SoundChannel::State::Stopped;
    if (ch->timer_) ch->timer_->cancel();
    ch->timer_.reset();
    ch->view_.reset();
    ch->mixerChannel_ = -1;
  }
}

void SoundSystem::release(SoundChannel& ch) {
  ch.timer_.reset();
  ch.mixerChannel_ = -1;
  ch.view_.reset();
  active_.erase(ch.serial_);  // may drop the last reference: callers hold their own
}

void SoundChannel::whenComplete(const std::shared_ptr<Node>& owner, std::function<void()> fn) {
  std::weak_ptr<Node> weak = owner;
  on(kComplete, [weak, fn = std::move(fn)](Event&) {
    auto o = weak.lock();
    if (o && !o->isDisposed()) fn();
  });
}

void SoundSystem::finished(uint64_t serial) {
  auto it = active_.find(serial);
  if (it == active_.end()) return;
  ChannelPtr ch = it->second;
  if (ch->state_ != SoundChannel::State::Playing) return;
  ch->stoppedPos_ = ch->sound_ ? ch->sound_->durationMs() : 0;
  ch->state_ = SoundChannel::State::Completed;
  log("complete ch=" + std::to_string(ch->number_));
  release(*ch);
  ch->dispatch(SoundChannel::kComplete);
}

void SoundSystem::deliverFinished(uint64_t instance, uint64_t serial) {
  SoundSystem* target = nullptr;
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    for (auto* sys : g_live)
      if (sys->instance_ == instance) target = sys;
  }
  if (target) target->finished(serial);
}

void SoundSystem::onMixerChannelDone(int channel) {
  // Audio thread (or inside a halt call): only look up and post, never call the mixer here.
  std::lock_guard<std::mutex> lock(g_mutex);
  for (SoundSystem* s : g_live) {
    if (s->virtual_) continue;
    uint64_t serial = 0;
    {
      std::lock_guard<std::mutex> tl(s->tokenMutex_);
      if (channel >= 0 && size_t(channel) < s->tokens_.size()) {
        serial = s->tokens_[size_t(channel)];
        s->tokens_[size_t(channel)] = 0;
      }
    }
    Engine* engine = s->engine_.load();
    if (!serial || !engine) continue;
    const uint64_t inst = s->instance_;
    engine->post([inst, serial] { deliverFinished(inst, serial); });
  }
}

}  // namespace eng
