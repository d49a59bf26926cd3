#pragma once
// Finds a picture, sound or video by its plain name: the storage folder's copy when that file
// exists at the time of the call (downloaded units), else the application folder's path.
#include <string>

namespace quorvel {

class MediaFinder {
 public:
  static std::string getImageUrl(const std::string& fileName);
  static std::string getSoundUrl(const std::string& fileName);
  static std::string getVideoUrl(const std::string& fileName);
  // The lookup in a given folder, e.g. find("media/images/", name).
  static std::string find(const std::string& folder, const std::string& fileName);
};

}  // namespace quorvel
