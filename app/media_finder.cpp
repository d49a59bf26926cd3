/*
 * Turns a media name into a path by looking in the storage folder first; nothing is cached, so a
 * file downloaded meanwhile is found by the next call.
 */
#include "app/media_finder.h"

#include <filesystem>

#include "app/start_point.h"

namespace quorvel {

std::string MediaFinder::find(const std::string& folder, const std::string& fileName) {
  if (!StartPoint::storageDir.empty() && !fileName.empty()) {
    std::filesystem::path p = std::filesystem::path(StartPoint::storageDir) / folder / fileName;
    // With an error_code, a path that cannot be examined counts as not found instead of throwing.
    std::error_code ec;
    if (std::filesystem::is_regular_file(p, ec)) return p.string();
  }
  return folder + fileName;
}

std::string MediaFinder::getImageUrl(const std::string& f) { return find("media/images/", f); }
std::string MediaFinder::getSoundUrl(const std::string& f) { return find("media/sounds/", f); }
std::string MediaFinder::getVideoUrl(const std::string& f) { return find("media/videos/", f); }

}  // namespace quorvel
