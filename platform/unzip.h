#pragma once
// Reading ZIP archives: listing, and unpacking entry by entry into a folder, on the calling
// thread or on a worker thread with one event per entry on the UI thread.
//
// Unpacking is confined to the target folder: entries whose names could lead elsewhere (see
// zipNameIsSafe), directory entries and symbolic-link entries are skipped, and no existing link
// below the target is followed. Each entry is written to a temporary name in its folder and
// renamed over its final name only after a complete write that libzip has checked against the
// entry's CRC. The first failure ends the run: its temporary file is removed, entries already
// in place stay.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/worker_job.h"

namespace eng {
class Node;
}

namespace platform {

struct ZipEntry {
  std::string name;
  uint64_t index = 0;
  uint64_t size = 0;  // uncompressed
  bool isDir = false;
  bool isLink = false;
};

struct ZipListing {
  bool ok = false;  // false: the archive could not be opened or read (never "empty")
  std::string error;
  std::vector<ZipEntry> entries;
};

ZipListing zipList(const std::string& path);

// A name that stays inside the target folder however it is read: relative, segments separated
// by "/" that are neither empty, "." nor "..", no backslash, colon (drive letters), NUL or other
// control character. One trailing "/" (a directory entry) is allowed.
bool zipNameIsSafe(std::string_view name);

// An entry whose file is in place.
struct UnzipEntryDone {
  std::string name;
  size_t written = 0;  // file entries in place so far, this one included
  size_t total = 0;    // file entries to write
  uint64_t bytes = 0;  // bytes written so far
};

struct UnzipResult {
  bool ok = false;
  std::string error;
  size_t total = 0;    // file entries to write
  size_t written = 0;  // file entries in place
  uint64_t bytes = 0;
  std::vector<std::string> skipped;  // file entries left out: unsafe names and links
};

struct UnzipOptions {
  // When set, the target folder must lie below it, and the part of the target's path below it
  // is walked (and created) without following links, like the folders inside the target.
  std::string trustedBase;
  size_t bufferBytes = 1 << 20;
};

// Unpacks on the calling thread. onEntry (same thread) runs after each file entry is in place;
// `cancel`, when given and set, ends the run as a failure at the next chunk.
UnzipResult unzipTo(const std::string& zipPath, const std::string& targetDir,
                    const std::function<void(const UnzipEntryDone&)>& onEntry = {},
                    const std::atomic<bool>* cancel = nullptr, const UnzipOptions& opts = {});

// The same on a worker thread; the callbacks run on the UI thread. Same lifetime rules as an
// HTTP request: destroying the handle or cancel() stops the run (as a failure that nobody hears)
// and no callback runs afterwards.
class UnzipJob {
 public:
  ~UnzipJob();
  UnzipJob(const UnzipJob&) = delete;
  UnzipJob& operator=(const UnzipJob&) = delete;
  void cancel();
  void tieTo(std::weak_ptr<eng::Node> owner) { job_.setOwner(std::move(owner)); }
  bool finished() const { return job_.finished(); }

 private:
  friend std::unique_ptr<UnzipJob> unzipAsync(const std::string&, const std::string&,
                                              std::function<void(const UnzipEntryDone&)>,
                                              std::function<void(const UnzipResult&)>,
                                              const UnzipOptions&);
  UnzipJob(std::function<void(const UnzipEntryDone&)> onEntry,
           std::function<void(const UnzipResult&)> onDone);
  std::function<void(const UnzipEntryDone&)> onEntry_;  // UI thread only
  std::function<void(const UnzipResult&)> onDone_;      // UI thread only
  std::atomic<bool> stop_{false};
  WorkerJob job_;  // last: joined before the fields above go
};

std::unique_ptr<UnzipJob> unzipAsync(const std::string& zipPath, const std::string& targetDir,
                                     std::function<void(const UnzipEntryDone&)> onEntry,
                                     std::function<void(const UnzipResult&)> onDone,
                                     const UnzipOptions& opts = {});

}  // namespace platform
