// Fuzz target: the ZIP unpacker and its name confinement. After every archive nothing exists
// outside the target folder, no link planted inside it was followed, and the target holds
// only whole entries of the archive (no temporary file, no part of a failed entry).
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include "platform/unzip.h"
#include "tests/fuzz/fuzz_check.h"

namespace fs = std::filesystem;

namespace {

fs::path g_root, g_base, g_target, g_zip, g_outside, g_elsewhere, g_link;

void plant() {
  std::error_code ec;
  fs::remove_all(g_target, ec);
  fs::create_directories(g_target);
  fs::create_directory_symlink(g_elsewhere, g_link);  // "evil/..." entries must not pass it
}

// Everything in the scratch folder must be what the target set up, or lie below the target.
void checkOutside() {
  const std::set<fs::path> known = {g_zip, g_outside, g_elsewhere, g_base, g_target};
  for (auto it = fs::recursive_directory_iterator(g_root); it != fs::recursive_directory_iterator(); ++it) {
    const fs::path& p = it->path();
    if (p == g_target) {
      it.disable_recursion_pending();
      continue;
    }
    FUZZ_CHECK(known.count(p), "written outside the target: %s", p.c_str());
  }
  std::ifstream in(g_outside);
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  FUZZ_CHECK(text == "outside", "the file outside was changed");
  FUZZ_CHECK(fs::is_empty(g_elsewhere), "written through the planted link");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  g_root = fs::temp_directory_path() / ("quorvel-fuzz-unzip-" + std::to_string(::getpid()));
  fs::remove_all(g_root);
  g_base = g_root / "base";
  g_target = g_base / "target";
  g_zip = g_root / "in.zip";
  g_outside = g_root / "outside.txt";
  g_elsewhere = g_root / "elsewhere";
  g_link = g_target / "evil";
  fs::create_directories(g_elsewhere);
  std::ofstream(g_outside) << "outside";
  plant();
  std::atexit([] {
    std::error_code ec;
    fs::remove_all(g_root, ec);
  });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  {
    std::ofstream out(g_zip, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), std::streamsize(size));
  }
  platform::ZipListing listing = platform::zipList(g_zip.string());
  // Odd-sized inputs are cancelled once their first entry is in place.
  std::atomic<bool> cancel{false};
  const bool cancelEarly = size % 2 == 1;
  platform::UnzipOptions opts;
  opts.trustedBase = g_base.string();
  opts.bufferBytes = 4096;
  platform::UnzipResult r = platform::unzipTo(
      g_zip.string(), g_target.string(),
      [&](const platform::UnzipEntryDone&) {
        if (cancelEarly) cancel = true;
      },
      &cancel, opts);

  checkOutside();
  // The files below the target: each one an entry of the archive, whole.
  std::set<std::string> entries;
  std::map<std::string, std::set<uint64_t>> sizes;  // a name may repeat
  for (const auto& e : listing.entries)
    if (!e.isDir && !e.isLink && platform::zipNameIsSafe(e.name)) {
      entries.insert(e.name);
      sizes[e.name].insert(e.size);
    }
  size_t files = 0;
  for (auto it = fs::recursive_directory_iterator(g_target); it != fs::recursive_directory_iterator(); ++it) {
    const fs::path& p = it->path();
    const std::string rel = fs::relative(p, g_target).string();
    auto st = fs::symlink_status(p);
    // The planted link stays as it was, or an entry of its name replaced it (the link itself,
    // never what it points at): then it is checked as any other file.
    if (p == g_link && fs::is_symlink(st)) {
      FUZZ_CHECK(fs::read_symlink(p) == g_elsewhere, "the planted link changed");
      it.disable_recursion_pending();
      continue;
    }
    FUZZ_CHECK(!fs::is_symlink(st), "a link was made: %s", rel.c_str());
    if (fs::is_directory(st)) continue;
    FUZZ_CHECK(fs::is_regular_file(st), "not a file: %s", rel.c_str());
    FUZZ_CHECK(entries.count(rel), "a file that is no entry (a temporary file?): %s", rel.c_str());
    FUZZ_CHECK(sizes[rel].count(fs::file_size(p)), "%s is %ju bytes, no entry of that name is", rel.c_str(),
               uintmax_t(fs::file_size(p)));
    files++;
  }
  // Files replace each other when names repeat; never more files than written entries.
  FUZZ_CHECK(files <= r.written, "%zu files for %zu written entries", files, r.written);
  if (r.ok) FUZZ_CHECK(r.written == r.total, "ok with %zu of %zu entries", r.written, r.total);
  plant();
  return 0;
}
