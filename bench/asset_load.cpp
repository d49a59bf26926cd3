// Start-up loading: the whole asset queue of a course-sized set through the asset store,
// against the floor of a plain loop that only reads and decodes the same files.
//
// Uses the generated course (build/app and the embedded atlases) when it exists, otherwise a
// synthetic set made in a temp folder: ~150 pictures, 44 atlases, 30 short sounds and one
// 2 MB XML document. Prints both times and their ratio (goal: at most 1.3).
#include <SDL.h>
#include <SDL_image.h>
#include <pugixml.hpp>

#include <algorithm>
#include <atomic>
#include <functional>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets.h"
#include "app/embeded_assets.h"
#include "engine/engine.h"
#include "engine/sound.h"
#include "engine/texture.h"
#include "bench/asset_floor.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// The folders and embedded entries both measurements read. In a synthetic set the entries point
// into owned, so owned must stay unchanged while they are in use. The destructor deletes only
// temp, which stays empty for the generated course, so that folder is never removed.
struct AssetSet {
  std::string appDir;
  std::vector<eng::EmbeddedAsset> embedded;
  // Owned bytes of synthetic embedded entries.
  std::vector<std::vector<char>> owned;
  bool synthetic = false;
  fs::path temp;
  ~AssetSet() {
    std::error_code ec;
    if (!temp.empty()) fs::remove_all(temp, ec);
  }
};

using benchfloor::readAll;

