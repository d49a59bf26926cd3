#pragma once
// File system helpers on plain path strings, and the two roots the application reads and writes:
// the application folder (read-only assets) and the per-user storage folder (downloads, database).
// Every call reports failure through its result; none throws.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform::files {

bool exists(const std::string& path);  // anything, links included (not followed)
bool isFile(const std::string& path);  // a regular file (links followed)
bool isDir(const std::string& path);   // a folder (links followed)
bool isLink(const std::string& path);  // a symbolic link itself
std::optional<uint64_t> fileSize(const std::string& path);

// Creates the folder and its missing parents; true if it is a folder afterwards.
bool mkdirs(const std::string& path);
// Removes a file, a link or an empty folder; true if nothing is left under that name.
bool remove(const std::string& path);
// Removes a folder tree (links are removed, never followed); true if nothing is left.
bool removeAll(const std::string& path);
// Renames within one file system, replacing a file of the target name.
bool rename(const std::string& from, const std::string& to);

std::optional<std::string> readFile(const std::string& path);
// Writes the whole file through a temporary name in the same folder, so readers never see a
// half-written file under the final name; creates missing folders.
bool writeFile(const std::string& path, std::string_view data);

// Writing below a trusted folder without leaving it, for everything that writes into the
// storage folder. The base is taken as it is (created if missing); each folder between it and
// `dir` is created if missing (unless `create` is false) and entered without following a
// symbolic link, so a link planted anywhere below the base leads nowhere. Returns an open
// descriptor of `dir` for the *at() calls (the caller closes it), or -1 with `error` set: `dir`
// is not the base or below it, has an empty, "." or ".." segment, or a folder on the way is a
// link, no folder, or (with `create` false) missing.
int openDirBelow(const std::string& base, const std::string& dir, std::string& error, bool create = true);
// The same walk from an open folder through the "/"-separated folders of `rel`.
int openSubdirs(int dirFd, std::string_view rel, std::string& error, bool create = true);
// Removes the file or link `path` below `base`, reached as openDirBelow() reaches its folder;
// true if nothing is left under that name (also when a folder on the way is missing).
bool removeBelow(const std::string& base, const std::string& path);
// The last segment of a path.
std::string baseName(std::string_view path);

// "a" + "/" + "b", without doubling the separator.
std::string join(std::string_view a, std::string_view b);
// Folder part of a path ("" when there is none).
std::string parent(std::string_view path);
// A name in the folder of `path` for writing before a rename into place.
std::string tempSibling(const std::string& path);

// The application folder and the storage folder; set once at start-up.
void setAppDir(std::string dir);
void setStorageDir(std::string dir);
const std::string& appDir();
const std::string& storageDir();
std::string appPath(std::string_view rel);
std::string storagePath(std::string_view rel);

}  // namespace platform::files
