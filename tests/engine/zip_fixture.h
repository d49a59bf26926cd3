#pragma once
// Writes small ZIP archives for the tests with libzip, including entries no honest archiver
// would make (names that climb out, links).
#include <sys/stat.h>
#include <zip.h>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace ziptest {

struct Item {
  enum Kind { File, Dir, Link };
  std::string name;
  std::string data;  // file content, or the link's target
  Kind kind = File;
  bool store = false;  // no compression (so the bytes can be found in the archive)
};

inline void writeZip(const std::string& path, const std::vector<Item>& items) {
  int err = 0;
  zip_t* za = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &err);
  if (!za) throw std::runtime_error("zip_open failed");
  for (const auto& it : items) {
    zip_int64_t idx;
    if (it.kind == Item::Dir) {
      idx = zip_dir_add(za, it.name.c_str(), ZIP_FL_ENC_UTF_8);
    } else {
      zip_source_t* src = zip_source_buffer(za, it.data.data(), it.data.size(), 0);
      idx = zip_file_add(za, it.name.c_str(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
      if (idx < 0) zip_source_free(src);
    }
    if (idx < 0) throw std::runtime_error("cannot add " + it.name + ": " + zip_strerror(za));
    if (it.store) zip_set_file_compression(za, static_cast<zip_uint64_t>(idx), ZIP_CM_STORE, 0);
    if (it.kind == Item::Link)
      zip_file_set_external_attributes(za, static_cast<zip_uint64_t>(idx), 0, ZIP_OPSYS_UNIX,
                                       static_cast<zip_uint32_t>(S_IFLNK | 0777) << 16);
  }
  if (zip_close(za) != 0) throw std::runtime_error("zip_close failed");
}

inline std::string readAll(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

inline void writeAll(const std::string& path, const std::string& data) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f << data;
}

// Flips one byte inside the stored data `marker` of an archive: its CRC no longer matches.
inline void corruptStoredData(const std::string& path, const std::string& marker) {
  std::string z = readAll(path);
  auto pos = z.find(marker);
  if (pos == std::string::npos) throw std::runtime_error("marker not found");
  z[pos + marker.size() / 2] ^= 0x5a;
  writeAll(path, z);
}

}  // namespace ziptest
