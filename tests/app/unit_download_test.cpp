// A unit fetched through the menus against a real HTTPS server on 127.0.0.1 (with a CA made
// for the test), real ZIP archives and the real SQLite file: progress, unpacking, the record,
// the way back to the lessons menu, and every way a download can fail.
#include <SDL_log.h>
#include <gtest/gtest.h>

#include <algorithm>

#include <map>
#include <random>
#include <set>

#include "../engine/net_test_server.h"
#include "../engine/zip_fixture.h"
#include "app/application.h"
#include "app/download_manager.h"
#include "app/media_finder.h"
#include "app/unit_download.h"
#include "engine/text.h"
#include "engine/trace.h"
#include "menu_fixture.h"
#include "platform/http.h"
#include "platform/sqlite_db.h"
#include "screens/download_screen.h"
#include "screens/home_screen.h"
#include "screens/lessons_screen.h"
#include "ui/progress_bar.h"

using namespace quorvel;
using namespace quorvel::menutest;
using ziptest::Item;
namespace fs = std::filesystem;

namespace {

const char* kUnitPath = "english/quorvel/primary1/term2/";

std::string noise(size_t n, uint32_t seed) {
  std::mt19937 rng(seed);
  std::string s(n, '\0');
  for (auto& c : s) c = char(rng());
  return s;
}

struct DownloadTest : ::testing::Test {
  nettest::Servers& srv = nettest::Servers::get();
  platform::HttpOptions saved = platform::httpDefaults();
  std::unique_ptr<apptest::AppRun> run;

  void SetUp() override {
    run = std::make_unique<apptest::AppRun>();
    // A stalled server must not cost the suite the product's 30 seconds.
    platform::httpDefaults().connectTimeoutMs = 3000;
    platform::httpDefaults().stallTimeoutMs = 800;
    platform::httpDefaults().lowSpeedTimeMs = 1000;
    run->untilLoaded();
  }
  void TearDown() override {
    run.reset();
    platform::httpDefaults() = saved;
  }

  // A unit in a tree of the test's own below the served folder; returns its folder.
  std::string unitDir(const std::string& tree, const std::string& unit) {
    std::string d = srv.root() + "/" + tree + "/" + kUnitPath + unit;
    fs::create_directories(d);
    ziptest::writeAll(d + "/test.png", "png");
    return d;
  }
  void serve(const std::string& prefix) { useContentServer(srv.trusted->base() + prefix, srv.trustedCa()); }

  std::string storage(const std::string& rel = "") { return (run->storage() / rel).string(); }
  std::vector<int64_t> rows(const std::string& unit) {
    platform::SqlDb db(storage("download12.db"));
    auto st = db.prepare("SELECT isDownloaded FROM data WHERE unit = ?");
    st.bind(1, unit);
    std::vector<int64_t> out;
    while (st.step()) out.push_back(st.columnInt(0));
    return out;
  }
  // Every file below the storage folder, relative, with its content.
  std::map<std::string, std::string> storedFiles() {
    std::map<std::string, std::string> out;
    for (auto it = fs::recursive_directory_iterator(run->storage()); it != fs::recursive_directory_iterator(); ++it)
      if (!it->is_directory()) out[fs::relative(it->path(), run->storage()).string()] = ziptest::readAll(it->path().string());
    out.erase("download12.db");
    return out;
  }
};

}  // namespace

TEST(DownloadProgress, NeverNaNNeverPastTheEnd) {
  struct Case {
    uint64_t received;
    int64_t total;
    float expected;  // < 0: only its range is known
  };
  const Case cases[] = {
      {0, 1000, 0}, {250, 1000, 0.25f}, {1000, 1000, 1}, {1500, 1000, 1},  // a server that sends more
      {0, -1, 0},   {0, 0, 0},          {10, 0, -1},     {5000, -1, -1},     {uint64_t(1) << 40, -1, -1},
  };
  for (const auto& c : cases) {
    float v = DownloadScreen::progressFor(c.received, c.total);
    SCOPED_TRACE(std::to_string(c.received) + "/" + std::to_string(c.total));
    EXPECT_FALSE(std::isnan(v));
    EXPECT_GE(v, 0);
    EXPECT_LE(v, 1);
    if (c.expected >= 0) {
      EXPECT_FLOAT_EQ(v, c.expected);
    } else {
      EXPECT_GT(v, 0);
    }
  }
  // With no size announced the bar still moves on as bytes arrive.
  EXPECT_LT(DownloadScreen::progressFor(1 << 20, -1), DownloadScreen::progressFor(8 << 20, -1));
}

