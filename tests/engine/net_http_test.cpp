// HTTP requests against a real HTTPS server on 127.0.0.1 with a CA made for the run: answers,
// error statuses, TLS trust, stalls, streamed downloads and what a cancelled request leaves.
#include <gtest/gtest.h>

#include <optional>

#include "engine/node.h"
#include "net_test_server.h"
#include "platform/http.h"
#include "zip_fixture.h"

using nettest::Servers;
namespace fs = std::filesystem;

namespace {

// The engine is declared first, so it is built before the other members and destroyed after them.
// Each test gets fresh options and may change them without affecting the next.
struct HttpTest : ::testing::Test {
  eng::Engine engine{nettest::logicOnly()};
  Servers& srv = Servers::get();
  nettest::ScratchDir out{"http"};
  platform::HttpOptions opts;

  void SetUp() override {
    opts.extraCaFile = srv.trustedCa();
    opts.connectTimeoutMs = 3000;
    opts.stallTimeoutMs = 400;  // a stalled server costs the suite a fraction of a second
    opts.lowSpeedTimeMs = 1000;  // and a trickling one a second
  }
  std::string url(const std::string& path) const { return srv.trusted->base() + path; }

  // Turns the callback into a plain return value by pumping until it has run. A timeout records a
  // failure and returns a default result, so the caller's checks still run. The handle is declared
  // after res and so goes first, while the variable its callback writes to still exists.
  platform::HttpResult get(const std::string& u) {
    std::optional<platform::HttpResult> res;
    auto h = platform::httpGet(u, [&](const platform::HttpResult& r) { res = r; }, opts);
    EXPECT_TRUE(nettest::pumpUntil([&] { return res.has_value(); })) << u;
    return res.value_or(platform::HttpResult{});
  }

  // Files in dir other than the ones named.
  static std::vector<std::string> strays(const std::string& dir, const std::set<std::string>& known) {
    // A folder that was never made counts as having no strays, so a download that fails early
    // passes this check. Subfolders are listed as well as files.
    std::vector<std::string> out;
    if (!fs::exists(dir)) return out;
    for (auto& e : fs::directory_iterator(dir))
      if (!known.count(e.path().filename().string())) out.push_back(e.path().filename().string());
    return out;
  }
};

std::string pattern(size_t n) {
  std::string s(n, '\0');
  // The shift changes the sequence every 512 bytes, so blocks that are swapped or repeated show up
  // in a comparison: byte 0 is 0, while byte 512 is 0 ^ 1 = 1. The whole sequence repeats after
  // 131072 bytes.
  for (size_t i = 0; i < n; ++i) s[i] = static_cast<char>((i * 131) ^ (i >> 9));
  return s;
}

}  // namespace

// Status and success are checked apart: a truncated or stalled answer has already sent its 200 and
// still fails, while status 0 means that no HTTP status was received. The body of an error answer
// is kept for the caller.
TEST_F(HttpTest, GetSucceedsOnlyOnACompleteTwoHundredAnswer) {
  ziptest::writeAll(srv.root() + "/hello.txt", "hello");
  struct Case {
    std::string url;
    bool ok;
    long status;
    const char* bodyHas;
  };
  const Case cases[] = {
      {url("hello.txt"), true, 200, "hello"},
      {url("missing.txt"), false, 404, "Not found"},
      {url("_fault/status404/x"), false, 404, "No such unit"},
      {url("_fault/status500/x"), false, 500, "Broken"},
      {url("_fault/truncate/hello.txt"), false, 200, ""},
      {url("_fault/stall/x"), false, 200, ""},
      {url("_fault/silent/x"), false, 0, ""},
      {srv.foreign->base() + "hello.txt", false, 0, ""},  // certificate from a CA nobody trusts
      {"https://127.0.0.1:" + std::to_string(nettest::closedPort()) + "/hello.txt", false, 0, ""},
      {"http://localhost:" + std::to_string(srv.trusted->port()) + "/hello.txt", false, 0, ""},  // plain HTTP to a TLS port
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    auto r = get(c.url);
    EXPECT_EQ(r.ok, c.ok) << r.error;
    EXPECT_EQ(r.status, c.status);
    // The error text is empty exactly when the request succeeded.
    EXPECT_EQ(r.error.empty(), c.ok);
    EXPECT_NE(r.body.find(c.bodyHas), std::string::npos) << r.body;
  }
  EXPECT_EQ(engine.jobsInFlight(), 0);
}

TEST_F(HttpTest, WithoutTheExtraCaTheLocalServerIsNotTrusted) {
  ziptest::writeAll(srv.root() + "/hello.txt", "hello");
  // The same request succeeds with the CA file set, so trust is the one thing that differs. The
  // TLS handshake comes before any HTTP answer, hence status 0.
  opts.extraCaFile.clear();
  auto r = get(url("hello.txt"));
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.status, 0);
}

