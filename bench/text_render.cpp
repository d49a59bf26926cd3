// Text: laying out and rendering 200 labels of mixed Arabic and Latin text in the embedded
// fonts, as a screen full of word cards does when it is built.
//   LayoutAndRaster: bidi, shaping, wrapping and rasterising into pictures (no GL).
//   TextNodesFirstFrame: 200 text nodes drawn once on an offscreen GL surface (layout,
//     raster, texture upload and drawing).
//   TextNodesCachedFrame: the same nodes drawn again (textures reused).
//   LongWordWrap/W: one 4000-letter word wrapped at width W (cut piece by piece), against
//   ShortWordsWrap/W: the same number of letters in five-letter words.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/embedded_fonts.h"
#include "engine/renderer.h"
#include "engine/text.h"
#include "engine/window.h"

namespace {

constexpr int kLabels = 200;
const char* kFonts[] = {"JF Font", "Sans Font", "URW Font", "Lemon Font", "RAVIE Font", "ARIALBLACK Font"};
const char* kArabic[] = {"\u0642\u0637\u0629", "\u0643\u0644\u0628", "\u0645\u062F\u0631\u0633\u0629",
                         "\u0633\u0644\u0633\u0644\u0629", "\u062A\u0641\u0627\u062D\u0629",
                         "\u0628\u064A\u062A \u0643\u0628\u064A\u0631"};
const char* kLatin[] = {"cat", "dog", "school", "apple", "a big house", "Listen and choose"};

struct Label {
  std::string text;
  eng::TextFormat fmt;
  float width;
};

std::vector<Label> labels() {
  std::vector<Label> out;
  for (int i = 0; i < kLabels; ++i) {
    std::string t = std::string(kLatin[i % 6]) + " " + kArabic[(i / 6) % 6] + " " + std::to_string(i);
    if (i % 3 == 0) t = std::string(kArabic[i % 6]) + " (" + kLatin[(i / 3) % 6] + ") " + kArabic[(i / 7) % 6];
    if (i % 5 == 0) t += "\n" + std::string(kLatin[(i + 2) % 6]) + " " + kArabic[(i + 3) % 6];
    eng::TextFormat f;
    f.font = kFonts[i % 6];
    f.size = 18.0f + static_cast<float>(i % 7) * 3.3f;  // unrounded sizes, as the course uses
    f.italic = i % 4 == 1;
    f.bold = i % 9 == 2;
    f.wordWrap = i % 2 == 0;
    f.hAlign = i % 3 == 0 ? eng::HAlign::Center : eng::HAlign::Left;
    out.push_back({t, f, 180});
  }
  return out;
}

eng::FontRegistry& fonts() {
  static eng::FontRegistry reg;
  static bool ok = quorvel::registerEmbeddedFonts(reg);
  (void)ok;
  return reg;
}

void LayoutAndRaster(benchmark::State& state) {
  auto ls = labels();
  size_t pixels = 0;
  for (auto _ : state) {
    for (const auto& l : ls) {
      eng::TextStyle st{l.fmt.font, l.fmt.size, l.fmt.bold, l.fmt.italic};
      eng::TextFlow flow{l.width, l.fmt.wordWrap, l.fmt.hAlign};
      auto layout = eng::layoutText(fonts(), l.text, st, flow);
      auto img = eng::rasterizeText(fonts(), layout);
      pixels += img.image.rgba.size() / 4;
      benchmark::DoNotOptimize(img.image.rgba.data());
    }
  }
  state.counters["labels"] = kLabels;
  state.counters["px_per_label"] = static_cast<double>(pixels) / (state.iterations() * kLabels);
}
BENCHMARK(LayoutAndRaster)->Unit(benchmark::kMillisecond);

void wrapText(benchmark::State& state, const std::string& text) {
  eng::TextStyle st{"Sans Font", 20, false, false};
  eng::TextFlow flow{static_cast<float>(state.range(0)), true, eng::HAlign::Left};
  size_t lines = 0;
  for (auto _ : state) {
    auto layout = eng::layoutText(fonts(), text, st, flow);
    lines = layout.lines.size();
    benchmark::DoNotOptimize(layout.lines.data());
  }
  state.counters["lines"] = static_cast<double>(lines);
}
void LongWordWrap(benchmark::State& state) { wrapText(state, std::string(4000, 'm')); }
void ShortWordsWrap(benchmark::State& state) {
  std::string t;
  while (t.size() < 4000) t += "mmmmm ";
  wrapText(state, t);
}
BENCHMARK(LongWordWrap)->Arg(200)->Arg(5)->Unit(benchmark::kMillisecond);
BENCHMARK(ShortWordsWrap)->Arg(200)->Arg(5)->Unit(benchmark::kMillisecond);

struct Gl {
  Gl() : win(1280, 800, true) { ok = win.ok() && r.init(); }
  eng::Window win;
  eng::Renderer r;
  bool ok = false;
};

std::vector<eng::TextPtr> makeNodes() {
  std::vector<eng::TextPtr> nodes;
  auto ls = labels();
  for (int i = 0; i < kLabels; ++i) {
    auto t = eng::Text::make(ls[i].width, 80, ls[i].text, ls[i].fmt);
    t->setFontRegistry(&fonts());
    t->setPosition(static_cast<float>((i % 7) * 180), static_cast<float>((i / 7) * 28));
    nodes.push_back(t);
  }
  return nodes;
}

void drawAll(Gl& gl, const std::vector<eng::TextPtr>& nodes) {
  gl.r.beginFrame(1280, 800, 0xFFFFFF);
  for (const auto& n : nodes) n->draw(gl.r, {});
  gl.r.endFrame();
  benchmark::DoNotOptimize(gl.r.readPixels(0, 0, 1, 1));  // waits for the GPU work
}

void TextNodesFirstFrame(benchmark::State& state) {
  Gl gl;
  if (!gl.ok) {
    state.SkipWithError("no offscreen GL");
    return;
  }
  for (auto _ : state) {
    state.PauseTiming();
    auto nodes = makeNodes();
    state.ResumeTiming();
    drawAll(gl, nodes);
    state.PauseTiming();
    nodes.clear();
    state.ResumeTiming();
  }
  state.counters["labels"] = kLabels;
}
BENCHMARK(TextNodesFirstFrame)->Unit(benchmark::kMillisecond);

void TextNodesCachedFrame(benchmark::State& state) {
  Gl gl;
  if (!gl.ok) {
    state.SkipWithError("no offscreen GL");
    return;
  }
  auto nodes = makeNodes();
  drawAll(gl, nodes);
  for (auto _ : state) drawAll(gl, nodes);
  state.counters["labels"] = kLabels;
}
BENCHMARK(TextNodesCachedFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