// The whole road: the menu finds the unit, the download screen fills its bar, unpacks what is
// safe to unpack, records the unit and goes back; the menu then opens at once.
TEST_F(DownloadTest, ProbeDownloadUnpackRecordAndBack) {
  const std::string a = noise(400000, 1), b = noise(3000, 2);
  std::string dir = unitDir("road", "unit11");
  ziptest::writeZip(dir + "/videos.zip",
                    {{"a.mp4", a},
                     {"sub/", "", Item::Dir},
                     {"sub/b.mp4", b},
                     {"../evil.mp4", "x"},
                     {"/abs.mp4", "x"},
                     {"a/../b.mp4", "x"},
                     {"..\\evil.mp4", "x"},
                     {"C:/x.mp4", "x"},
                     {"link.mp4", "/etc/passwd", Item::Link}});
  fs::create_directories(storage("media/videos"));
  ziptest::writeAll(storage("media/videos/a.mp4"), "an older copy");
  serve("_fault/slow/road/");  // in pieces: the download spans many frames

  run->wait(2);
  ASSERT_TRUE(StartPoint::isSoundPlaying);
  StartPoint::unitID = "unit11";
  auto menu = show<LessonsScreen>(StartPoint::LESSONS_SCREEN);
  ASSERT_TRUE(menu->busyClip());
  ASSERT_TRUE(freeFramesUntil(*run, [] { return screenId() == "DownloadScreen"; }));
  EXPECT_FALSE(StartPoint::isSoundPlaying);  // stopped before the switch
  EXPECT_EQ(nav().transition(), ui::Transition::SlideLeft);
  EXPECT_EQ(rows("unit11"), std::vector<int64_t>{0});
  auto dl = active<DownloadScreen>();
  ASSERT_TRUE(dl);
  EXPECT_EQ(dl->title()->text(), "Stay Online, Stay Safe.");

  std::vector<float> values;
  std::set<std::string> statuses;
  ASSERT_TRUE(freeFramesUntil(*run, [&] {
    values.push_back(dl->bar()->value());
    statuses.insert(dl->status()->text());
    return screenId() == "LessonsScreen";
  }));
  EXPECT_TRUE(statuses.count("Downloading videos"));
  EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
  EXPECT_TRUE(std::any_of(values.begin(), values.end(), [](float v) { return v > 0.05f && v < 0.95f; }));
  EXPECT_FLOAT_EQ(values.back(), 1);
  EXPECT_EQ(dl->phase(), DownloadScreen::Phase::Done);
  EXPECT_EQ(nav().transition(), ui::Transition::SlideRight);

  // Recorded; the archive gone; only the safe entries written, the older copy replaced.
  EXPECT_EQ(rows("unit11"), std::vector<int64_t>{1});
  auto files = storedFiles();
  EXPECT_EQ(files.size(), 2u);
  EXPECT_EQ(files["media/videos/a.mp4"], a);
  EXPECT_EQ(files["media/videos/sub/b.mp4"], b);
  EXPECT_FALSE(fs::exists(storage("media/evil.mp4")));
  EXPECT_FALSE(fs::exists("/abs.mp4"));
  EXPECT_FALSE(fs::is_symlink(storage("media/videos/link.mp4")));

  // The menu it went back to said "exists" while it was being built.
  auto back = active<LessonsScreen>();
  ASSERT_TRUE(back && back != menu);
  EXPECT_FALSE(back->busyLayer());
  EXPECT_FALSE(back->asking());
  EXPECT_EQ(MediaFinder::getVideoUrl("a.mp4"), storage("media/videos/a.mp4"));
  run->wait(1.1);
  // Music again on the menu, and a second visit opens at once as well.
  EXPECT_TRUE(StartPoint::isSoundPlaying);
  auto again = show<LessonsScreen>(StartPoint::LESSONS_SCREEN);
  EXPECT_FALSE(again->busyLayer());
  EXPECT_FALSE(again->asking());
}

