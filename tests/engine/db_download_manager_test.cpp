// The download state: its SQLite file, the probe of the content server, and the whole chain
// a download runs through (fetch, unpack, mark), against a real HTTPS server on 127.0.0.1.
#include <gtest/gtest.h>

#include <optional>

#include "app/download_manager.h"
#include "engine/node.h"
#include "net_test_server.h"
#include "platform/files.h"
#include "platform/sqlite_db.h"
#include "platform/unzip.h"
#include "zip_fixture.h"

using nettest::Servers;
using quorvel::DownloadConfig;
using quorvel::DownloadManager;
using ziptest::Item;
namespace fs = std::filesystem;

namespace {

const char* kUnitPath = "english/quorvel/primary1/term2/";

struct DownloadTest : ::testing::Test {
  eng::Engine engine{nettest::logicOnly()};
  Servers& srv = Servers::get();
  nettest::ScratchDir storage{"storage"};

  void SetUp() override {
    std::string unitDir = srv.root() + "/" + kUnitPath + "unit11";
    fs::create_directories(unitDir);
    ziptest::writeAll(unitDir + "/test.png", "\x89PNG not really");
  }
  void TearDown() override { DownloadManager::clearFailed(); }

  DownloadConfig config(const std::string& unit, const std::string& bucket = "") {
    DownloadConfig c;
    c.storageDir = storage.path();
    c.bucketName = bucket.empty() ? srv.trusted->base() : bucket;
    c.unitID = unit;
    c.http.extraCaFile = srv.trustedCa();
    c.http.connectTimeoutMs = 3000;
    c.http.stallTimeoutMs = 400;
    return c;
  }

  // The isDownloaded values of a unit's rows, read through a connection of our own.
  std::vector<int64_t> rows(const std::string& unit, const std::string& dir = "") {
    platform::SqlDb db((dir.empty() ? storage.path() : dir) + "/download12.db");
    auto st = db.prepare("SELECT isDownloaded FROM data WHERE unit = ?");
    st.bind(1, unit);
    std::vector<int64_t> out;
    while (st.step()) out.push_back(st.columnInt(0));
    EXPECT_TRUE(st.ok()) << st.error();
    return out;
  }
};

// Every event a manager sends, in order.
struct Recorder {
  std::vector<std::string> events;
  explicit Recorder(DownloadManager& m) {
    for (const char* t : {DownloadManager::EXISTS, DownloadManager::AVAILABLE, DownloadManager::UNAVAILABLE})
      m.on(t, [this](eng::Event& e) { events.push_back(e.type); });
  }
};

using Events = std::vector<std::string>;

}  // namespace

TEST_F(DownloadTest, DatabaseCycleFromNoRowToExists) {
  DownloadManager m1(config("unit11"));
  ASSERT_TRUE(m1.ok());
  Recorder r1(m1);

  // The file and its table, exactly as other builds of the course read them.
  {
    platform::SqlDb db(storage / "download12.db");
    auto st = db.prepare("SELECT sql FROM sqlite_master WHERE type = 'table'");
    ASSERT_TRUE(st.step());
    EXPECT_EQ(st.columnText(0), "CREATE TABLE data (unit TEXT, isDownloaded INTEGER)");
    EXPECT_FALSE(st.step());
  }

  // No row: a row at 0, then the probe answers later.
  m1.select();
  EXPECT_TRUE(r1.events.empty());
  EXPECT_EQ(rows("unit11"), std::vector<int64_t>{0});
  ASSERT_TRUE(nettest::pumpUntil([&] { return !r1.events.empty(); }));
  EXPECT_EQ(r1.events, Events{"available"});

  // Row at 0: probed again, no second row.
  m1.select();
  ASSERT_TRUE(nettest::pumpUntil([&] { return r1.events.size() == 2; }));
  EXPECT_EQ(r1.events, (Events{"available", "available"}));
  EXPECT_EQ(rows("unit11"), std::vector<int64_t>{0});

  // Marked by a second manager while the first stays open.
  {
    DownloadManager m2(config("unit11"));
    EXPECT_TRUE(m2.markDownloaded());
  }
  EXPECT_EQ(rows("unit11"), std::vector<int64_t>{1});

  // Row at 1: "exists" inside the call, and nothing is fetched.
  m1.select();
  EXPECT_EQ(r1.events, (Events{"available", "available", "exists"}));
  EXPECT_FALSE(m1.probing());
  EXPECT_EQ(engine.jobsInFlight(), 0);

  // A file written earlier answers the same to a new manager.
  DownloadManager m3(config("unit11"));
  Recorder r3(m3);
  m3.select();
  EXPECT_EQ(r3.events, Events{"exists"});
}

