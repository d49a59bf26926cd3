// Listing and unpacking archives: confinement to the target folder, replacement of existing
// files, and failures that leave no partial file under a final name.
#include <gtest/gtest.h>

#include <set>

#include "net_test_server.h"
#include "platform/unzip.h"
#include "zip_fixture.h"

using nettest::ScratchDir;
using ziptest::Item;
namespace fs = std::filesystem;

namespace {

// Every path below root (links not followed), relative, folders with a trailing "/".
std::set<std::string> tree(const std::string& root) {
  std::set<std::string> out;
  // The default iterator options do not descend into folder links, so a link shows up as one entry
  // and nothing behind it is listed. A root that does not exist throws, so callers must pass a
  // folder that is already there.
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
    std::string rel = fs::relative(it->path(), root).string();
    // is_directory() follows links, so without the is_symlink() test a link to a folder would be
    // listed with a trailing "/" like a real folder.
    out.insert(it->is_directory() && !it->is_symlink() ? rel + "/" : rel);
  }
  return out;
}

bool hasTempFile(const std::string& root) {
  // The search covers the whole relative path, folder names included. The root's own name is not
  // part of it.
  for (const auto& p : tree(root))
    if (p.find(".part") != std::string::npos || p.find(".tmp") != std::string::npos) return true;
  return false;
}

}  // namespace

TEST(ZipNames, OnlyNamesThatStayInsideAreSafe) {
  struct Case {
    const char* name;
    bool safe;
  };
  // Dots are judged per path component: "..clip.mp4" merely begins with two dots and is a plain
  // file name, while ".." and "." standing alone between separators are refused. Backslashes and
  // drive prefixes are refused too, although they are ordinary characters in a Linux file name.
  const Case cases[] = {
      {"clip.mp4", true},       {"lesson 1/clip.mp4", true}, {"a/b/c.mp4", true},
      {"folder/", true},        {"..clip.mp4", true},        {"../evil", false},
      {"/abs", false},          {"a/../b", false},           {"..\\evil", false},
      {"C:/x", false},          {"C:x", false},              {"a//b", false},
      {"./a", false},           {"a/.", false},              {"", false},
      {"/", false},             {"..", false},               {"a\tb", false},
      {"a\x7f", false},         {"a\nb", false},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::zipNameIsSafe(c.name), c.safe) << '"' << c.name << '"';
  // The explicit length keeps the embedded NUL in the view. Passed as a C string, the name would
  // end after "a" and the case would test nothing.
  EXPECT_FALSE(platform::zipNameIsSafe(std::string_view("a\0b", 3)));
}

TEST(ZipList, ListsEntriesAndRefusesWhatIsNoArchive) {
  ScratchDir d("zip");
  // The file comes before its own folder entry on purpose: the checks by index below rely on
  // entries being listed in archive order, not sorted or grouped.
  ziptest::writeZip(d / "a.zip", {{"v/one.mp4", "1111"}, {"v/", "", Item::Dir}, {"ln", "/etc", Item::Link}});
  auto l = platform::zipList(d / "a.zip");
  ASSERT_TRUE(l.ok) << l.error;
  ASSERT_EQ(l.entries.size(), 3u);
  EXPECT_EQ(l.entries[0].name, "v/one.mp4");
  EXPECT_EQ(l.entries[0].size, 4u);
  EXPECT_FALSE(l.entries[0].isDir);
  EXPECT_TRUE(l.entries[1].isDir);
  EXPECT_TRUE(l.entries[2].isLink);

  // A valid archive without entries is empty; anything unreadable is an error, never empty.
  ziptest::writeAll(d / "empty.zip", std::string("PK\x05\x06", 4) + std::string(18, '\0'));
  auto empty = platform::zipList(d / "empty.zip");
  EXPECT_TRUE(empty.ok) << empty.error;
  EXPECT_TRUE(empty.entries.empty());
  auto unpacked = platform::unzipTo(d / "empty.zip", d / "out");
  EXPECT_TRUE(unpacked.ok) << unpacked.error;
  EXPECT_EQ(unpacked.total, 0u);
  ziptest::writeAll(d / "zero.zip", "");
  ziptest::writeAll(d / "html.zip", "<html><body>404</body></html>");
  // "missing.zip" is not written anywhere, so the loop also covers a file that cannot be opened.
  for (const char* bad : {"zero.zip", "html.zip", "missing.zip"}) {
    auto b = platform::zipList(d / bad);
    EXPECT_FALSE(b.ok) << bad;
    EXPECT_FALSE(b.error.empty()) << bad;
    EXPECT_TRUE(b.entries.empty()) << bad;
  }
}