void writeAll(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// A picture with drawn-looking content: soft gradients, flat shapes and a little grain.
void writePicture(const fs::path& path, int w, int h, std::mt19937& rng) {
  fs::create_directories(path.parent_path());
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  std::uniform_int_distribution<int> byte(0, 255), grain(-6, 6);
  int r0 = byte(rng), g0 = byte(rng), b0 = byte(rng);
  auto* px = static_cast<uint8_t*>(s->pixels);
  for (int y = 0; y < h; y++)
    for (int x = 0; x < w; x++) {
      uint8_t* p = px + y * s->pitch + x * 4;
      int n = grain(rng);
      // Each gradient climbs by at most 63: with w = 320, x = 319 adds 319 * 64 / 320 = 63. The
      // clamp is needed because base, gradient and grain together can leave 0 to 255.
      p[0] = uint8_t(std::clamp(r0 + x * 64 / w + n, 0, 255));
      p[1] = uint8_t(std::clamp(g0 + y * 64 / h + n, 0, 255));
      p[2] = uint8_t(std::clamp(b0 + n, 0, 255));
      // Clear pixels along every 97th diagonal give the picture real transparency.
      p[3] = uint8_t((x + y) % 97 == 0 ? 0 : 255);
    }
  for (int i = 0; i < 12; i++) {
    // The corner always lies inside the picture, since 255 * w / 256 is below w. For w = 320 the
    // width runs from 53 to 133; SDL clips whatever hangs over the edge.
    SDL_Rect r{byte(rng) * w / 256, byte(rng) * h / 256, w / 6 + byte(rng) % (w / 4 + 1), h / 6 + byte(rng) % (h / 4 + 1)};
    SDL_FillRect(s, &r, SDL_MapRGBA(s->format, Uint8(byte(rng)), Uint8(byte(rng)), Uint8(byte(rng)), 255));
  }
  IMG_SavePNG(s, path.string().c_str());
  SDL_FreeSurface(s);
}

void writeSound(const fs::path& path, double seconds, int i) {
  fs::create_directories(path.parent_path());
  char cmd[512];
  std::snprintf(cmd, sizeof cmd, "sox -q -n -r 44100 -c 1 '%s' synth %.2f sine %d vol 0.3 2>/dev/null",
                path.string().c_str(), seconds, 300 + i * 20);
  // The exit code alone is not enough: the file must also be there, or the WAV below takes its
  // place.
  if (std::system(cmd) == 0 && fs::exists(path)) return;
  // No sox: a WAV made here.
  fs::path wav = path;
  wav.replace_extension(".wav");
  int rate = 22050, n = int(seconds * rate);
  std::string d;
  // WAV numbers are little-endian, so the low byte goes first whatever the machine.
  auto u32 = [&](uint32_t v) { for (int k = 0; k < 4; k++) d.push_back(char(v >> (8 * k))); };
  auto u16 = [&](uint16_t v) { d.push_back(char(v)); d.push_back(char(v >> 8)); };
  // The RIFF size leaves out its own first 8 bytes: a 44-byte header less 8 is 36, plus two bytes
  // for each of the n mono samples.
  d += "RIFF"; u32(36 + n * 2); d += "WAVEfmt "; u32(16); u16(1); u16(1); u32(rate); u32(rate * 2); u16(2); u16(16);
  d += "data"; u32(n * 2);
  // A square wave that flips every 40 samples, so a period is 80 samples, about 276 Hz at 22050.
  for (int k = 0; k < n; k++) u16(uint16_t((k / 40) % 2 ? 3000 : -3000));
  writeAll(wav, d);
}

// The size is checked before each unit and each lesson, never inside one, so the text ends
// somewhat above the requested bytes but with every element closed.
std::string bigXml(size_t bytes) {
  std::string x = "<?xml version='1.0' encoding='utf-8'?>\n<course>\n";
  for (int u = 0; x.size() < bytes; u++) {
    x += "<unit id='unit" + std::to_string(10 + u) + "' title='Unit " + std::to_string(u) + "'>\n";
    for (int l = 0; l < 8 && x.size() < bytes; l++) {
      x += " <lesson id='lesson" + std::to_string(l) + "' title='Lesson " + std::to_string(l) + "'>\n";
      for (int s = 0; s < 40; s++)
        x += "  <ch type='mcq' title='Choose the right picture' sound='inst" + std::to_string(s) +
             ".mp3'><point><img id='1' sound='w.mp3'>cat</img><img id='2'>dog.png</img>"
             "<img id='3'>قطة</img></point></ch>\n";
      x += " </lesson>\n";
    }
    x += "</unit>\n";
  }
  return x + "</course>\n";
}

void makeSynthetic(AssetSet& set) {
  set.synthetic = true;
  // mkdtemp writes the final name over the X characters, so it needs this writable buffer.
  std::string tmpl = (fs::temp_directory_path() / "quorvel-bench-XXXXXX").string();
  set.temp = ::mkdtemp(tmpl.data());
  set.appDir = set.temp.string();
  // A fixed seed keeps the pictures the same from run to run, so timings can be compared.
  std::mt19937 rng(42);
  std::uniform_int_distribution<int> side(160, 900);
  for (int i = 0; i < 150; i++) {
    // Widths run from 160 to 900 and heights from 120 to 675.
    int w = side(rng), h = side(rng) * 3 / 4;
    writePicture(set.temp / "data/images" / ("picture" + std::to_string(i) + ".png"), w, h, rng);
  }
  for (int i = 0; i < 44; i++) {
    // Kept outside data/, so the floor's folder scans do not decode these a second time; they
    // count only as embedded entries.
    fs::path png = set.temp / "atlas-src" / ("atlas" + std::to_string(i) + ".png");
    writePicture(png, 1024, 512, rng);
    std::string xml = "<TextureAtlas imagePath='atlas.png'>";
    // 32 regions of 128 pixels in 8 columns and 4 rows fill the 1024 x 512 sheet; f = 13 lands at
    // x = 640, y = 128.
    for (int f = 0; f < 32; f++)
      xml += "<SubTexture name='atlas" + std::to_string(i) + "_" + std::to_string(1000 + f) + "' x='" +
             std::to_string((f % 8) * 128) + "' y='" + std::to_string((f / 8) * 128) +
             "' width='128' height='128'/>";
    xml += "</TextureAtlas>";
    set.owned.push_back(readAll(png.string()));
    set.owned.emplace_back(xml.begin(), xml.end());
  }
  // owned alternates picture and XML, so i = 6 gives atlas3 and atlas3Xml. The Xml ending is how
  // floorWork recognises an atlas description. Pointers are taken only once owned has stopped
  // growing.
  for (size_t i = 0; i < set.owned.size(); i += 2) {
    std::string name = "atlas" + std::to_string(i / 2);
    set.embedded.push_back({name, set.owned[i].data(), set.owned[i].size()});
    set.embedded.push_back({name + "Xml", set.owned[i + 1].data(), set.owned[i + 1].size()});
  }
  for (int i = 0; i < 30; i++) writeSound(set.temp / "data/sounds" / ("sound" + std::to_string(i) + ".mp3"), 0.6 + (i % 5) * 0.4, i);
  writeAll(set.temp / "data/xmls/quorvel1.xml", bigXml(2u << 20));
  writeAll(set.temp / "data/particles/rocketParticle.xml", "<emitter maxParticles='200' lifespan='0.6'/>");
}

// May fail after filling appDir; makeSynthetic then overwrites it, and embedded is still empty.
bool useCourse(AssetSet& set) {
  fs::path app = fs::path(QUORVEL_OUT_DIR) / "app";
  if (!fs::exists(app / "data/images") || !fs::exists(app / "data/xmls")) return false;
  set.appDir = app.string();
  set.embedded = quorvel::EmbededAssets::entries();  // the atlases, named as the program names them
  return !set.embedded.empty();
}

// The store: the whole queue, textures made on this (UI) thread, until completion.
double storeMs(eng::Engine& engine, const AssetSet& set, size_t& textures, int& reports, double& uiMs) {
  // The clock starts before the store is built, so queueing counts too.
  auto t0 = Clock::now();
  eng::AssetStore store;
  store.enqueueEmbedded(set.embedded);
  store.enqueueAppFolders(set.appDir);
  bool done = false;
  reports = 0;
  store.loadQueue([&](double) { reports++; }, [&] { done = true; });
  uiMs = 0;
  // The callbacks write to locals of this function, so it must not return before done is set. uiMs
  // adds up only the time inside drainPosts; the pauses between count towards the total alone.
  while (!done) {
    auto u0 = Clock::now();
    engine.drainPosts();
    uiMs += std::chrono::duration<double, std::milli>(Clock::now() - u0).count();
    if (!done) std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  // Read before the store is destroyed, so its clean-up is not timed.
  double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
  textures = store.numTextures();
  return ms;
}

}  // namespace

int main() {
  // Declared first and so destroyed last: the steps in work refer to its embedded entries.
  AssetSet set;
  if (!useCourse(set)) makeSynthetic(set);

  eng::Engine::Options o;
  o.headless = true;
  o.width = 320;
  o.height = 200;
  o.virtualAudio = true;
  eng::Engine engine(o);
  if (!engine.renderer()) {
    std::fprintf(stderr, "no GL context\n");
    return 1;
  }
  eng::SoundSystem sys(true, set.appDir);

  size_t decoded = 0, textures = 0;
  int reports = 0;
  auto work = benchfloor::floorWork(set.embedded, set.appDir, sys);
  benchfloor::floorMs(work, 1, &decoded);  // warms the file cache
  std::vector<double> floors, stores, parallel, uis;
  double ui = 0;
  // The three measurements take turns within each round, so a slow spell of the machine does not
  // fall on just one of them.
  for (int round = 0; round < 5; round++) {
    floors.push_back(benchfloor::floorMs(work, 1, &decoded));
    parallel.push_back(benchfloor::floorMs(work, benchfloor::storeThreads()));
    stores.push_back(storeMs(engine, set, textures, reports, ui));
    uis.push_back(ui);
  }
  std::sort(floors.begin(), floors.end());
  std::sort(stores.begin(), stores.end());
  std::sort(parallel.begin(), parallel.end());
  // Each list is sorted on its own, so the medians (index 2 of 5) may come from different rounds.
  double f = floors[floors.size() / 2], s = stores[stores.size() / 2], pf = parallel[parallel.size() / 2];
  std::printf("asset set: %s (%s), %zu embedded entries, %zu files decoded by the floor\n",
              set.synthetic ? "synthetic" : "generated course", set.appDir.c_str(), set.embedded.size(), decoded);
  std::sort(uis.begin(), uis.end());
  // The texture and report counts are those of the last round, while the UI time is a median.
  std::printf("store: %zu textures, %d progress reports, %.1f ms of it on the UI thread (textures made there)\n", textures,
              reports, uis[uis.size() / 2]);
  std::printf("floor (read + decode, one loop):      %8.1f ms (median of %zu)\n", f, floors.size());
  std::printf("asset store (whole queue, to done):   %8.1f ms (median of %zu)\n", s, stores.size());
  std::printf("(reference) the same decodes on threads: %8.1f ms; store / that: %.2f\n", pf, s / pf);
  // The verdict uses the unrounded ratio, so 1.304 prints as 1.30 yet says OVER. The exit code
  // stays 0 either way.
  std::printf("ratio store / floor: %.2f (goal <= 1.30) %s\n", s / f, s / f <= 1.3 ? "OK" : "OVER");
  return 0;
}