// A server that announces no size (the end marked by closing): the unit still downloads, and
// the bar moves without ever reaching its end early or showing nonsense.
TEST_F(DownloadTest, NoAnnouncedSizeStillDownloads) {
  const std::string v = noise(200000, 5);
  ziptest::writeZip(unitDir("nolength", "unit13") + "/videos.zip", {{"v.mp4", v}});
  serve("_fault/nolength/nolength/");
  StartPoint::unitID = "unit13";
  show<LessonsScreen>(StartPoint::LESSONS_SCREEN);
  ASSERT_TRUE(freeFramesUntil(*run, [] { return screenId() == "DownloadScreen"; }));
  auto dl = active<DownloadScreen>();
  std::vector<float> values;
  ASSERT_TRUE(freeFramesUntil(*run, [&] {
    if (dl->phase() == DownloadScreen::Phase::Downloading) values.push_back(dl->bar()->value());
    return screenId() == "LessonsScreen";
  }));
  EXPECT_EQ(dl->phase(), DownloadScreen::Phase::Done);
  for (float x : values) {
    EXPECT_FALSE(std::isnan(x));
    EXPECT_LT(x, 1);
  }
  EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
  EXPECT_EQ(rows("unit13"), std::vector<int64_t>{1});
  EXPECT_EQ(storedFiles(), (std::map<std::string, std::string>{{"media/videos/v.mp4", v}}));
}