TEST(ZipUnpack, WritesFileEntriesWithTheirFoldersAndReportsEach) {
  ScratchDir d("zip");
  std::string big(3 << 20, '\0');
  // Varied bytes over 3 MiB, so a block that is lost, repeated or written at the wrong offset
  // shows up when the file is compared with big.
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>((i * 2654435761u) >> 13);
  ziptest::writeZip(d / "v.zip", {{"intro.mp4", "intro"},
                                  {"unit/", "", Item::Dir},
                                  {"unit/lesson1.mp4", big},
                                  {"unit/deep/er/x.mp4", "x", Item::File, true},
                                  {"empty.mp4", ""}});
  std::vector<platform::UnzipEntryDone> events;
  auto r = platform::unzipTo(d / "v.zip", d / "media/videos", [&](const platform::UnzipEntryDone& e) { events.push_back(e); });
  ASSERT_TRUE(r.ok) << r.error;
  // The archive has five entries, but "unit/" is a folder and is not counted, which leaves four.
  EXPECT_EQ(r.total, 4u);
  EXPECT_EQ(r.written, 4u);
  EXPECT_TRUE(r.skipped.empty());
  // The 6 extra bytes are "intro" (5) and "x" (1); empty.mp4 adds none.
  EXPECT_EQ(r.bytes, big.size() + 6);
  // "unit/deep/" and "unit/deep/er/" have no entries of their own in the archive; they are created
  // because x.mp4 needs them.
  EXPECT_EQ(tree(d / "media/videos"),
            (std::set<std::string>{"intro.mp4", "unit/", "unit/lesson1.mp4", "unit/deep/", "unit/deep/er/",
                                   "unit/deep/er/x.mp4", "empty.mp4"}));
  EXPECT_EQ(ziptest::readAll(d / "media/videos/unit/lesson1.mp4"), big);
  EXPECT_EQ(ziptest::readAll(d / "media/videos/unit/deep/er/x.mp4"), "x");
  ASSERT_EQ(events.size(), 4u);
  for (size_t i = 0; i < events.size(); ++i) {
    // The count in an event already includes the entry it reports, so it runs from 1 to 4.
    EXPECT_EQ(events[i].written, i + 1);
    EXPECT_EQ(events[i].total, 4u);
  }
  // The folder entry between the two files raises no event, so the second event belongs to the
  // third entry.
  EXPECT_EQ(events[1].name, "unit/lesson1.mp4");
}

TEST(ZipUnpack, UnsafeEntriesAreSkippedAndNothingLandsOutside) {
  ScratchDir d("zip");
  fs::create_directories(d / "storage/media");
  // The target lies three folders deep in the scratch folder, so a climbing name that was obeyed
  // would still land where the tree check sees it: "../evil" would become storage/media/evil. The
  // entry "link" has a harmless name and is skipped for being a link.
  ziptest::writeZip(d / "evil.zip", {{"../evil", "e1"},
                                     {"/abs", "e2"},
                                     {"a/../b", "e3"},
                                     {"..\\evil", "e4"},
                                     {"C:/x", "e5"},
                                     {"link", "../../outside", Item::Link},
                                     {"tab\tname", "e7"},
                                     {"good.mp4", "good"}});
  auto r = platform::unzipTo(d / "evil.zip", d / "storage/media/videos");
  // Skipped entries do not make the run fail. They are left out of total and reported in skipped:
  // five path names, the link and the name with a tab make 7.
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(r.total, 1u);
  EXPECT_EQ(r.written, 1u);
  EXPECT_EQ(r.skipped.size(), 7u);
  // The whole scratch folder: the archive, the folders and the one good file.
  EXPECT_EQ(tree(d.path()), (std::set<std::string>{"evil.zip", "storage/", "storage/media/",
                                                   "storage/media/videos/", "storage/media/videos/good.mp4"}));
}