TEST_F(HttpTest, DownloadPutsTheFileInPlaceOnlyWhenComplete) {
  const std::string data = pattern(300000);
  ziptest::writeAll(srv.root() + "/videos.zip", data);
  struct Case {
    const char* path;
    bool ok;
    // Read for successful cases alone: without a declared length the last progress report must
    // give a total of -1.
    bool totalKnown;
  };
  const Case cases[] = {
      {"videos.zip", true, true},
      {"_fault/nolength/videos.zip", true, false},
      {"_fault/slow/videos.zip", true, true},
      {"_fault/truncate/videos.zip", false, true},
      {"_fault/status404/videos.zip", false, true},
      {"_fault/stall/videos.zip", false, true},
      {"_fault/trickle/videos.zip", false, true},  // a byte every 0.2 s: no stall, far too slow
      {"missing.zip", false, true},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    // Each case has its own folder, which the test does not create: a successful download has to
    // make it, and no file from an earlier case can satisfy the checks.
    std::string dir = out / ("case" + std::to_string(n++)) + "/media";
    std::string target = dir + "/videos.zip";
    std::vector<platform::HttpProgress> progress;
    std::optional<platform::HttpResult> res;
    auto h = platform::httpDownload(
        url(c.path), target, [&](const platform::HttpProgress& p) { progress.push_back(p); },
        [&](const platform::HttpResult& r) { res = r; }, opts);
    ASSERT_TRUE(nettest::pumpUntil([&] { return res.has_value(); }));
    EXPECT_EQ(res->ok, c.ok) << res->error;
    // The 0.2 s gaps stay below the 400 ms stall limit, so the error text must show that the
    // low-speed limit ended this transfer.
    if (std::string(c.path).find("trickle") != std::string::npos) {
      EXPECT_NE(res->error.find("too slow"), std::string::npos) << res->error;
    }
    EXPECT_TRUE(res->body.empty());
    EXPECT_EQ(fs::exists(target), c.ok);
    EXPECT_TRUE(strays(dir, {"videos.zip"}).empty()) << "a temporary file stayed";
    if (c.ok) {
      EXPECT_EQ(ziptest::readAll(target), data);
      ASSERT_FALSE(progress.empty());
      EXPECT_EQ(progress.back().received, data.size());
      EXPECT_EQ(progress.back().total, c.totalKnown ? static_cast<int64_t>(data.size()) : -1);
    }
    // Holds for failed transfers too: the received count does not go down, nor does it pass a
    // known total.
    for (size_t i = 0; i < progress.size(); ++i) {
      if (progress[i].total >= 0) EXPECT_LE(progress[i].received, static_cast<uint64_t>(progress[i].total));
      if (i) EXPECT_GE(progress[i].received, progress[i - 1].received);
    }
  }
  EXPECT_EQ(engine.jobsInFlight(), 0);
}

// The target name must keep its old content until a new download is complete, whether the failure
// comes in mid-body or with an error status. It also shows that a download works without a
// progress callback.
TEST_F(HttpTest, FailedDownloadLeavesAnEarlierFileAlone) {
  std::string target = out / "videos.zip";
  ziptest::writeAll(target, "an earlier, complete archive");
  ziptest::writeAll(srv.root() + "/v.zip", pattern(50000));
  for (const char* path : {"_fault/truncate/v.zip", "_fault/status404/v.zip"}) {
    std::optional<platform::HttpResult> res;
    auto h = platform::httpDownload(url(path), target, nullptr, [&](const platform::HttpResult& r) { res = r; }, opts);
    ASSERT_TRUE(nettest::pumpUntil([&] { return res.has_value(); }));
    EXPECT_FALSE(res->ok) << path;
    EXPECT_EQ(ziptest::readAll(target), "an earlier, complete archive") << path;
  }
  EXPECT_TRUE(strays(out.path(), {"videos.zip"}).empty());
}