// Every failure: the row stays at 0, no archive and no partly written file under a final name
// are left, nothing is written or removed where a link in the storage folder points, the
// unavailable text shows for 3 s, then the lessons menu covers the unit without asking again;
// the next visit from the home screen asks again.
TEST_F(DownloadTest, FailuresLeaveNothingHalfDoneAndDoNotLoop) {
  const std::string good = noise(50000, 3), marker = noise(20000, 4);
  // In the unit's folder, the archive as the server holds it.
  auto archive = [&](const std::string& d) {
    ziptest::writeZip(d + "/videos.zip", {{"first.mp4", good}, {"second.mp4", marker, Item::File, true}});
  };
  struct Case {
    const char* label;
    std::string unit;
    std::string prefix;  // below the server's base
    std::function<void(const std::string& unitDir)> make;
    bool blockVideos = false;
    bool linkMedia = false;  // the storage folder's "media" is a link to a folder elsewhere
  };
  nettest::ScratchDir elsewhere("elsewhere");
  const std::vector<Case> cases = {
      {"404 with an HTML body", "fail1", "fails/", [](const std::string&) {}},
      {"truncated body", "fail2", "_fault/truncate/fails/", archive},
      {"garbage with 200", "fail3", "_fault/garbage/", archive},
      {"bad CRC", "fail4", "fails/", [&](const std::string& d) {
         archive(d);
         ziptest::corruptStoredData(d + "/videos.zip", marker);
       }},
      {"stalled server", "fail5", "_fault/stall/", archive},
      {"trickling server", "fail8", "_fault/trickle/", archive},
      {"unwritable media/videos", "fail6", "fails/", archive, true},
      {"media a link to elsewhere", "fail7", "fails/", archive, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    c.make(unitDir("fails", c.unit));
    if (c.blockVideos) {
      fs::remove_all(storage("media/videos"));
      fs::create_directories(storage("media"));
      ziptest::writeAll(storage("media/videos"), "a file where the folder goes");
      ASSERT_TRUE(fs::is_regular_file(storage("media/videos")));
    }
    if (c.linkMedia) {
      fs::remove_all(storage("media"));
      ziptest::writeAll(elsewhere / "videos.zip", "not ours");
      fs::create_directory_symlink(elsewhere.path(), storage("media"));
    }
    serve(c.prefix);
    {
      // The row the lessons menu would have added before it switched.
      platform::SqlDb db(storage("download12.db"));
      db.exec("CREATE TABLE IF NOT EXISTS data (unit TEXT, isDownloaded INTEGER)");
      db.prepare("INSERT INTO data (unit, isDownloaded) VALUES (?, 0)").bind(1, c.unit).run();
    }
    StartPoint::unitID = c.unit;
    auto dl = show<DownloadScreen>(StartPoint::DOWNLOAD_SCREEN);
    ASSERT_TRUE(freeFramesUntil(*run, [&] { return dl->phase() != DownloadScreen::Phase::Downloading &&
                                                   dl->phase() != DownloadScreen::Phase::Unpacking; }));
    ASSERT_EQ(dl->phase(), DownloadScreen::Phase::Failed);
    EXPECT_EQ(dl->status()->text(), "This unit is unavailable at this moment!");
    EXPECT_TRUE(DownloadManager::hasFailed(c.unit));
    EXPECT_EQ(rows(c.unit), std::vector<int64_t>{0});
    if (c.linkMedia) {
      std::set<std::string> there;
      for (auto& e : fs::directory_iterator(elsewhere.path())) there.insert(e.path().filename().string());
      EXPECT_EQ(there, std::set<std::string>{"videos.zip"});
      EXPECT_EQ(ziptest::readAll(elsewhere / "videos.zip"), "not ours");
    } else {
      EXPECT_FALSE(fs::exists(storage("media/videos.zip")));
    }
    // What is in place is whole: the first entry at most, never a part of the second.
    for (auto& [name, data] : storedFiles()) {
      if (c.blockVideos && name == "media/videos") continue;
      EXPECT_EQ(name, "media/videos/first.mp4");
      EXPECT_EQ(data, good);
    }

    run->wait(2.9);
    EXPECT_EQ(screenId(), "DownloadScreen");
    run->wait(0.2);
    EXPECT_EQ(screenId(), "LessonsScreen");
    EXPECT_EQ(nav().transition(), ui::Transition::SlideRight);
    auto menu = active<LessonsScreen>();
    ASSERT_TRUE(menu);
    EXPECT_FALSE(menu->busyClip());
    EXPECT_TRUE(menu->unavailableText()->visible());
    EXPECT_FALSE(menu->asking());
    run->wait(5);
    EXPECT_EQ(screenId(), "LessonsScreen");
    EXPECT_EQ(rows(c.unit), std::vector<int64_t>{0});
    // Home, and back to the unit: the menu asks the server again (its busy clip waits for the
    // answer); left before the answer, it fetches nothing.
    tap(*run, *menu->homeButton());
    run->wait(1.1);
    EXPECT_EQ(screenId(), "HomeScreen");
    auto again = show<LessonsScreen>(StartPoint::LESSONS_SCREEN);
    EXPECT_TRUE(again->busyClip());
    EXPECT_TRUE(again->asking());
    EXPECT_FALSE(DownloadManager::hasFailed(c.unit));
    show<HomeScreen>(StartPoint::HOME_SCREEN);
    if (c.blockVideos) fs::remove(storage("media/videos"));
    if (c.linkMedia) fs::remove(storage("media"));
  }
  // The last probe, dropped with its menu, winds down.
  EXPECT_TRUE(freeFramesUntil(*run, [&] { return run->engine().jobsInFlight() == 0; }, 5));
}

// Diagnostic lines (a download state that cannot be kept, a failed download, a unit with more
// lessons than the menu has places) go to the debug trace, never to the log of every build.
TEST_F(DownloadTest, DiagnosticsGoToTheDebugTraceOnly) {
  std::vector<std::string> logged, traced;
  SDL_LogOutputFunction savedFn = nullptr;
  void* savedData = nullptr;
  SDL_LogGetOutputFunction(&savedFn, &savedData);
  SDL_LogSetOutputFunction([](void* d, int, SDL_LogPriority, const char* m) { static_cast<std::vector<std::string>*>(d)->push_back(m); },
                           &logged);
  eng::setTraceSink([&](const std::string& line) { traced.push_back(line); });

  ziptest::writeAll(storage("blocked"), "a file where the folder goes");
  DownloadConfig broken = unitDownloadConfig();
  broken.storageDir = storage("blocked");
  DownloadManager{broken}.select();

  unitDir("diag", "unit12");  // no archive: the download fails
  serve("diag/");
  StartPoint::unitID = "unit12";
  auto dl = show<DownloadScreen>(StartPoint::DOWNLOAD_SCREEN);
  ASSERT_TRUE(freeFramesUntil(*run, [&] { return dl->phase() == DownloadScreen::Phase::Failed; }));

  auto doc = std::make_shared<pugi::xml_document>();
  std::string xml = "<project><unit id=\"unitX\">";
  for (int i = 1; i <= 9; i++) xml += "<lesson id=\"lesson " + std::to_string(i) + "\"/>";
  doc->load_string((xml + "</unit></project>").c_str());
  EXPECT_EQ(LessonsScreen::iconLessons(doc, "unitX").size(), 5u);

  eng::setTraceSink(nullptr);
  SDL_LogSetOutputFunction(savedFn, savedData);
  EXPECT_EQ(logged, std::vector<std::string>{});
  if (eng::kTraceEnabled) {
    auto has = [&](const std::string& part) {
      return std::any_of(traced.begin(), traced.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
    };
    EXPECT_TRUE(has("download state: cannot open")) << ::testing::PrintToString(traced);
    EXPECT_TRUE(has("download of unit12 failed")) << ::testing::PrintToString(traced);
    EXPECT_TRUE(has("lessons menu: unitX has 6 lessons")) << ::testing::PrintToString(traced);
  }
}

// The download screen taken away while it works (the application ends): the transfer or the
// unpacking stops, the archive is removed, nothing is recorded and nothing acts later.
TEST_F(DownloadTest, LeftWhileWorking) {
  std::vector<Item> items;
  for (int i = 0; i < 40; i++) items.push_back({"v" + std::to_string(i) + ".mp4", noise(400000, 10 + i), Item::File, true});
  std::string dir = unitDir("left", "unit12");
  ziptest::writeZip(dir + "/videos.zip", items);
  for (auto phase : {DownloadScreen::Phase::Downloading, DownloadScreen::Phase::Unpacking}) {
    SCOPED_TRACE(phase == DownloadScreen::Phase::Downloading ? "downloading" : "unpacking");
    serve(phase == DownloadScreen::Phase::Downloading ? "_fault/slow/left/" : "left/");
    StartPoint::unitID = "unit12";
    std::weak_ptr<DownloadScreen> weak = show<DownloadScreen>(StartPoint::DOWNLOAD_SCREEN);
    ASSERT_TRUE(freeFramesUntil(*run, [&] { return weak.lock()->phase() == phase; }));
    show<eng::Node>(StartPoint::HOME_SCREEN);
    EXPECT_TRUE(weak.expired() || weak.lock()->isDisposed());
    ASSERT_TRUE(freeFramesUntil(*run, [&] { return run->engine().jobsInFlight() == 0; }));
    run->wait(5);
    EXPECT_EQ(screenId(), "HomeScreen");
    EXPECT_TRUE(rows("unit12").empty());
    EXPECT_FALSE(fs::exists(storage("media/videos.zip")));
    for (auto& [name, data] : storedFiles()) {
      ASSERT_EQ(name.rfind("media/videos/v", 0), 0u) << name;  // no temporary names
      size_t n = std::stoul(name.substr(14));
      EXPECT_EQ(data, items[n].data) << name;
    }
  }
}