TEST(ZipUnpack, ExistingFilesAreReplacedAndExistingLinksNeverFollowed) {
  ScratchDir d("zip");
  std::string target = d / "videos";
  fs::create_directories(target);
  fs::create_directories(d / "outside");
  // The old content is longer than "new", so overwriting in place without truncating would leave a
  // tail that the comparison catches.
  ziptest::writeAll(target + "/old.mp4", "old content that is longer");
  ziptest::writeAll(d / "outside/secret", "secret");
  // The link points at an existing file, so writing through it would change "secret" and be
  // noticed below.
  fs::create_symlink(d / "outside/secret", target + "/linked.mp4");

  ziptest::writeZip(d / "a.zip", {{"old.mp4", "new"}, {"linked.mp4", "fresh"}});
  auto r = platform::unzipTo(d / "a.zip", target);
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(ziptest::readAll(target + "/old.mp4"), "new");
  // The link itself is replaced by the file; what it pointed at is untouched.
  EXPECT_FALSE(fs::is_symlink(target + "/linked.mp4"));
  EXPECT_EQ(ziptest::readAll(target + "/linked.mp4"), "fresh");
  EXPECT_EQ(ziptest::readAll(d / "outside/secret"), "secret");

  // A folder below the target that is a link to elsewhere is not entered: the run fails.
  fs::create_directory_symlink(d / "outside", target + "/sub");
  // The order matters: first.mp4 is in place before the run reaches the linked folder, hence
  // written is 1 and the file stays although the run fails. Unlike an unsafe name, this stops the
  // run instead of being skipped.
  ziptest::writeZip(d / "b.zip", {{"first.mp4", "1"}, {"sub/planted", "x"}});
  auto r2 = platform::unzipTo(d / "b.zip", target);
  EXPECT_FALSE(r2.ok);
  EXPECT_EQ(r2.written, 1u);
  EXPECT_EQ(tree(d / "outside"), (std::set<std::string>{"secret"}));
  EXPECT_TRUE(fs::exists(target + "/first.mp4"));

  // The same holds for the folders between a trusted base and the target.
  fs::create_directory_symlink(d / "outside", d / "media");
  // Here the link sits above the target, at "media". If it were followed, a "videos" folder would
  // appear in "outside" and the tree check would show it.
  platform::UnzipOptions o;
  o.trustedBase = d.path();
  auto r3 = platform::unzipTo(d / "a.zip", d / "media/videos", {}, nullptr, o);
  EXPECT_FALSE(r3.ok);
  EXPECT_EQ(tree(d / "outside"), (std::set<std::string>{"secret"}));
}

TEST(ZipUnpack, FailuresLeaveNoPartialFileAndKeepWhatIsInPlace) {
  ScratchDir d("zip");
  const std::string first = "first entry, complete";
  const std::string marker(4000, 'M');
  struct Case {
    const char* label;
    std::function<void(const std::string& zip)> make;
    // Also decides below whether one.mp4 must exist afterwards.
    size_t writtenBefore;  // entries in place when the run stops
    const char* targetIsFile = nullptr;
  };
  // Both entries are stored uncompressed, because corruptStoredData() finds the marker by
  // searching the raw archive bytes.
  auto good = [&](const std::string& zip) {
    ziptest::writeZip(zip, {{"one.mp4", first, Item::File, true}, {"two.mp4", marker, Item::File, true}});
  };
  const Case cases[] = {
      {"bad CRC in the second entry", [&](const std::string& z) { good(z); ziptest::corruptStoredData(z, marker); }, 1},
      {"truncated archive",
       [&](const std::string& z) {
         good(z);
         // A ZIP file keeps its directory at the end, so half a file has lost it. Nothing is
         // written, even though the bytes of the small first entry are still there.
         std::string s = ziptest::readAll(z);
         ziptest::writeAll(z, s.substr(0, s.size() / 2));
       },
       0},
      {"garbage", [&](const std::string& z) { ziptest::writeAll(z, std::string(5000, '\x42')); }, 0},
      {"HTML error page", [&](const std::string& z) { ziptest::writeAll(z, "<html>404 Not Found</html>"); }, 0},
      {"zero-length file", [&](const std::string& z) { ziptest::writeAll(z, ""); }, 0},
      {"target folder is a file", good, 0, "videos"},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    std::string dir = d / ("case" + std::to_string(n++));
    std::string target = dir + "/videos";
    fs::create_directories(dir);
    c.make(dir + "/v.zip");
    if (c.targetIsFile) ziptest::writeAll(target, "a file");
    else {
      fs::create_directories(target);
      // An older two.mp4 is put in place so that a failing second entry would be caught replacing
      // or emptying it.
      ziptest::writeAll(target + "/two.mp4", "previous two");
    }
    auto r = platform::unzipTo(dir + "/v.zip", target);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.empty());
    EXPECT_EQ(r.written, c.writtenBefore);
    EXPECT_FALSE(hasTempFile(dir));
    if (c.targetIsFile) continue;
    // The failed entry did not replace what was there; earlier entries stay.
    EXPECT_EQ(ziptest::readAll(target + "/two.mp4"), "previous two");
    EXPECT_EQ(fs::exists(target + "/one.mp4"), c.writtenBefore == 1);
  }
}

