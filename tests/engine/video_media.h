#pragma once
// Media made at test time: a short video whose pictures tell their own frame number, and the
// waiting for asynchronous results that the driver does.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <unistd.h>

#include "engine/engine.h"
#include "engine/texture.h"

namespace mediatest {

namespace fs = std::filesystem;

constexpr int kFps = 24;
constexpr int kFrames = 48;  // 2 seconds
constexpr double kFrame = 1.0 / kFps;

inline fs::path scratchDir() {
  fs::path d = fs::path(QUORVEL_OUT_DIR) / "test-media";
  fs::create_directories(d);
  return d;
}

// 320x240 at 24 fps for 2 s with a 440 Hz tone. Picture n is flat grey with luma 16 + 4n, so
// any pixel tells which picture is showing. Keyframes every 12 pictures, with B-frames, so a
// seek has to decode forward from a keyframe through reordered pictures.
inline std::string numberedVideo() {
  static std::string path = [] {
    fs::path p = scratchDir() / "numbered.mp4";
    if (!fs::exists(p)) {
      fs::path tmp = scratchDir() / ("numbered." + std::to_string(::getpid()) + ".mp4");
      std::string cmd =
          "ffmpeg -v error -y -f lavfi -i \"color=c=black:s=320x240:r=24:d=2,geq=lum='16+4*N':cb=128:cr=128\""
          " -f lavfi -i \"sine=frequency=440:duration=2\" -c:v libx264 -pix_fmt yuv420p -g 12 -bf 2"
          " -crf 12 -c:a aac -shortest \"" + tmp.string() + "\"";
      if (std::system(cmd.c_str()) != 0) return std::string();
      fs::rename(tmp, p);
    }
    return p.string();
  }();
  return path;
}

// The picture number shown by an RGBA pixel of the numbered video.
inline int frameNumberOf(const uint8_t* rgba) {
  double luma = rgba[0] * 219.0 / 255.0;
  return int(std::lround(luma / 4.0));
}

inline int frameNumberOf(const eng::PixelImage& img) {
  if (!img.valid()) return -1;
  size_t centre = (size_t(img.height / 2) * size_t(img.width) + size_t(img.width / 2)) * 4;
  return frameNumberOf(&img.rgba[centre]);
}

// Waits for every job and post, as the driver does between frames.
inline void settle(eng::Engine& e) {
  auto start = std::chrono::steady_clock::now();
  for (;;) {
    e.drainPosts();
    if (e.jobsInFlight() <= 0 && !e.hasPendingPosts()) return;
    if (std::chrono::steady_clock::now() - start > std::chrono::seconds(20)) {
      ADD_FAILURE() << "jobs never finished";
      return;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
}

// Moves virtual time on frame by frame, settling before each frame.
inline void play(eng::Engine& e, double seconds) {
  int n = int(std::lround(seconds / kFrame));
  for (int i = 0; i < n; i++) {
    settle(e);
    e.advance(kFrame);
  }
  settle(e);
}

inline eng::Engine::Options logicOnly() {
  eng::Engine::Options o;
  o.withGraphics = false;
  o.virtualTime = true;
  o.virtualAudio = true;
  o.seed = 1;
  return o;
}

}  // namespace mediatest
