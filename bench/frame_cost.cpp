// Frame cost of a busy scene at 1280x800 on the headless GL surface: 300 images, 50 texts,
// 20 running tweens and one 3D sprite turning every frame. Prints milliseconds per frame.
#include <epoxy/gl.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <numeric>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/fonts.h"
#include "engine/renderer.h"
#include "engine/sprite3d.h"
#include "engine/text.h"
#include "engine/window.h"

using namespace eng;

namespace {

double cpuSeconds(clockid_t id) {
  timespec ts{};
  clock_gettime(id, &ts);
  return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

// A 512x512 sheet of 16 pictures (soft-edged discs and boxes), like an atlas page.
std::vector<TexturePtr> makeSheet() {
  const int S = 512, cell = 128;
  PixelImage img;
  img.width = img.height = S;
  img.rgba.resize(size_t(S) * S * 4);
  for (int y = 0; y < S; ++y)
    for (int x = 0; x < S; ++x) {
      int cx = x / cell, cy = y / cell, k = cy * 4 + cx;
      float dx = float(x % cell) - 64, dy = float(y % cell) - 64;
      bool disc = k % 2 == 0;
      float a = disc ? std::clamp(60.f - std::sqrt(dx * dx + dy * dy), 0.f, 1.f) : 1.f;
      uint8_t* p = &img.rgba[(size_t(y) * S + size_t(x)) * 4];
      p[0] = uint8_t(float((k * 53) % 256) * a);
      p[1] = uint8_t(float((k * 97 + x) % 256) * a);
      p[2] = uint8_t(float((k * 31 + y) % 256) * a);
      p[3] = uint8_t(255 * a);
    }
  auto sheet = Texture::fromImage(img, "sheet");
  std::vector<TexturePtr> subs;
  for (int k = 0; k < 16; ++k)
    subs.push_back(Texture::sub(sheet, Rect{float(k % 4 * cell), float(k / 4 * cell), float(cell), float(cell)}, {},
                                "pic" + std::to_string(k)));
  return subs;
}

}  // namespace

int main(int argc, char** argv) {
  // Leave parts out to see what each costs: images, texts, sprite.
  auto without = [&](const char* part) {
    for (int i = 1; i < argc; ++i)
      if (std::string(argv[i]) == std::string("--no-") + part) return true;
    return false;
  };
  Engine::Options o;
  o.width = 1280;
  o.height = 800;
  o.headless = true;
  o.virtualTime = true;
  o.virtualAudio = true;
  o.seed = 7;
  Engine engine(o);
  if (!engine.renderer()) {
    std::printf("no renderer: %s\n", engine.window() ? engine.window()->error().c_str() : "no window");
    return 1;
  }
  FontRegistry::shared().registerFontFile("Sans Font", "/usr/share/fonts/opentype/comic-neue/ComicNeue-Regular.otf");
  FontRegistry::shared().registerFontFile("JF Font", "/usr/share/fonts/truetype/noto/NotoSansArabic-Regular.ttf");
  FontRegistry::shared().setArabicFallback("JF Font");

  Stage& st = engine.stage();
  st.setColor(0x335577);
  auto pics = makeSheet();
  std::vector<std::shared_ptr<Image>> images;
  for (int i = 0; i < (without("images") ? 20 : 300); ++i) {
    auto img = Image::make(pics[size_t(i) % pics.size()]);
    float s = 0.4f + float(i % 5) * 0.15f;
    img->setScale(s);
    img->setPosition(float((i * 97) % 1200), float((i * 61) % 740));
    img->setRotation(float(i % 7) * 0.1f);
    img->setAlpha(i % 3 == 0 ? 0.8f : 1.f);
    st.addChild(img);
    images.push_back(img);
  }
  const char* words[] = {"cat قطة 12", "Listen and choose", "apple", "مرحبا بكم", "Well done!"};
  for (int i = 0; i < (without("texts") ? 0 : 50); ++i) {
    TextFormat f;
    f.font = i % 2 ? "Sans Font" : "JF Font";
    f.size = 18 + float(i % 4) * 6;
    f.color = 0x000000 + uint32_t(i * 0x050301);
    f.hAlign = HAlign::Center;
    auto t = Text::make(220, 60, words[i % 5], f);
    t->setPosition(float((i * 131) % 1060), float((i * 83) % 740));
    st.addChild(t);
  }
  for (int i = 0; i < 20; ++i) {
    auto& img = images[size_t(i) * 15 % images.size()];
    img->tween(1.5 + 0.1 * i, Ease::EaseInOut)->moveTo(float((i * 211) % 1100), float((i * 137) % 700)).repeat(0).reverse(true);
  }
  auto card = Sprite3D::make();
  auto face = Image::make(pics[3]);
  face->setScale(2);
  card->addChild(face);
  card->setPivot(128, 128);
  card->setPosition(640, 400);
  if (!without("sprite")) st.addChild(card);
  card->onEnterFrame([raw = card.get()](double dt) { raw->setRotationY(raw->rotationY() + float(dt) * 2.f); });

  const double dt = 1.0 / 24;
  for (int i = 0; i < 24; ++i) engine.frame(dt);  // text rasterised, targets pooled
  glFinish();

  // Three rounds: on a shared machine the quietest round is the best estimate of the cost.
  const int frames = 160, rounds = 3;
  const char* gl = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  std::printf("frame_cost: 300 images, 50 texts, 20 tweens, 1 turning 3D sprite, 1280x800 on %s\n", gl ? gl : "?");
  double best = 1e9, bestUi = 1e9;
  for (int round = 0; round < rounds; ++round) {
    std::vector<double> wall;
    wall.reserve(frames);
    double cpu0 = cpuSeconds(CLOCK_PROCESS_CPUTIME_ID), ui0 = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    for (int i = 0; i < frames; ++i) {
      auto t0 = std::chrono::steady_clock::now();
      engine.frame(dt);
      glFinish();  // count the rasterisation too, not only the command submission
      wall.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    double cpu = (cpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - cpu0) * 1000 / frames;
    double ui = (cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - ui0) * 1000 / frames;
    std::vector<double> sorted = wall;
    std::sort(sorted.begin(), sorted.end());
    double mean = std::accumulate(wall.begin(), wall.end(), 0.0) / frames;
    double median = sorted[frames / 2], p95 = sorted[size_t(frames * 0.95)];
    best = std::min(best, median);
    bestUi = std::min(bestUi, ui);
    std::printf("  round %d: frame (wall, drawing finished) mean %.2f ms, median %.2f ms, p95 %.2f ms;"
                " CPU: UI thread %.2f ms, all threads %.2f ms\n",
                round + 1, mean, median, p95, ui, cpu);
  }
  std::printf("  draw calls per frame: %d\n", engine.renderer()->drawCalls());
  // The budget is CPU time of the frame on the UI thread (tree walk, tweens, batching, GL
  // submission); llvmpipe's rasteriser threads stand in for a GPU and are shown apart.
  std::printf("  CPU ms per frame (UI thread, best round): %.2f ms; budget 10 ms: %s\n", bestUi,
              bestUi <= 10 ? "met" : "exceeded");
  std::printf("  wall ms per frame with rasterisation finished (best round median): %.2f ms\n", best);
  return 0;
}
