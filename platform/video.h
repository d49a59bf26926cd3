#pragma once
// Video playback with FFmpeg: a synchronous decoder for one file, and a stream that runs the
// decoder on a thread of its own, plays the sound through an SDL audio device of its own (so
// the mixer's channels are left alone) and hands the pictures due at the playing position to
// the UI thread.
//
// FFmpeg's libraries are not linked: the first open loads them (platform/ffmpeg.h). When they
// cannot be loaded, or lack a function, every open fails as it does for a file that cannot be
// read (VideoDecoder::open false, VideoStream failed() and onFailed), and nothing crashes.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/texture.h"

namespace platform {

class FFmpeg;

// One decoded picture, RGBA8 (opaque), at its presentation time.
struct VideoFrame {
  double pts = 0;       // seconds from the start of the video
  double duration = 0;  // seconds this picture stays up
  eng::PixelImage image;
  uint64_t serial = 0;      // seek generation it belongs to
  bool seekResult = false;  // the picture a seek asked for: shown whatever the clock says
};
using VideoFramePtr = std::shared_ptr<VideoFrame>;

// A block of sound: interleaved signed 16-bit stereo at VideoDecoder::kAudioRate.
struct AudioBlock {
  double pts = 0;
  std::vector<int16_t> samples;
};

// Decodes one file on the calling thread. Not thread-safe: one thread at a time.
class VideoDecoder {
 public:
  static constexpr int kAudioRate = 48000;
  enum class Result { Picture, Sound, End, Error };

  VideoDecoder();  // with FFmpeg::shared(), loaded at the first open
  explicit VideoDecoder(const FFmpeg& libraries);  // with these (they outlive the decoder)
  ~VideoDecoder();
  VideoDecoder(const VideoDecoder&) = delete;
  VideoDecoder& operator=(const VideoDecoder&) = delete;

  // False when the file cannot be read or holds no video stream. Sound is decoded only if asked.
  bool open(const std::string& path, bool withAudio);
  void close();
  bool isOpen() const;
  int width() const;
  int height() const;
  double duration() const;   // seconds; 0 when the file does not say
  double frameRate() const;  // pictures per second
  bool hasAudio() const;     // a sound stream is being decoded

  // Reads on until a picture (converted into `picture` unless `convert` is false) or a block of
  // sound is ready, or the file ends.
  Result decode(VideoFrame& picture, AudioBlock& sound, bool convert = true);
  // Moves so that `picture` is the one showing at `seconds` (the last one when it lies beyond
  // the end); sound found on the way from that time on is appended to `sounds`.
  bool seek(double seconds, VideoFrame& picture, std::vector<AudioBlock>& sounds);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

// A video played on a thread of its own. The UI thread owns the object and calls update() once
// per frame; the callbacks run on the UI thread.
//
// Clock: the sound device's when the video has sound and a device could be opened, else the
// wall clock; with a virtual clock the engine's timer clock, and every picture the clock asks
// for is waited for as an engine job, so a driver that waits for the jobs sees exact pictures.
class VideoStream {
 public:
  struct Settings {
    bool virtualClock = false;  // position follows the engine's timer clock
    bool audio = true;          // open a sound device for the video's sound
    int queueFrames = 6;        // pictures decoded ahead
  };
  // From the current engine: virtual clock with virtual time, no device with virtual audio.
  static Settings defaultSettings();

  explicit VideoStream(std::string path, Settings s = defaultSettings());
  ~VideoStream();  // stops the decoding thread and closes the sound device
  VideoStream(const VideoStream&) = delete;
  VideoStream& operator=(const VideoStream&) = delete;

  const std::string& path() const { return path_; }
  bool ready() const { return ready_; }    // the first picture is there
  bool failed() const { return failed_; }  // the file could not be played
  bool playing() const { return playing_; }
  bool playRequested() const { return wantPlay_ && !ready_; }  // play() asked for before ready
  bool ended() const { return ended_; }    // played up to its end
  double position() const;                 // seconds
  double duration() const { return duration_; }
  int width() const { return width_; }
  int height() const { return height_; }
  bool hasAudioDevice() const { return audioDevice_ != 0; }

  // Before ready, play() means "play once ready". Playing an ended video starts it again.
  void play();
  void pause();
  // Clamped to [0, duration]; the picture follows when the decoder has found it.
  void seek(double seconds);

  // Takes the picture due at the current position; true when the picture changed.
  bool update();
  // The picture showing (null before ready).
  const VideoFramePtr& picture() const { return current_; }
  uint64_t pictureChanges() const { return pictureChanges_; }

  std::function<void()> onReady, onFailed, onPicture, onEnd;

  // Internal: state shared with the decoding thread, and what its posts call.
  struct Shared;
  void handleReady();
  void handleFailed();

 private:
  double clockNow() const;  // seconds of the free-running clock (wall or virtual)
  void setClock(double pos);
  void openAudio();
  void closeAudio();

  std::string path_;
  Settings settings_;
  std::shared_ptr<Shared> shared_;
  bool ready_ = false, failed_ = false, playing_ = false, wantPlay_ = false, ended_ = false;
  double duration_ = 0;
  int width_ = 0, height_ = 0;
  // Free-running clock: the position was clockBase_ at clockStart_ (seconds of clockNow()).
  double clockBase_ = 0, clockStart_ = 0;
  bool audioClock_ = false;  // the sound device drives the position
  uint32_t audioDevice_ = 0;
  bool sdlAudioInit_ = false;  // this stream started SDL's audio subsystem
  std::thread thread_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // callbacks may delete us
  VideoFramePtr current_;
  uint64_t pictureChanges_ = 0;
};

}  // namespace platform