// Below a trusted base no link on the way to the file is followed, however deep: nothing is
// written (or replaced) where a link points; without links the file lands as usual.
TEST_F(HttpTest, DownloadBelowATrustedBaseFollowsNoLink) {
  ziptest::writeAll(srv.root() + "/v.zip", pattern(20000));
  fs::create_directories(out / "elsewhere/videos");
  ziptest::writeAll(out / "elsewhere/videos.zip", "not ours");
  struct Case {
    const char* label;
    // Relative to the scratch folder, while target is relative to store/ within it. In the first
    // case store/media leads to elsewhere/, so following it would replace elsewhere/videos.zip; in
    // the second, store/deep would lead v.zip into elsewhere/videos/.
    std::string link;    // made a link to elsewhere/ (empty: none)
    std::string target;  // below the base
    bool ok;
  };
  const Case cases[] = {
      {"the folder of the file", "store/media", "media/videos.zip", false},
      {"a folder further up", "store/deep", "deep/videos/v.zip", false},
      {"no link", "", "media2/videos.zip", true},
  };
  fs::create_directories(out / "store");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    if (!c.link.empty()) fs::create_directory_symlink(out / "elsewhere", out / c.link);
    platform::HttpOptions o = opts;
    o.trustedBase = out / "store";
    std::optional<platform::HttpResult> res;
    auto h = platform::httpDownload(url("v.zip"), out / ("store/" + c.target), nullptr,
                                    [&](const platform::HttpResult& r) { res = r; }, o);
    ASSERT_TRUE(nettest::pumpUntil([&] { return res.has_value(); }));
    EXPECT_EQ(res->ok, c.ok) << res->error;
    if (c.ok) EXPECT_EQ(ziptest::readAll(out / ("store/" + c.target)).size(), 20000u);
    // Checked after every case: the existing file keeps its content, and neither folder behind the
    // links gains an entry, temporary files included.
    EXPECT_EQ(ziptest::readAll(out / "elsewhere/videos.zip"), "not ours");
    EXPECT_TRUE(strays(out / "elsewhere", {"videos.zip", "videos"}).empty());
    EXPECT_TRUE(strays(out / "elsewhere/videos", {}).empty());
  }
}

TEST_F(HttpTest, UnwritableTargetFailsWithoutTouchingTheNetwork) {
  ziptest::writeAll(out / "media", "a file where the folder should be");
  std::optional<platform::HttpResult> res;
  auto h = platform::httpDownload(url("_fault/silent/x"), out / "media/videos.zip", nullptr,
                              [&](const platform::HttpResult& r) { res = r; }, opts);
  // The wait of 0.3 s is shorter than the 0.4 s stall timeout, so a failure within it cannot come
  // from waiting on the silent server; it has to come from the target folder.
  ASSERT_TRUE(nettest::pumpUntil([&] { return res.has_value(); }, 0.3));
  EXPECT_FALSE(res->ok);
  EXPECT_EQ(res->status, 0);
}

TEST_F(HttpTest, NothingArrivesAfterCancelOrOnceTheOwnerIsDisposed) {
  ziptest::writeAll(srv.root() + "/big.bin", pattern(2 << 20));  // ~2.5 s through the slow path

  // Cancelled from its first progress report.
  int reports = 0;
  bool done = false;
  // Declared ahead of the call because the progress callback captures it by reference and cancels
  // through it; it must be assigned before the first report arrives.
  platform::HttpHandle h;
  h = platform::httpDownload(
      url("_fault/slow/big.bin"), out / "a/big.bin",
      [&](const platform::HttpProgress&) {
        ++reports;
        h->cancel();
      },
      [&](const platform::HttpResult&) { done = true; }, opts);
  ASSERT_TRUE(nettest::pumpUntil([&] { return reports > 0; }));
  EXPECT_TRUE(h->finished());
  // Pumps once with the handle alive and again after it is dropped, so that a report or result
  // already queued has its chance to arrive and be caught below.
  nettest::pumpFor(0.1);
  h.reset();  // joins the worker
  nettest::pumpFor(0.02);
  EXPECT_EQ(reports, 1);
  EXPECT_FALSE(done);
  // No name is excepted here, so even big.bin itself would count as left over.
  EXPECT_TRUE(strays(out / "a", {}).empty());
  EXPECT_EQ(engine.jobsInFlight(), 0);

  // Dropped while waiting on a silent server: the handle goes at once, nothing arrives.
  bool late = false;
  auto start = std::chrono::steady_clock::now();
  {
    // The handle is destroyed at the closing brace, so the time measured includes whatever its
    // destructor waits for.
    auto g = platform::httpGet(url("_fault/silent/x"), [&](const platform::HttpResult&) { late = true; }, opts);
    nettest::pumpFor(0.05);
  }
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  nettest::pumpFor(0.05);
  EXPECT_FALSE(late);

  // Tied to a node that is disposed while the answer is on its way.
  auto owner = std::make_shared<eng::Container>();
  ziptest::writeAll(srv.root() + "/hello.txt", "hello");
  // The slow transfer is far from done after 0.05 s, so the owner is disposed while the request is
  // still running.
  auto t = platform::httpGet(url("_fault/slow/big.bin"), [&](const platform::HttpResult&) { late = true; }, opts);
  t->tieTo(owner);
  nettest::pumpFor(0.05);
  owner->dispose();
  // The job count falling to zero shows that the request itself ended, beyond its callback staying
  // silent; the handle is still held and must report finished.
  ASSERT_TRUE(nettest::pumpUntil([&] { return engine.jobsInFlight() == 0; }));
  EXPECT_FALSE(late);
  EXPECT_TRUE(t->finished());
}
