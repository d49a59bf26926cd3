// Playing a 1280x720 H.264 video at 24 fps in real time on a headless stage: the processor
// time it costs (all threads, as a share of one core), and how long a seek takes to show its
// picture. Prints its figures.
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <epoxy/gl.h>

#include "engine/engine.h"
#include "engine/stage.h"
#include "platform/video.h"
#include "ui/video_player.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

double cpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

double since(Clock::time_point t) { return std::chrono::duration<double>(Clock::now() - t).count(); }

// 20 s of moving test pattern with a tone; a keyframe every 2 s, as the course's videos have.
std::string makeVideo() {
  fs::path dir = fs::path(QUORVEL_OUT_DIR) / "bench-media";
  fs::create_directories(dir);
  fs::path p = dir / "hd720.mp4";
  if (fs::exists(p)) return p.string();
  fs::path tmp = dir / ("hd720." + std::to_string(::getpid()) + ".mp4");
  std::string cmd =
      "ffmpeg -v error -y -f lavfi -i testsrc2=size=1280x720:rate=24:duration=20"
      " -f lavfi -i sine=frequency=440:duration=20 -c:v libx264 -preset veryfast -pix_fmt yuv420p"
      " -g 48 -crf 23 -c:a aac -b:a 128k -shortest \"" + tmp.string() + "\"";
  if (std::system(cmd.c_str()) != 0) return "";
  fs::rename(tmp, p);
  return p.string();
}

struct Run {
  double cpuShare = 0;  // processor seconds per second of playing
  int pictures = 0;     // pictures shown
  double seconds = 0;   // position reached
  bool audioClock = false;
};

// Plays for `seconds` of wall time at 24 frames per second; draws each frame if asked.
Run playFor(const std::string& path, double seconds, bool draw) {
  eng::Engine::Options o;
  o.width = 1280;
  o.height = 740;
  o.headless = true;
  eng::Engine engine(o);
  auto player = ui::VideoPlayer::make(1280, 740);
  engine.stage().addChild(player);
  player->setSource(path);
  auto t0 = Clock::now();
  while (!player->isReady() && since(t0) < 10) {
    engine.drainPosts();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  Run r;
  if (!player->isReady()) return r;
  uint64_t firstChanges = player->stream()->pictureChanges();
  double cpu0 = cpuSeconds();
  auto start = Clock::now();
  const double frame = 1.0 / 24;
  for (int i = 1; since(start) < seconds; i++) {
    engine.advance(frame);
    if (draw) {
      engine.render();
      glFinish();  // headless there is no swap; make the frame really drawn, as a swap would
    }
    auto next = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(i * frame));
    std::this_thread::sleep_until(next);
  }
  double wall = since(start);
  r.cpuShare = (cpuSeconds() - cpu0) / wall;
  r.pictures = int(player->stream()->pictureChanges() - firstChanges);
  r.seconds = player->position();
  r.audioClock = player->stream()->hasAudioDevice();
  return r;
}

// The same frames without a video: a still 1280x720 picture and the bar, drawn at 24 fps.
// What is left over in the drawn run is what the video itself costs.
double stillSceneShare(double seconds) {
  eng::Engine::Options o;
  o.width = 1280;
  o.height = 740;
  o.headless = true;
  eng::Engine engine(o);
  eng::PixelImage img;
  img.width = 1280;
  img.height = 720;
  img.rgba.assign(size_t(1280) * 720 * 4, 200);
  auto still = eng::Image::make(eng::Texture::fromImage(img));
  engine.stage().addChild(still);
  auto bar = eng::Quad::make(1280, 20, 0x333333);
  bar->setY(720);
  engine.stage().addChild(bar);
  double cpu0 = cpuSeconds();
  auto start = Clock::now();
  const double frame = 1.0 / 24;
  for (int i = 1; since(start) < seconds; i++) {
    engine.advance(frame);
    engine.render();
    glFinish();
    std::this_thread::sleep_until(start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(i * frame)));
  }
  return (cpuSeconds() - cpu0) / since(start);
}

// Seeks to spread positions and times each until its picture is in the player's texture.
std::vector<double> seekTimes(const std::string& path) {
  eng::Engine::Options o;
  o.width = 1280;
  o.height = 740;
  o.headless = true;
  eng::Engine engine(o);
  auto player = ui::VideoPlayer::make(1280, 740);
  player->setAutoPlay(false);
  engine.stage().addChild(player);
  player->setSource(path);
  auto t0 = Clock::now();
  while (!player->isReady() && since(t0) < 10) {
    engine.drainPosts();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  std::vector<double> out;
  if (!player->isReady()) return out;
  // Positions just before keyframes cost the most: the decoder runs through a whole group.
  for (double target : {1.95, 17.9, 5.5, 11.97, 3.0, 15.96, 9.2, 0.5, 19.9, 7.95}) {
    uint64_t before = player->stream()->pictureChanges();
    auto start = Clock::now();
    player->seek(target);
    while (player->stream()->pictureChanges() == before && since(start) < 5) {
      engine.drainPosts();
      std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    engine.render();  // the picture on the screen
    out.push_back(since(start) * 1000);
  }
  return out;
}

}  // namespace

int main() {
  // Without a sound card, SDL's dummy driver still paces a device, so the sound is decoded
  // and the audio clock drives the pictures as on a real machine.
  setenv("SDL_AUDIODRIVER", getenv("SDL_AUDIODRIVER") ? getenv("SDL_AUDIODRIVER") : "dummy", 1);
  std::string path = makeVideo();
  if (path.empty()) {
    std::printf("could not make the benchmark video (ffmpeg)\n");
    return 1;
  }
  std::printf("video: %s (1280x720 H.264, 24 fps, AAC sound, keyframe every 2 s)\n", path.c_str());

  Run upload = playFor(path, 8, false);
  std::printf("decode + convert + texture upload: %.1f %% of one core (%d pictures in %.2f s of video, %s clock)\n",
              upload.cpuShare * 100, upload.pictures, upload.seconds, upload.audioClock ? "audio" : "wall");
  Run drawn = playFor(path, 8, true);
  double still = stillSceneShare(8);
  std::printf("playing and drawing every frame (software GL): %.1f %% of one core (%d pictures)\n",
              drawn.cpuShare * 100, drawn.pictures);
  std::printf("drawing the same frames with a still picture instead: %.1f %% of one core\n", still * 100);
  std::printf("=> the video's own cost while shown: %.1f %% of one core (budget 25 %%)\n",
              (drawn.cpuShare - still) * 100);

  auto seeks = seekTimes(path);
  if (!seeks.empty()) {
    double sum = 0, worst = 0;
    for (double ms : seeks) {
      sum += ms;
      worst = std::max(worst, ms);
    }
    std::printf("seek to picture on screen: mean %.1f ms, worst %.1f ms over %zu seeks (budget 100 ms)\n",
                sum / double(seeks.size()), worst, seeks.size());
  }
  return 0;
}
