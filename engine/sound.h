#pragma once
// Sound playback on channels, with completion events, a global stop and a sound log.
//
// Two backends behind one interface:
// - the mixer backend (SDL2_mixer) plays through the audio device; the mixer reports a
//   finished channel on its audio thread, and that report is posted to the UI thread;
// - the virtual backend (driver, tests) plays nothing: a sound completes when the timer
//   clock passes its decoded duration (times the number of plays).
// Both keep the sound log; the driver prints it.
//
// Rules every caller may rely on:
// - a sound that plays to its end dispatches "soundComplete" on its channel once, on the
//   UI thread;
// - a sound that is stopped, by SoundChannel::stop() or by SoundSystem::stopAll(), never
//   dispatches it (not even when its end was already under way);
// - a file that does not exist or cannot be decoded plays nothing and never completes;
//   play() returns a channel whose failed() is true so that callers can react.
#include <atomic>
#include <functional>
#include <future>
#include <cstdint>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/event.h"

struct Mix_Chunk;

namespace eng {

class DelayedCall;
class Engine;
class SoundSystem;

// A decoded sound, ready to play at once. Immutable; shared by the file cache, the asset
// store and the channels that play it.
class Sound {
 public:
  ~Sound();
  Sound(const Sound&) = delete;
  Sound& operator=(const Sound&) = delete;
  // Length of one play in milliseconds.
  double durationMs() const { return durationMs_; }
  // How the sound log names it: a path relative to the application folder, "storage:" and a
  // path relative to the storage folder, or "store:" and an asset name.
  const std::string& label() const { return label_; }
  size_t bytes() const;

 private:
  friend class SoundSystem;
  Sound() = default;
  Mix_Chunk* chunk_ = nullptr;  // null on the virtual backend (only the duration is kept)
  double durationMs_ = 0;
  std::string label_;
};
using SoundPtr = std::shared_ptr<Sound>;

// One play of a sound. Dispatches "soundComplete" once when the sound plays to its end.
class SoundChannel : public EventTarget, public std::enable_shared_from_this<SoundChannel> {
 public:
  static constexpr const char* kComplete = "soundComplete";

  // Number of the channel in the sound log (from 1 in creation order); 0 when failed.
  int number() const { return number_; }
  // The sound could not be loaded: nothing plays and nothing will complete.
  bool failed() const { return failed_; }
  bool playing() const { return state_ == State::Playing; }
  bool completed() const { return state_ == State::Completed; }
  bool stopped() const { return state_ == State::Stopped; }
  // Stops the sound; it will never complete. Harmless on a finished or failed channel.
  void stop();
  // Runs fn when the sound plays to its end, unless its owner is gone or disposed by then:
  // the completion of a disposed object's sound never acts.
  void whenComplete(const std::shared_ptr<class Node>& owner, std::function<void()> fn);
  // Milliseconds into the sound (within the current play when looping).
  double position() const;
  double volume() const { return volume_; }
  void setVolume(double v);
  const SoundPtr& sound() const { return sound_; }

 protected:
  std::shared_ptr<void> keepAlive() override { return shared_from_this(); }

 private:
  friend class SoundSystem;
  enum class State { Failed, Playing, Completed, Stopped };
  SoundSystem* system_ = nullptr;
  SoundPtr sound_;
  SoundPtr view_;  // start-offset view played by the mixer (mixer backend only)
  State state_ = State::Failed;
  bool failed_ = true;
  int number_ = 0;
  uint64_t serial_ = 0;
  int mixerChannel_ = -1;
  double startMs_ = 0, startedAt_ = 0, stoppedPos_ = 0, volume_ = 1;
  std::shared_ptr<DelayedCall> timer_;  // virtual completion
};
using ChannelPtr = std::shared_ptr<SoundChannel>;

class SoundSystem {
 public:
  // The largest play count (the background music asks for it).
  static constexpr int kMaxLoops = 2147483647;

  // virtualBackend: no device, completions on the timer clock. appDir: the application
  // folder; relative paths are resolved against it and the log prints paths relative to it.
  SoundSystem(bool virtualBackend, std::string appDir);
  ~SoundSystem();
  SoundSystem(const SoundSystem&) = delete;
  SoundSystem& operator=(const SoundSystem&) = delete;