TEST_F(DownloadTest, UnitIdsReachTheDatabaseOnlyAsValues) {
  const std::string odd = "unit11'; DROP TABLE data; --";
  DownloadManager m(config(odd));
  Recorder r(m);
  m.select();
  ASSERT_TRUE(nettest::pumpUntil([&] { return !r.events.empty(); }));
  EXPECT_EQ(rows(odd), std::vector<int64_t>{0});
  EXPECT_TRUE(m.markDownloaded());
  EXPECT_EQ(rows(odd), std::vector<int64_t>{1});
  EXPECT_TRUE(rows("unit11").empty());
  // Marking a unit that has no row changes nothing and says so.
  DownloadManager other(config("unit15"));
  EXPECT_FALSE(other.markDownloaded());
  EXPECT_TRUE(rows("unit15").empty());
}

TEST_F(DownloadTest, ProbeIsAvailableOnlyForACompleteAnswer) {
  const std::string base = srv.trusted->base();
  struct Case {
    const char* label;
    std::string bucket;
    std::string unit;
    const char* expected;
  };
  const Case cases[] = {
      {"200", base, "unit11", "available"},
      {"404 with a body", base, "unit12", "unavailable"},
      {"404 page for everything", base + "_fault/status404/", "unit11", "unavailable"},
      {"connection refused", "https://127.0.0.1:" + std::to_string(nettest::closedPort()) + "/", "unit11", "unavailable"},
      {"certificate from another CA", srv.foreign->base(), "unit11", "unavailable"},
      {"stalled answer", base + "_fault/stall/", "unit11", "unavailable"},
      {"silent server", base + "_fault/silent/", "unit11", "unavailable"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    DownloadManager m(config(c.unit, c.bucket));
    Recorder r(m);
    EXPECT_EQ(m.probeUrl(), c.bucket + kUnitPath + c.unit + "/test.png");
    m.select();
    EXPECT_TRUE(r.events.empty());  // never inside the call
    ASSERT_TRUE(nettest::pumpUntil([&] { return !r.events.empty(); }));
    nettest::pumpFor(0.02);
    EXPECT_EQ(r.events, Events{c.expected});
    EXPECT_EQ(rows(c.unit), std::vector<int64_t>{0});
  }
  EXPECT_EQ(engine.jobsInFlight(), 0);
}

TEST_F(DownloadTest, AnswersWithoutProbingWhenItCannotOrMustNotAsk) {
  // A unit whose download has just failed is not fetched again at once; the answer after
  // that (another manager: the next visit) asks the server again.
  {
    DownloadManager m(config("unit11"));
    Recorder r(m);
    m.select();
    ASSERT_TRUE(nettest::pumpUntil([&] { return !r.events.empty(); }));
    DownloadManager::markFailed("unit11");
    m.select();
    EXPECT_EQ(r.events, (Events{"available", "unavailable"}));
    EXPECT_EQ(engine.jobsInFlight(), 0);
    EXPECT_FALSE(DownloadManager::hasFailed("unit12"));
    EXPECT_FALSE(DownloadManager::hasFailed("unit11"));
    DownloadManager next(config("unit11"));
    Recorder r2(next);
    next.select();
    EXPECT_TRUE(r2.events.empty());  // asking
    ASSERT_TRUE(nettest::pumpUntil([&] { return !r2.events.empty(); }));
    EXPECT_EQ(r2.events, Events{"available"});
  }
  // A storage folder that cannot hold the database.
  ziptest::writeAll(storage / "blocked", "a file");
  DownloadConfig c = config("unit11");
  c.storageDir = storage / "blocked";
  DownloadManager broken(c);
  EXPECT_FALSE(broken.ok());
  Recorder r(broken);
  broken.select();
  EXPECT_EQ(r.events, Events{"unavailable"});
  EXPECT_FALSE(broken.markDownloaded());
}

TEST_F(DownloadTest, NoEventAfterTheManagerOrItsOwnerIsGone) {
  // Destroyed while the probe waits on a silent server.
  bool late = false;
  {
    DownloadManager m(config("unit11", srv.trusted->base() + "_fault/silent/"));
    m.on(DownloadManager::UNAVAILABLE, [&](eng::Event&) { late = true; });
    m.select();
    nettest::pumpFor(0.05);
  }
  nettest::pumpFor(0.5);
  EXPECT_FALSE(late);

  // A listener that drops the manager from inside the event (as a screen that leaves does).
  auto m = std::make_unique<DownloadManager>(config("unit11"));
  int heard = 0;
  m->on(DownloadManager::AVAILABLE, [&](eng::Event&) {
    ++heard;
    m.reset();
  });
  m->select();
  ASSERT_TRUE(nettest::pumpUntil([&] { return !m; }));
  EXPECT_EQ(heard, 1);

  // Owner disposed before the answer.
  auto owner = std::make_shared<eng::Container>();
  DownloadManager tied(config("unit11", srv.trusted->base() + "_fault/slow/"));
  tied.tieTo(owner);
  tied.on(DownloadManager::AVAILABLE, [&](eng::Event&) { late = true; });
  tied.on(DownloadManager::UNAVAILABLE, [&](eng::Event&) { late = true; });
  tied.select();
  owner->dispose();
  ASSERT_TRUE(nettest::pumpUntil([&] { return engine.jobsInFlight() == 0; }));
  EXPECT_FALSE(late);
}

// The chain a download runs through, built from these layers: fetch media/videos.zip, unpack it
// into media/videos, remove the archive, and mark the unit only when all of it worked.
TEST_F(DownloadTest, OnlyACompleteDownloadAndUnpackMarksTheUnit) {
  const std::string videoA(150000, 'A'), marker(6000, 'M');
  struct Case {
    const char* label;
    std::string bucketSuffix;
    std::function<void(const std::string& serverZip)> make;
    bool ok;
    bool blockTarget = false;
  };
  auto good = [&](const std::string& z) {
    ziptest::writeZip(z, {{"a.mp4", videoA}, {"sub/", "", Item::Dir}, {"b.mp4", marker, Item::File, true}, {"../x.mp4", "x"}});
  };
  const Case cases[] = {
      {"complete", "", good, true},
      {"404 HTML body", "_fault/status404/", good, false},
      {"truncated body", "_fault/truncate/", good, false},
      {"garbage 200", "_fault/garbage/", good, false},
      {"bad CRC", "", [&](const std::string& z) { good(z); ziptest::corruptStoredData(z, marker); }, false},
      {"unwritable media/videos", "", good, false, true},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const std::string unit = "unit1" + std::to_string(n++);
    std::string unitDir = srv.root() + "/" + kUnitPath + unit;
    fs::create_directories(unitDir);
    ziptest::writeAll(unitDir + "/test.png", "png");
    c.make(unitDir + "/videos.zip");
    nettest::ScratchDir store("store");
    DownloadConfig cfg = config(unit, srv.trusted->base() + c.bucketSuffix);
    cfg.storageDir = store.path();
    std::string videos = store / "media/videos";
    if (c.blockTarget) {
      fs::create_directories(store / "media");
      ziptest::writeAll(videos, "not a folder");
    }

    {
      DownloadManager m(cfg);
      m.select();  // adds the row at 0
    }
    std::string zip = store / "media/videos.zip";
    std::optional<platform::HttpResult> fetched;
    auto h = platform::httpDownload(cfg.bucketName + kUnitPath + unit + "/videos.zip", zip, nullptr,
                                [&](const platform::HttpResult& r) { fetched = r; }, cfg.http);
    ASSERT_TRUE(nettest::pumpUntil([&] { return fetched.has_value(); }));
    bool ok = fetched->ok;
    if (ok) {
      platform::UnzipOptions o;
      o.trustedBase = store.path();
      std::optional<platform::UnzipResult> unpacked;
      auto job = platform::unzipAsync(zip, videos, nullptr, [&](const platform::UnzipResult& r) { unpacked = r; }, o);
      ASSERT_TRUE(nettest::pumpUntil([&] { return unpacked.has_value(); }));
      ok = unpacked->ok;
      if (ok) {
        EXPECT_EQ(unpacked->written, 2u);
        EXPECT_EQ(unpacked->skipped, std::vector<std::string>{"../x.mp4"});
      }
    }
    platform::files::remove(zip);
    if (ok) {
      DownloadManager done(cfg);
      EXPECT_TRUE(done.markDownloaded());
    }
    EXPECT_EQ(ok, c.ok);
    EXPECT_EQ(rows(unit, store.path()), std::vector<int64_t>{c.ok ? 1 : 0});
    // Under media/ only whole files carry final names: no archive, no temporary file.
    for (auto it = fs::recursive_directory_iterator(store / "media"); it != fs::recursive_directory_iterator(); ++it) {
      std::string name = it->path().filename().string();
 EXPECT_TRUE(name == "videos" || name == "sub" || name == "a.mp4" || name == "b.mp4") << it->path();
      if (name == "a.mp4") {
        EXPECT_EQ(ziptest::readAll(it->path().string()), videoA);
      }
    }
    EXPECT_EQ(fs::exists(videos + "/b.mp4"), c.ok);
    EXPECT_FALSE(fs::exists(store / "x.mp4"));
  }
}
