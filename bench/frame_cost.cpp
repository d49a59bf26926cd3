// Frame cost of busy scenes at 1280x800 on the headless GL surface. First an engine scene: 300
// images, 50 texts, 20 running tweens and one 3D sprite turning every frame. Then a rocket round
// of the real application on the generated course: the game with its bar and three rockets, the
// right one lifting off in its exhaust (up to a couple of hundred particles). Then a colouring
// page of the course painted with ten thousand brush moves. Prints milliseconds per frame.
#include <epoxy/gl.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <numeric>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/slide_types.h"
#include "app/start_point.h"
#include "engine/engine.h"
#include "engine/fonts.h"
#include "engine/renderer.h"
#include "engine/sprite3d.h"
#include "engine/text.h"
#include "bench/machine.h"
#include "objects/games/coloring/coloring.h"
#include "ui/image_loader.h"
#include "objects/games/rocket/rocket_game.h"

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

struct Figures {
  double median = 0, p95 = 0, ui = 0;
};

// n frames of dt, each drawn and finished; wall-clock median and p95, UI-thread CPU per frame.
Figures measure(Engine& engine, int n, double dt) {
  std::vector<double> wall;
  double ui0 = cpuSeconds(CLOCK_THREAD_CPUTIME_ID);
  for (int i = 0; i < n; ++i) {
    auto t0 = std::chrono::steady_clock::now();
    engine.frame(dt);
    glFinish();
    wall.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  Figures f;
  f.ui = (cpuSeconds(CLOCK_THREAD_CPUTIME_ID) - ui0) * 1000 / n;
  std::sort(wall.begin(), wall.end());
  f.median = wall[size_t(n) / 2];
  f.p95 = wall[size_t(n * 0.95)];
  return f;
}

// The first slide of a type in the course's content file (null when there is none).
pugi::xml_node firstSlide(const char* type) {
  auto doc = quorvel::StartPoint::assets->getXml("quorvel1");
  if (!doc) return {};
  return doc->document_element().find_node(
      [type](const pugi::xml_node& n) { return std::string(n.name()) == "ch" && quorvel::attrOf(n, "type") == type; });
}

// Resident memory of the process, in MiB.
double residentMiB() {
  std::ifstream f("/proc/self/statm");
  long pages = 0, resident = 0;
  f >> pages >> resident;
  return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// A colouring page of the course as the player places it, painted by a finger going to and
// fro over it: 1000 frames of 10 moves each (ten thousand circles). The first and the last
// hundred frames are compared, and the memory after each.
int coloringStrokes(Engine& engine, double dt) {
  const pugi::xml_node ch = firstSlide("coloring");
  if (!ch) {
    std::printf("colouring page: the course has no colouring slide\n");
    return 1;
  }
  const float W = float(engine.stage().stageWidth()), H = float(engine.stage().stageHeight());
  auto page = std::dynamic_pointer_cast<quorvel::Coloring>(
      quorvel::findSlideType("coloring")->build(quorvel::SlideValue::fromSlide(ch)));
  const eng::Vec2 o = quorvel::contentAreaOrigin(W, H);
  page->setPosition(o.x, o.y);
  engine.stage().addChild(page);
  for (int i = 0; i < 12; ++i) {
    engine.drainUntilIdle();
    engine.frame(dt);
  }
  std::printf("frame_cost: a colouring page of the course painted with 10000 brush moves (10 a frame), %dx%d\n",
              int(W), int(H));
  const eng::Rect pic = page->picture->bounds(nullptr);
  const int frames = 1000, perFrame = 10, window = 100;
  int move = 0;
  page->onEnterFrame([&](double) {
    for (int k = 0; k < perFrame; ++k, ++move) {
      // To and fro over the picture, a little lower each pass.
      const float u = float(move % 200) / 200, v = float(move / 200 % 50) / 50;
      const float x = pic.x + pic.w * (move / 200 % 2 ? 1 - u : u), y = pic.y + pic.h * v;
      engine.stage().fingerMove(0, x, y);
    }
  });
  engine.stage().fingerDown(0, pic.x + pic.w / 2, pic.y + pic.h / 2);
  const double rss0 = residentMiB();
  Figures first = measure(engine, window, dt);
  const double rss1 = residentMiB();  // the canvas's texture made
  measure(engine, frames - 2 * window, dt);
  Figures last = measure(engine, window, dt);
  const double rss2 = residentMiB();
  engine.stage().fingerUp(0, pic.x, pic.y);
  engine.frame(dt);
  std::printf("  circles painted: %d; draw calls per frame at the end: %d\n", page->circles(),
              engine.renderer()->drawCalls());
  std::printf("  first %d frames: median %.2f ms, p95 %.2f ms, UI thread %.2f ms\n", window, first.median, first.p95,
              first.ui);
  std::printf("  last %d frames:  median %.2f ms, p95 %.2f ms, UI thread %.2f ms\n", window, last.median, last.p95,
              last.ui);
  std::printf("  resident memory: %.1f MiB before the strokes, %.1f MiB after 1000 moves, %.1f MiB after 10000 (%+.1f MiB)\n",
              rss0, rss1, rss2, rss2 - rss1);
  page->removeFromParent(true);
  return 0;
}

// The rocket round: the application loads the generated course, then a rocket slide of unit10
// is built as the player builds it; in each of three rounds the right rocket is tapped and the
// frames from the tap to the end of its flight are measured.
int rocketRound(Engine& engine, double dt) {
  namespace fs = std::filesystem;
  const std::string appDir = QUORVEL_OUT_DIR "/app";
  const std::string storage = (fs::temp_directory_path() / ("quorvel-bench-" + std::to_string(::getpid()))).string();
  engine.stage().removeChildren(true);
  quorvel::launch({appDir, storage, true});
  for (int i = 0; i < 24 * 60 && !quorvel::StartPoint::loaded; ++i) {
    engine.drainUntilIdle();
    engine.frame(dt);
  }
  if (!quorvel::StartPoint::loaded) {
    std::printf("rocket round: the course did not load from %s\n", appDir.c_str());
    return 1;
  }
  engine.stage().removeChildren(true);
  const pugi::xml_node ch = firstSlide("rocket");
  if (!ch) {
    std::printf("rocket round: the course has no rocket slide\n");
    return 1;
  }
  const quorvel::SlideType* row = quorvel::findSlideType("rocket");
  const float W = float(engine.stage().stageWidth()), H = float(engine.stage().stageHeight());
  std::printf("frame_cost: a rocket round of the course (RocketGame in the content area, the right rocket's flight with its exhaust), %dx%d\n",
              int(W), int(H));
  Figures best{1e9, 1e9, 1e9};
  size_t particles = 0;
  int calls = 0;
  for (int round = 0; round < 3; ++round) {
    auto game = std::dynamic_pointer_cast<quorvel::RocketGame>(row->build(quorvel::SlideValue::fromSlide(ch)));
    game->setPosition(W / 6, H / 13);
    engine.stage().addChild(game);
    game->setWidth(0.8f * W);
    game->setHeight(H - H / 6);
    for (int i = 0; i < 12; ++i) engine.frame(dt);  // texts rasterised
    std::shared_ptr<quorvel::Rocket> right;
    for (auto& r : game->rockets)
      if (r->name() == "1") right = r;
    if (!right) {
      std::printf("rocket round: no right rocket\n");
      return 1;
    }
    eng::Rect b = right->bounds(nullptr);
    std::weak_ptr<quorvel::Rocket> weakRight = right;
    game->onEnterFrame([weakRight, &particles](double) {
      auto r = weakRight.lock();
      if (r && r->exhaust()) particles = std::max(particles, r->exhaust()->numParticles());
    });
    engine.stage().fingerDown(0, b.x + b.w / 2, b.y + b.h / 2);
    engine.stage().fingerUp(0, b.x + b.w / 2, b.y + b.h / 2);
    // From the tap to the end of the flight: a second on the pad, two in the air.
    Figures f = measure(engine, int(2.9 / dt), dt);
    calls = engine.renderer()->drawCalls();
    std::printf("  round %d: frame (wall, drawing finished) median %.2f ms, p95 %.2f ms; CPU: UI thread %.2f ms\n", round + 1,
                f.median, f.p95, f.ui);
    best.median = std::min(best.median, f.median);
    best.ui = std::min(best.ui, f.ui);
    quorvel::tearDownGame(*row, *game);
    game->removeFromParent(true);
  }
  std::printf("  particles of the exhaust at most: %zu; draw calls per frame at the end: %d\n", particles, calls);
  std::printf("  CPU ms per frame (UI thread, best round): %.2f ms; budget 10 ms: %s\n", best.ui,
              best.ui <= 10 ? "met" : "exceeded");
  std::printf("  wall ms per frame with rasterisation finished (best round median): %.2f ms\n", best.median);
  const int coloring = coloringStrokes(engine, dt);
  quorvel::shutdown();
  std::error_code ec;
  fs::remove_all(storage, ec);
  return coloring;
}

}  // namespace

int main(int argc, char** argv) {
  // Leave parts out to see what each costs: images, texts, sprite; and the rocket round.
  auto without = [&](const char* part) {
    for (int i = 1; i < argc; ++i)
      if (std::string(argv[i]) == std::string("--no-") + part) return true;
    return false;
  };
  auto owned = benchmachine::headlessEngine(7);
  if (!owned) return 1;
  Engine& engine = *owned;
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
  // Whole frames and damage-limited ones, round by round (this scene moves all over: little is
  // saved); the budget below is the one of the full redraw.
  double bestCpu[2] = {1e9, 1e9};
  for (int round = 0; round < 2 * rounds; ++round) {
    const bool full = round % 2 == 0;
    engine.setFullRedraw(full);
    engine.frame(dt);
    glFinish();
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
    bestCpu[full ? 0 : 1] = std::min(bestCpu[full ? 0 : 1], cpu);
    if (full) {
      best = std::min(best, median);
      bestUi = std::min(bestUi, ui);
    }
    std::printf("  round %d, %s: frame (wall, drawing finished) mean %.2f ms, median %.2f ms, p95 %.2f ms;"
                " CPU: UI thread %.2f ms, all threads %.2f ms\n",
                round / 2 + 1, full ? "full redraw   " : "damage-limited", mean, median, p95, ui, cpu);
  }
  std::printf("  CPU ms per frame, all threads (best round): full redraw %.2f ms, damage-limited %.2f ms\n", bestCpu[0],
              bestCpu[1]);
  engine.setFullRedraw(engine.options().fullRedraw);
  std::printf("  draw calls per frame: %d\n", engine.renderer()->drawCalls());
  // The budget is CPU time of the frame on the UI thread (tree walk, tweens, batching, GL
  // submission); llvmpipe's rasteriser threads stand in for a GPU and are shown apart.
  std::printf("  CPU ms per frame (UI thread, best round): %.2f ms; budget 10 ms: %s\n", bestUi,
              bestUi <= 10 ? "met" : "exceeded");
  std::printf("  wall ms per frame with rasterisation finished (best round median): %.2f ms\n", best);
  if (without("rocket")) return 0;
  return rocketRound(engine, dt);
}
