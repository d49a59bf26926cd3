#pragma once
// The floor of start-up loading, shared by the benchmarks that time it: every embedded picture
// and every file of the asset folders read and decoded once, keeping nothing, on one thread or
// spread over several.
#include <pugixml.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets.h"
#include "engine/particles.h"
#include "engine/sound.h"
#include "engine/texture.h"

namespace benchfloor {

namespace fs = std::filesystem;

inline std::vector<char> readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

inline std::vector<fs::path> filesOf(const fs::path& dir) {
  std::vector<fs::path> out;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec)) out.push_back(it->path());
  std::sort(out.begin(), out.end());
  return out;
}

// One step per asset: reads and decodes it, true when it decoded.
inline std::vector<std::function<bool()>> floorWork(const std::vector<eng::EmbeddedAsset>& embedded,
                                                    const std::string& appDir, eng::SoundSystem& sys) {
  std::vector<std::function<bool()>> work;
  for (const auto& e : embedded) {
    const auto* b = static_cast<const unsigned char*>(e.data);
    if (e.size > 4 && (b[0] == 0x89 || b[0] == 0xFF))
      work.push_back([&e] { return eng::decodeImage(e.data, e.size).valid(); });
    else if (e.name.ends_with("Xml"))
      work.push_back([&e] { return !eng::parseAtlasXml(std::string(static_cast<const char*>(e.data), e.size)).empty(); });
  }
  fs::path app(appDir);
  for (const auto& f : filesOf(app / "data/xmls"))
    work.push_back([f] {
      std::vector<char> bytes = readAll(f.string());
      pugi::xml_document doc;
      return bool(doc.load_buffer(bytes.data(), bytes.size()));
    });
  for (const auto& f : filesOf(app / "data/images"))
    work.push_back([f] {
      std::vector<char> bytes = readAll(f.string());
      return eng::decodeImage(bytes.data(), bytes.size()).valid();
    });
  for (const auto& f : filesOf(app / "data/particles"))
    work.push_back([f] {
      std::vector<char> bytes = readAll(f.string());
      return eng::ParticleConfig::parse(std::string(bytes.begin(), bytes.end())).has_value();
    });
  for (const auto& f : filesOf(app / "data/sounds"))
    work.push_back([f, &sys] {
      std::vector<char> bytes = readAll(f.string());
      return sys.decodeBytes(bytes.data(), bytes.size(), "x") != nullptr;
    });
  return work;
}

// Milliseconds to run the work on `threads` threads; `decoded` counts what decoded.
inline double floorMs(const std::vector<std::function<bool()>>& work, unsigned threads, size_t* decoded = nullptr) {
  auto t0 = std::chrono::steady_clock::now();
  std::atomic<size_t> next{0}, ok{0};
  auto run = [&] {
    for (size_t k; (k = next++) < work.size();) ok += work[k]() ? 1 : 0;
  };
  if (threads <= 1) {
    run();
  } else {
    std::vector<std::thread> pool;
    for (unsigned i = 0; i < threads; i++) pool.emplace_back(run);
    for (auto& t : pool) t.join();
  }
  if (decoded) *decoded = ok;
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// The number of threads the asset store decodes on.
inline unsigned storeThreads() { return std::min(8u, std::max(1u, std::thread::hardware_concurrency())); }

}  // namespace benchfloor
