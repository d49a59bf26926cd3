#pragma once
// Small files made on the spot for the sound and asset tests.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace soundtest {

// A fresh folder under the temp dir, removed by the destructor.
struct TempDir {
  std::filesystem::path path;
  TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "quorvel-XXXXXX").string();
    path = ::mkdtemp(tmpl.data());
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::string operator/(const std::string& rel) const { return (path / rel).string(); }
};

inline void writeBytes(const std::string& path, const void* data, size_t size) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary).write(static_cast<const char*>(data), std::streamsize(size));
}

inline void writeText(const std::string& path, const std::string& text) { writeBytes(path, text.data(), text.size()); }

// A mono 16-bit PCM WAV of a quiet square wave lasting `ms` milliseconds.
inline void writeWav(const std::string& path, int ms, int rate = 22050) {
  const uint32_t samples = uint32_t(int64_t(rate) * ms / 1000);
  std::vector<uint8_t> out;
  auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; i++) out.push_back(uint8_t(v >> (8 * i))); };
  auto u16 = [&](uint16_t v) { out.push_back(uint8_t(v)); out.push_back(uint8_t(v >> 8)); };
  auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
  tag("RIFF"); u32(36 + samples * 2); tag("WAVE");
  tag("fmt "); u32(16); u16(1); u16(1); u32(uint32_t(rate)); u32(uint32_t(rate) * 2); u16(2); u16(16);
  tag("data"); u32(samples * 2);
  for (uint32_t i = 0; i < samples; i++) u16(uint16_t((i / 50) % 2 ? 2000 : -2000));
  writeBytes(path, out.data(), out.size());
}

// Bytes that no decoder takes.
inline void writeJunk(const std::string& path) { writeText(path, std::string(700, 'x') + "not a sound at all"); }

}  // namespace soundtest
