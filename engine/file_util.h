#pragma once
// Reading a whole file into memory (thread-safe; used by the loaders on their workers).
#include <fstream>
#include <string>
#include <vector>

namespace eng {

// False when the file cannot be read or is empty.
inline bool readWholeFile(const std::string& path, std::vector<char>& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  in.seekg(0, std::ios::end);
  std::streamoff n = in.tellg();
  if (n <= 0) return false;
  out.resize(size_t(n));
  in.seekg(0);
  in.read(out.data(), n);
  return bool(in);
}

}  // namespace eng