TEST(ZipUnpack, AsyncRunReportsOnTheUiThreadAndStopsWhenCancelled) {
  // Declared first and so destroyed last, after the jobs declared further down.
  eng::Engine engine(nettest::logicOnly());
  ScratchDir d("zip");
  std::vector<Item> items;
  // 40 entries of 200,000 bytes each make 8 MB, which gives a run many entries at which it can be
  // stopped.
  for (int i = 0; i < 40; ++i) items.push_back({"clip" + std::to_string(i) + ".mp4", std::string(200000, char('a' + i % 26))});
  ziptest::writeZip(d / "v.zip", items);

  // A complete run: one event per entry, then the result; the job counter returns to zero.
  const auto ui = std::this_thread::get_id();
  size_t events = 0;
  bool offThread = false;
  std::optional<platform::UnzipResult> done;
  auto job = platform::unzipAsync(
      d / "v.zip", d / "a",
      [&](const platform::UnzipEntryDone& e) {
        offThread |= std::this_thread::get_id() != ui;
        // Keeps the latest count rather than adding up calls, so 40 at the end means the last
        // event reported all entries written.
        events = e.written;
      },
      [&](const platform::UnzipResult& r) { done = r; });
  EXPECT_EQ(engine.jobsInFlight(), 1);
  ASSERT_TRUE(nettest::pumpUntil([&] { return done.has_value(); }));
  EXPECT_TRUE(done->ok) << done->error;
  EXPECT_EQ(events, 40u);
  EXPECT_FALSE(offThread);
  EXPECT_TRUE(job->finished());
  EXPECT_EQ(engine.jobsInFlight(), 0);

  // Cancelled at its first entry: nothing more arrives, no temporary file stays.
  size_t seen = 0;
  bool doneCalled = false;
  // Declared before the call so that the callback can reach the job through the reference. The
  // callback runs while this thread pumps, by which time job2 has been assigned.
  std::unique_ptr<platform::UnzipJob> job2;
  job2 = platform::unzipAsync(
      d / "v.zip", d / "b",
      [&](const platform::UnzipEntryDone&) {
        ++seen;
        job2->cancel();
      },
      [&](const platform::UnzipResult&) { doneCalled = true; });
  ASSERT_TRUE(nettest::pumpUntil([&] { return seen > 0; }));
  job2.reset();  // joins the worker
  // Pumping on after the join gives anything already posted a chance to arrive; without it the
  // checks below could pass merely because nothing had been delivered yet.
  nettest::pumpFor(0.05);
  EXPECT_EQ(seen, 1u);
  EXPECT_FALSE(doneCalled);
  // The folder exists by now, as tree() requires, because the first entry was written before its
  // event came.
  EXPECT_FALSE(hasTempFile(d / "b"));
  EXPECT_EQ(engine.jobsInFlight(), 0);

  // Tied to a node that is disposed before the end: no callback at all.
  auto owner = std::make_shared<eng::Container>();
  bool anything = false;
  auto job3 = platform::unzipAsync(d / "v.zip", d / "c", [&](const platform::UnzipEntryDone&) { anything = true; },
                               [&](const platform::UnzipResult&) { anything = true; });
  // Tying and disposing both happen before the next pump, so no callback can have been delivered
  // in between. job3 itself stays alive, which shows that the disposal alone silences it.
  job3->tieTo(owner);
  owner->dispose();
  // Waits on the job counter, since no result callback will come to signal the end.
  ASSERT_TRUE(nettest::pumpUntil([&] { return engine.jobsInFlight() == 0; }));
  EXPECT_FALSE(anything);
}
