// Cost of rendering one frame of each clip in a folder at the sizes the lesson player shows
// clips at (a clip slide over the content area, the intro over the whole stage), against the
// 2 ms above which a clip renders on a thread of its own. Prints its figures.
// Usage: bench_clip_render [FOLDER]   (default: the generated application's media/swfs)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/clip.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  fs::path dir = argc > 1 ? fs::path(argv[1]) : fs::path(QUORVEL_OUT_DIR) / "app/media/swfs";
  std::vector<fs::path> files;
  std::error_code ec;
  for (auto& e : fs::directory_iterator(dir, ec))
    if (e.path().extension() == ".json") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  if (files.empty()) {
    std::printf("no clips in %s\n", dir.string().c_str());
    return 1;
  }
  // On a 1280x800 stage: 0.8 w by (h - h/6), and 105.5 % by 108 %.
  const int sizes[][2] = {{1024, 667}, {1350, 864}};
  std::printf("%-24s %7s %6s %14s %14s\n", "clip", "frames", "fps", "1024x667 ms", "1350x864 ms");
  for (auto& f : files) {
    auto anim = platform::LottieAnimation::fromFile(f.string());
    if (!anim) {
      std::printf("%-24s unreadable\n", f.filename().string().c_str());
      continue;
    }
    double ms[2] = {0, 0};
    for (int s = 0; s < 2; s++) {
      eng::PixelImage img;
      size_t n = anim->totalFrames(), step = std::max<size_t>(1, n / 24), count = 0;
      auto t0 = std::chrono::steady_clock::now();
      for (size_t fr = 0; fr < n; fr += step, count++) anim->render(fr, sizes[s][0], sizes[s][1], img);
      ms[s] = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count() / double(count);
    }
    std::printf("%-24s %7zu %6.1f %11.2f%3s %11.2f%3s\n", f.filename().string().c_str(), anim->totalFrames(),
                anim->frameRate(), ms[0], ms[0] > platform::OverlayClip::kWorkerThresholdMs ? " w" : "", ms[1],
                ms[1] > platform::OverlayClip::kWorkerThresholdMs ? " w" : "");
  }
  std::printf("w: above %.0f ms a frame, the clip renders on its own thread\n", platform::OverlayClip::kWorkerThresholdMs);
  return 0;
}
