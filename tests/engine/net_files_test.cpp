// File helpers the download relies on: whole-file writes through a temporary name, removal
// that reports what is left, and path joining.
#include <gtest/gtest.h>

#include "net_test_server.h"
#include "platform/files.h"
#include "zip_fixture.h"

namespace files = platform::files;
namespace fs = std::filesystem;

TEST(Files, WriteFileCreatesFoldersReplacesAndLeavesNoTemporary) {
  nettest::ScratchDir d("files");
  std::string p = d / "a/b/c.txt";
  ASSERT_TRUE(files::writeFile(p, "first, longer"));
  ASSERT_TRUE(files::writeFile(p, "second"));
  EXPECT_EQ(files::readFile(p), "second");
  EXPECT_EQ(files::fileSize(p), 6u);
  size_t n = 0;
  for (auto& e : fs::directory_iterator(d / "a/b")) n += e.is_regular_file();
  EXPECT_EQ(n, 1u);
  // A folder where the parent should be: refused, nothing written.
  ASSERT_TRUE(files::writeFile(d / "plain", "x"));
  EXPECT_FALSE(files::writeFile(d / "plain/c.txt", "y"));
  EXPECT_FALSE(files::readFile(d / "missing").has_value());
}

TEST(Files, RemoveReportsWhetherTheNameIsGone) {
  nettest::ScratchDir d("files");
  ziptest::writeAll(d / "f", "x");
  fs::create_directories(d / "full/inner");
  fs::create_directory(d / "empty");
  fs::create_symlink(d / "full", d / "link");
  EXPECT_TRUE(files::remove(d / "f"));
  EXPECT_TRUE(files::remove(d / "f"));  // already gone
  EXPECT_TRUE(files::remove(d / "empty"));
  EXPECT_FALSE(files::remove(d / "full"));
  EXPECT_TRUE(files::remove(d / "link"));  // the link, not what it points at
  EXPECT_TRUE(files::isDir(d / "full/inner"));
  EXPECT_TRUE(files::removeAll(d / "full"));
  EXPECT_FALSE(files::exists(d / "full"));
}

TEST(Files, JoinAndParent) {
  EXPECT_EQ(files::join("/s", "media/v.zip"), "/s/media/v.zip");
  EXPECT_EQ(files::join("/s/", "/media"), "/s/media");
  EXPECT_EQ(files::join("", "media"), "media");
  EXPECT_EQ(files::parent("/s/media/v.zip"), "/s/media");
  EXPECT_EQ(files::parent("/v.zip"), "/");
  EXPECT_EQ(files::parent("v.zip"), "");
}