  // The most recently made system still alive.
  static SoundSystem& current();
  static bool exists();

  bool isVirtual() const { return virtual_; }
  // False when no mixer could be opened at all (then nothing decodes, every play fails).
  bool ready() const { return ready_; }
  const std::string& appDir() const { return appDir_; }
  const std::string& storageDir() const { return storageDir_; }
  void setStorageDir(std::string dir);

  // Plays a file (relative paths: under the application folder). `loops` is the number of
  // plays in all (0 and 1: once; up to kMaxLoops). startMs skips into the sound. Never null.
  ChannelPtr play(const std::string& path, double startMs = 0, int loops = 0, double volume = 1);
  // Plays a decoded sound (from the asset store). A null sound gives a failed channel.
  ChannelPtr play(const SoundPtr& sound, double startMs = 0, int loops = 0, double volume = 1);
  // Stops every sound (the music too); none of them will complete.
  void stopAll();
  int playingCount() const { return int(active_.size()); }

  // Decodes a file or bytes into a sound; null on failure. Thread-safe (the asset store
  // decodes on its workers). `label` names the sound in the log.
  SoundPtr decodeFile(const std::string& path, const std::string& label);
  SoundPtr decodeBytes(const void* data, size_t size, const std::string& label);
  // A file sound through the cache of decoded files (bounded, least recently used first out).
  SoundPtr loadCached(const std::string& path);
  // Starts decoding a file on a thread of its own, for a sound wanted soon (the music at
  // start): the next loadCached() of that file takes the result, waiting for it if need be,
  // instead of decoding it again. The system waits for what is still decoding when it goes.
  void preload(const std::string& path);
  void setCacheLimit(size_t bytes) { cacheLimit_ = bytes; trimCache(); }
  size_t cachedBytes() const { return cacheBytes_; }

  // Log label of a path: relative to the application folder, "storage:" + relative to the
  // storage folder, or the path as given.
  std::string labelFor(const std::string& path) const;
  std::string resolve(const std::string& path) const;

  // The sound log (both backends): appends a line; takeLog() returns the lines since the
  // last call. Other players (clip sounds, video) log through log().
  void log(std::string line);
  std::vector<std::string> takeLog();

 private:
  friend class SoundChannel;
  void stopChannel(SoundChannel& ch);
  void finished(uint64_t serial);  // UI thread: a channel played to its end
  void release(SoundChannel& ch);
  int startOnMixer(SoundChannel& ch, int plays);
  void trimCache();
  // The file's path, size and time of change ("" when it does not exist).
  static std::string cacheKey(const std::string& path);
  double nowMs() const;
  static void onMixerChannelDone(int channel);
  static void deliverFinished(uint64_t instance, uint64_t serial);

  bool virtual_;
  bool ready_ = false;
  bool openedAudio_ = false;
  std::string appDir_, storageDir_;
  uint64_t instance_ = 0;
  std::atomic<Engine*> engine_{nullptr};  // where completions are posted

  int nextNumber_ = 1;
  uint64_t nextSerial_ = 1;
  std::unordered_map<uint64_t, ChannelPtr> active_;  // playing channels, kept alive
  std::vector<std::string> log_;

  // Which serial each mixer channel plays (0: none or stopped). Read by the audio thread.
  std::mutex tokenMutex_;
  std::vector<uint64_t> tokens_;

  std::mutex decodeMutex_;
  // Decodes started by preload(), by resolved path, with the cache key of the file as it was
  // then (a file changed since is decoded again). UI thread only.
  struct Preload {
    std::string key;
    std::shared_future<SoundPtr> sound;
  };
  std::unordered_map<std::string, Preload> preloads_;

  struct CacheEntry {
    std::string path;
    SoundPtr sound;
  };
  std::list<CacheEntry> cache_;  // most recent first
  std::unordered_map<std::string, std::list<CacheEntry>::iterator> cacheIndex_;
  size_t cacheBytes_ = 0;
  size_t cacheLimit_ = 192u << 20;
  size_t cacheMaxEntries_ = 64;
};

// Shorthand for the current sound system.
inline SoundSystem& sound() { return SoundSystem::current(); }

}  // namespace eng
