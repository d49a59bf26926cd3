// The media lookup: the storage folder's copy when it is there at the time of the call, else
// the application folder's relative path.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>

#include "app/media_finder.h"
#include "app/start_point.h"

using namespace quorvel;
namespace fs = std::filesystem;

namespace {

struct MediaFinderTest : ::testing::Test {
  fs::path storage;
  std::string savedStorage;
  void SetUp() override {
    savedStorage = StartPoint::storageDir;
    storage = fs::temp_directory_path() / ("quorvel-finder-" + std::to_string(::getpid()));
    fs::remove_all(storage);
    for (const char* d : {"images", "sounds", "videos"}) fs::create_directories(storage / "media" / d);
    StartPoint::storageDir = storage.string();
  }
  void TearDown() override {
    StartPoint::storageDir = savedStorage;
    std::error_code ec;
    fs::remove_all(storage, ec);
  }
  void put(const fs::path& rel) { std::ofstream(storage / rel) << "x"; }
};

struct Lookup {
  const char* folder;
  std::function<std::string(const std::string&)> find;
};
const Lookup kLookups[] = {
    {"images", MediaFinder::getImageUrl},
    {"sounds", MediaFinder::getSoundUrl},
    {"videos", MediaFinder::getVideoUrl},
};

}  // namespace

TEST_F(MediaFinderTest, StorageCopyFirstElseTheApplicationPath) {
  for (const auto& l : kLookups) {
    const std::string folder = std::string("media/") + l.folder + "/";
    const std::string other = std::string(l.folder) + "-elsewhere.bin";
    put(fs::path("media") / l.folder / "here.bin");
    // A copy in another media folder, or at the storage folder's root, does not count.
    put(fs::path("media") / (std::string(l.folder) == "images" ? "sounds" : "images") / other);
    put(other);
    fs::create_directories(storage / "media" / l.folder / "folder.bin");

    struct Case {
      std::string name;
      bool fromStorage;
    };
    const Case cases[] = {
        {"here.bin", true},
        {"missing.bin", false},  // in neither place: still the application path
        {other, false},
        {"folder.bin", false},  // a folder is no file
        {"HERE.bin", false},
        {"", false},
    };
    for (const auto& c : cases) {
      std::string want = c.fromStorage ? (storage / "media" / l.folder / c.name).string() : folder + c.name;
      EXPECT_EQ(l.find(c.name), want) << l.folder << " " << c.name;
    }
  }
}

TEST_F(MediaFinderTest, EachCallLooksAgain) {
  for (const auto& l : kLookups) {
    const std::string rel = std::string("media/") + l.folder + "/late.bin";
    EXPECT_EQ(l.find("late.bin"), rel);
    put(rel);  // unpacked by a download between two calls
    EXPECT_EQ(l.find("late.bin"), (storage / rel).string()) << l.folder;
    fs::remove(storage / rel);
    EXPECT_EQ(l.find("late.bin"), rel) << l.folder;
  }
  // No storage folder at all (not set up yet): the application path.
  StartPoint::storageDir.clear();
  EXPECT_EQ(MediaFinder::getImageUrl("cat.png"), "media/images/cat.png");
}
