/*
 * Lists ZIP archives through libzip and unpacks them below one directory descriptor. Both zipList
 * and unpack go through openArchive and listEntries; unpack then filters the entries, opens the
 * target and hands each remaining one to Unpacker::writeEntry, which streams the data with
 * copyData. unzipTo calls unpack directly, while unzipAsync calls it on a worker and posts its
 * events back. The two threads share the atomic stop_, which copyData polls between chunks; the
 * stored callbacks are read and cleared only in posted code and in cancel().
 */
#include "platform/unzip.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <cerrno>
#include <cstring>

#include "platform/files.h"

namespace platform {

namespace {

std::string zipError(int code) {
  zip_error_t e;
  zip_error_init_with_code(&e, code);
  std::string s = zip_error_strerror(&e);
  zip_error_fini(&e);
  // The text belongs to the zip_error_t, so it is copied into a string before zip_error_fini
  // releases it.
  return s;
}

// An open archive, closed (without writing) when it goes.
struct Archive {
  zip_t* za = nullptr;
  ~Archive() {
    if (za) zip_discard(za);
  }
};

bool openArchive(const std::string& path, Archive& a, std::string& error) {
  // A zero-length file is what a failed download leaves; it is no archive, not an empty one.
  auto size = files::fileSize(path);
  if (!size) {
    error = "cannot read " + path;
    return false;
  }
  if (*size == 0) {
    error = "not a zip archive: " + path;
    return false;
  }
  int code = 0;
  a.za = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
  if (!a.za) {
    error = "cannot open archive: " + zipError(code);
    return false;
  }
  return true;
}

bool listEntries(zip_t* za, std::vector<ZipEntry>& out, std::string& error) {
  zip_int64_t n = zip_get_num_entries(za, 0);
  if (n < 0) {
    error = "cannot list archive";
    return false;
  }
  out.reserve(static_cast<size_t>(n));
  for (zip_int64_t i = 0; i < n; ++i) {
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(za, static_cast<zip_uint64_t>(i), 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME)) {
      error = std::string("cannot read entry: ") + zip_strerror(za);
      return false;
    }
    ZipEntry e;
    e.name = st.name;
    e.index = static_cast<uint64_t>(i);
    e.size = (st.valid & ZIP_STAT_SIZE) ? st.size : 0;
    e.isDir = !e.name.empty() && e.name.back() == '/';
    // The upper 16 bits of the external attributes are a Unix mode only if the entry was made on
    // Unix, hence the opsys test. For example 0xA1FF0000 >> 16 is 0xA1FF, octal 120777, which
    // S_ISLNK recognises as a symbolic link.
    zip_uint8_t opsys = 0;
    zip_uint32_t attr = 0;
    if (zip_file_get_external_attributes(za, static_cast<zip_uint64_t>(i), 0, &opsys, &attr) == 0 &&
        opsys == ZIP_OPSYS_UNIX) {
      mode_t mode = static_cast<mode_t>(attr >> 16);
      e.isLink = S_ISLNK(mode);
      if (S_ISDIR(mode)) e.isDir = true;
    }
    out.push_back(std::move(e));
  }
  return true;
}

// Closes a descriptor when it goes.
struct Fd {
  int fd = -1;
  Fd() = default;
  explicit Fd(int f) : fd(f) {}
  // Ownership moves with the descriptor: the source is left at -1, which the destructor skips, so
  // each descriptor is closed once.
  Fd(Fd&& o) noexcept : fd(o.fd) { o.fd = -1; }
  Fd& operator=(Fd&& o) noexcept {
    if (this != &o) {
      if (fd >= 0) ::close(fd);
      fd = o.fd;
      o.fd = -1;
    }
    return *this;
  }
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

// Opens the target folder: below the trusted base, without following links (as every folder
// inside the target is entered).
Fd openTarget(const std::string& targetDir, const UnzipOptions& opts, std::string& error) {
  if (opts.trustedBase.empty()) {
    if (!files::mkdirs(targetDir)) {
      error = "cannot create " + targetDir;
      return Fd();
    }
    Fd f(::open(targetDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (f.fd < 0) error = "cannot open " + targetDir;
    return f;
  }
  return Fd(files::openDirBelow(opts.trustedBase, targetDir, error));
}

// Borrows the archive and the root descriptor and keeps a reference to tick, so all three must
// outlive it. One buffer serves every entry of the run.
struct Unpacker {
  zip_t* za;
  int root;
  std::vector<char> buf;
  const std::atomic<bool>* cancel;
  const std::function<void()>& tick;  // between chunks
  uint64_t bytes = 0;
  uint64_t tempCounter = 0;

  bool stopped() const { return cancel && cancel->load(); }

  // Writes one file entry; on failure leaves nothing of it behind (its final name untouched).
  bool writeEntry(const ZipEntry& e, std::string& error) {
    // Expects a name that has passed zipNameIsSafe and is no directory, so the leaf is never
    // empty. "a/b/c.txt" splits into folder "a/b" and leaf "c.txt"; "c.txt" has an empty folder
    // part and lands in the root itself.
    const size_t slash = e.name.find_last_of('/');
    std::string leaf = slash == std::string::npos ? e.name : e.name.substr(slash + 1);
    Fd dirHolder(files::openSubdirs(root, slash == std::string::npos ? "" : std::string_view(e.name).substr(0, slash), error));
    if (dirHolder.fd < 0) return false;
    const int dir = dirHolder.fd;
    std::string tmp = "." + leaf + ".part" + std::to_string(::getpid()) + "-" + std::to_string(tempCounter++);
    // A file name is commonly limited to 255 bytes, and the decoration can push a legal leaf over
    // it: 250 bytes plus "." and ".part1234-0" make 262. The short form drops the leaf and relies
    // on the process id and counter to stay distinct.
    if (tmp.size() > 255) tmp = ".entry.part" + std::to_string(::getpid()) + "-" + std::to_string(tempCounter++);
    // O_EXCL makes an existing file or link of this name an error instead of something to write
    // into.
    Fd out(::openat(dir, tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (out.fd < 0) {
      error = "cannot write " + e.name + ": " + std::strerror(errno);
      return false;
    }
    bool ok = copyData(e, out.fd, error);
    int fd = out.fd;
    // The holder gives the descriptor up before the explicit close, or its destructor would close
    // the same number again, by then perhaps another thread's file.
    out.fd = -1;
    // close() stands first in the condition so that it also runs after a failed copy. Its result
    // counts because a delayed write error may surface only here, and it must be known before the
    // rename.
    if (::close(fd) != 0 && ok) {
      error = "cannot write " + e.name + ": " + std::strerror(errno);
      ok = false;
    }
    if (ok && ::renameat(dir, tmp.c_str(), dir, leaf.c_str()) != 0) {
      error = "cannot put " + e.name + " in place: " + std::strerror(errno);
      ok = false;
    }
    if (!ok) ::unlinkat(dir, tmp.c_str(), 0);
    return ok;
  }

  bool copyData(const ZipEntry& e, int fd, std::string& error) {
    zip_file_t* zf = zip_fopen_index(za, e.index, 0);
    if (!zf) {
      error = "cannot read " + e.name + ": " + zip_strerror(za);
      return false;
    }
    uint64_t got = 0;
    bool ok = true;
    for (;;) {
      // Runs before every read, the one that finds the end included, so even an empty entry gives
      // one tick and one look at the cancel flag.
      if (tick) tick();
      if (stopped()) {
        error = "cancelled";
        ok = false;
        break;
      }
      // libzip checks the CRC when the entry's end is read, and reports a mismatch here.
      zip_int64_t n = zip_fread(zf, buf.data(), buf.size());
      if (n < 0) {
        error = "cannot read " + e.name + ": " + zip_file_strerror(zf);
        ok = false;
        break;
      }
      if (n == 0) break;
      const char* p = buf.data();
      size_t left = static_cast<size_t>(n);
      while (left > 0) {
        // write() may take fewer bytes than asked; p and left advance by what it took, and an
        // interrupted call is simply repeated.
        ssize_t w = ::write(fd, p, left);
        if (w < 0) {
          if (errno == EINTR) continue;
          error = "cannot write " + e.name + ": " + std::strerror(errno);
          ok = false;
          break;
        }
        p += w;
        left -= static_cast<size_t>(w);
      }
      // The break above leaves only the write loop; this one ends the reading too.
      if (!ok) break;
      got += static_cast<uint64_t>(n);
    }
    zip_fclose(zf);
    if (ok && got != e.size) {
      error = "entry " + e.name + " is shorter than announced";
      ok = false;
    }
    // Added only once the whole entry has been copied, so the progress figure never includes part
    // of an entry.
    if (ok) bytes += got;
    return ok;
  }
};

}  // namespace

bool zipNameIsSafe(std::string_view name) {
  // Only one slash is dropped: "a/" is checked as "a", but "a//" becomes "a/", whose empty last
  // segment is refused. A lone "/" becomes empty and is refused as well.
  if (!name.empty() && name.back() == '/') name.remove_suffix(1);
  if (name.empty() || name.front() == '/') return false;
  // Unsigned, because as a signed char the bytes of a UTF-8 name from 0x80 up would be negative
  // and fail the < 0x20 test.
  for (unsigned char c : name) {
    if (c < 0x20 || c == 0x7f || c == '\\' || c == ':') return false;
  }
  size_t start = 0;
  for (;;) {
    size_t end = name.find('/', start);
    std::string_view seg = name.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (seg.empty() || seg == "." || seg == "..") return false;
    if (end == std::string_view::npos) return true;
    start = end + 1;
  }
}

ZipListing zipList(const std::string& path) {
  ZipListing l;
  Archive a;
  if (!openArchive(path, a, l.error)) return l;
  if (!listEntries(a.za, l.entries, l.error)) {
    // Entries read before the failure are dropped, so a failed listing never looks like a partial
    // one.
    l.entries.clear();
    return l;
  }
  l.ok = true;
  return l;
}

namespace {

UnzipResult unpack(const std::string& zipPath, const std::string& targetDir,
                   const std::function<void(const UnzipEntryDone&)>& onEntry,
                   const std::atomic<bool>* cancel, const UnzipOptions& opts,
                   const std::function<void()>& tick) {
  UnzipResult r;
  Archive a;
  std::vector<ZipEntry> entries;
  // The archive is opened and listed before the target is touched, so an unreadable one creates no
  // folder.
  if (!openArchive(zipPath, a, r.error) || !listEntries(a.za, entries, r.error)) return r;

  // Points into entries, which must not change from here on. Directories are passed over silently,
  // while links and refused names are reported: "a.txt", "b/" and "../c" give a total of 1 and
  // "../c" in skipped.
  std::vector<const ZipEntry*> todo;
  for (const auto& e : entries) {
    if (e.isDir) continue;
    if (e.isLink || !zipNameIsSafe(e.name)) {
      r.skipped.push_back(e.name);
      continue;
    }
    todo.push_back(&e);
  }
  r.total = todo.size();

  Fd root = openTarget(targetDir, opts, r.error);
  if (root.fd < 0) return r;

  // The lower bound keeps the buffer from being empty: a read of zero bytes would return 0, which
  // copyData takes for the end of the entry.
  Unpacker u{a.za, root.fd, std::vector<char>(std::max<size_t>(opts.bufferBytes, 4096)), cancel, tick};
  for (const ZipEntry* e : todo) {
    if (!u.writeEntry(*e, r.error)) {
      r.bytes = u.bytes;
      return r;
    }
    r.written++;
    r.bytes = u.bytes;
    if (onEntry) onEntry(UnzipEntryDone{e->name, r.written, r.total, r.bytes});
  }
  r.ok = true;
  return r;
}

}  // namespace

UnzipResult unzipTo(const std::string& zipPath, const std::string& targetDir,
                    const std::function<void(const UnzipEntryDone&)>& onEntry,
                    const std::atomic<bool>* cancel, const UnzipOptions& opts) {
  // The null tick becomes an empty function, which copyData tests before calling.
  return unpack(zipPath, targetDir, onEntry, cancel, opts, nullptr);
}

UnzipJob::UnzipJob(std::function<void(const UnzipEntryDone&)> onEntry,
                   std::function<void(const UnzipResult&)> onDone)
    : onEntry_(std::move(onEntry)), onDone_(std::move(onDone)) {}

UnzipJob::~UnzipJob() { cancel(); }

void UnzipJob::cancel() {
  // Ends the copy loop at its next check. Clearing the callbacks below silences events already
  // posted, since those look at onEntry_ and onDone_ only when they run.
  stop_ = true;
  job_.cancel();
  onEntry_ = nullptr;
  onDone_ = nullptr;
}

std::unique_ptr<UnzipJob> unzipAsync(const std::string& zipPath, const std::string& targetDir,
                                     std::function<void(const UnzipEntryDone&)> onEntry,
                                     std::function<void(const UnzipResult&)> onDone,
                                     const UnzipOptions& opts) {
  // The constructor is private, so make_unique cannot reach it. The work starts only after the
  // handle exists, because the worker's closures use self.
  std::unique_ptr<UnzipJob> h(new UnzipJob(std::move(onEntry), std::move(onDone)));
  UnzipJob* self = h.get();
  // Paths and options are captured by value, as the caller's arguments may be gone while the
  // worker still runs.
  h->job_.start([self, zipPath, targetDir, opts](WorkerJob& job) {
    // The waker is set before cancelled() is asked: a cancel that came too early for the waker is
    // caught by the check.
    job.setWaker([self] { self->stop_ = true; });
    if (job.cancelled()) self->stop_ = true;
    auto entryDone = [self, &job](const UnzipEntryDone& d) {
      job.post([self, d] {
        if (!self->onEntry_) return;
        auto cb = self->onEntry_;  // the callback may destroy the job
        cb(d);
      });
    };
    UnzipResult r = unpack(zipPath, targetDir, entryDone, &self->stop_, opts, [&job] { job.heartbeat(); });
    job.finish([self, r = std::move(r)] {
      // The callback is moved to a local and both members are cleared before the call, so it may
      // destroy the job; nothing touches self afterwards.
      auto cb = std::move(self->onDone_);
      self->onDone_ = nullptr;
      self->onEntry_ = nullptr;
      if (cb) cb(r);
    });
  });
  return h;
}

}  // namespace platform
