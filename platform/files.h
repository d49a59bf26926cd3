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
