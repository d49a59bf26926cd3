/*
 * Turns POSIX calls and std::filesystem into plain results: a bool, an optional, or a descriptor
 * with an error text. Whole-file writes fill a temporary sibling and rename it over the target.
 * openDirBelow() checks that a path lies under a base, openSubdirs() then descends one folder at a
 * time from an open descriptor, and removeBelow() reuses that walk. The two root strings are plain
 * globals, so the setters must have run before another thread reads them.
 */
#include "platform/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <vector>
#include <filesystem>

namespace fs = std::filesystem;

namespace platform::files {

namespace {
// Set once at start-up on the UI thread, read afterwards.
std::string g_appDir, g_storageDir;
std::atomic<uint64_t> g_tempCounter{0};
}  // namespace

// lstat() makes a dangling link count as present. remove() and removeAll() rely on this: with
// stat() they would report success while the link's name still stood.
bool exists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

bool isFile(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool isDir(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool isLink(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

std::optional<uint64_t> fileSize(const std::string& path) {
  struct stat st;
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return static_cast<uint64_t>(st.st_size);
}

bool mkdirs(const std::string& path) {
  if (path.empty()) return false;
  // The code only keeps the call from throwing; isDir() decides, so a folder that already existed
  // also counts as success.
  std::error_code ec;
  fs::create_directories(path, ec);
  return isDir(path);
}

bool remove(const std::string& path) {
  if (::unlink(path.c_str()) == 0 || errno == ENOENT) return !exists(path);
  // unlink() refuses a folder with EISDIR on Linux and EPERM on other systems. rmdir() takes only
  // an empty one, so a filled folder stays and the result is false.
  if (errno == EISDIR || errno == EPERM) ::rmdir(path.c_str());
  return !exists(path);
}

bool removeAll(const std::string& path) {
  std::error_code ec;
  fs::remove_all(path, ec);  // does not follow links
  return !exists(path);
}

bool rename(const std::string& from, const std::string& to) {
  return ::rename(from.c_str(), to.c_str()) == 0;
}

std::optional<std::string> readFile(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string out;
  char buf[65536];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    out.append(buf, static_cast<size_t>(n));
  }
  ::close(fd);
  return out;
}

bool writeFile(const std::string& path, std::string_view data) {
  std::string dir = parent(path);
  if (!dir.empty() && !mkdirs(dir)) return false;
  std::string tmp = tempSibling(path);
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const char* p = data.data();
  size_t left = data.size();
  bool ok = true;
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      ok = false;
      break;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  // Some file systems report a failed write only at close(), so its result counts before the
  // rename replaces the old file.
  if (::close(fd) != 0) ok = false;
  if (ok && ::rename(tmp.c_str(), path.c_str()) == 0) return true;
  ::unlink(tmp.c_str());
  return false;
}

// Looks at one separator on each side: "a/" and "/b" give "a/b", but "a//" and "b" keep both
// slashes.
std::string join(std::string_view a, std::string_view b) {
  if (a.empty()) return std::string(b);
  if (b.empty()) return std::string(a);
  std::string out(a);
  bool aSep = out.back() == '/', bSep = b.front() == '/';
  if (aSep && bSep) out.pop_back();
  else if (!aSep && !bSep) out += '/';
  out += b;
  return out;
}

std::string parent(std::string_view path) {
  auto pos = path.find_last_of('/');
  if (pos == std::string_view::npos) return "";
  if (pos == 0) return "/";
  return std::string(path.substr(0, pos));
}

namespace {
// ".." is a real folder entry, not a link, so O_NOFOLLOW would let the walk climb out through it;
// it has to be refused by name.
bool safeSegment(std::string_view s) { return !s.empty() && s != "." && s != ".."; }

// Keeps empty pieces so that the caller can refuse them: "a//b" gives "a", "" and "b". The views
// point into p, which must outlive them.
std::vector<std::string_view> segments(std::string_view p) {
  std::vector<std::string_view> out;
  size_t start = 0;
  while (start <= p.size()) {
    size_t end = p.find('/', start);
    if (end == std::string_view::npos) end = p.size();
    out.push_back(p.substr(start, end - start));
    start = end + 1;
  }
  return out;
}
}  // namespace

int openSubdirs(int dirFd, std::string_view rel, std::string& error, bool create) {
  while (!rel.empty() && rel.back() == '/') rel.remove_suffix(1);
  // Works on a duplicate, so dirFd stays open and the caller's. From here cur is the one
  // descriptor to look after: closed on failure, returned on success.
  int cur = ::fcntl(dirFd, F_DUPFD_CLOEXEC, 0);
  if (cur < 0) {
    error = std::string("cannot open a folder: ") + std::strerror(errno);
    return -1;
  }
  if (rel.empty()) return cur;
  for (std::string_view seg : segments(rel)) {
    std::string name(seg);
    if (!safeSegment(seg)) {
      error = "unsafe folder name in " + std::string(rel);
    } else if (create && ::mkdirat(cur, name.c_str(), 0755) != 0 && errno != EEXIST) {
      error = "cannot create folder " + name + ": " + std::strerror(errno);
    } else {
      // mkdirat() lets a name that already exists pass with EEXIST, whatever it is; this open
      // rejects it unless it is a real folder.
      int next = ::openat(cur, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
      if (next < 0) error = "cannot enter folder " + name + " (missing, a link or not a folder)";
      ::close(cur);
      cur = next;
      if (cur >= 0) continue;
      return -1;
    }
    ::close(cur);
    return -1;
  }
  return cur;
}

int openDirBelow(const std::string& baseIn, const std::string& dir, std::string& error, bool create) {
  std::string base = baseIn;
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  // A matching prefix is not enough: "/database" starts with "/data" but goes on with "b" instead
  // of "/", so it is refused. ".." is not looked at here; openSubdirs() refuses it.
  if (base.empty() || dir.compare(0, base.size(), base) != 0 ||
      (dir.size() > base.size() && dir[base.size()] != '/' && base != "/")) {
    error = dir + " is not inside " + base;
    return -1;
  }
  if (create && !mkdirs(base)) {
    error = "cannot create " + base;
    return -1;
  }
  int fd = ::open(base.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    error = "cannot open " + base;
    return -1;
  }
  std::string_view rel = std::string_view(dir).substr(base.size());
  while (!rel.empty() && rel.front() == '/') rel.remove_prefix(1);
  int out = openSubdirs(fd, rel, error, create);
  ::close(fd);
  return out;
}

bool removeBelow(const std::string& base, const std::string& path) {
  std::string error;
  int fd = openDirBelow(base, parent(path), error, false);
  // The walk creates nothing here. When it fails, a path that does not exist still counts as
  // removed.
  if (fd < 0) return !exists(path);
  std::string leaf = baseName(path);
  // errno is read before close() can overwrite it. Flag 0 makes unlinkat() refuse folders.
  bool ok = ::unlinkat(fd, leaf.c_str(), 0) == 0 || errno == ENOENT;
  ::close(fd);
  return ok;
}

std::string baseName(std::string_view path) {
  auto pos = path.find_last_of('/');
  return std::string(pos == std::string_view::npos ? path : path.substr(pos + 1));
}

std::string tempSibling(const std::string& path) {
  // Dot-prefixed so a listing by name never mistakes it for the real file; pid and counter keep
  // two writers (threads or processes) apart.
  std::string dir = parent(path);
  // Skips the folder and its slash: for "/a/b" the name starts at 2 + 1 = 3, for "/b" at 1, since
  // "/" already is the slash.
  std::string name = path.substr(dir.empty() ? 0 : dir.size() + (dir == "/" ? 0 : 1));
  std::string tmp = "." + name + ".tmp" + std::to_string(::getpid()) + "-" +
                    std::to_string(g_tempCounter.fetch_add(1));
  return dir.empty() ? tmp : join(dir, tmp);
}

void setAppDir(std::string dir) { g_appDir = std::move(dir); }
void setStorageDir(std::string dir) { g_storageDir = std::move(dir); }

const std::string& appDir() { return g_appDir; }
const std::string& storageDir() { return g_storageDir; }
std::string appPath(std::string_view rel) { return join(g_appDir, rel); }
std::string storagePath(std::string_view rel) { return join(g_storageDir, rel); }

}  // namespace platform::files
