/*
 * Finds out whether a unit is on disk or can be fetched, and reports it as one event. The row for
 * cfg_.unitID picks the path: 1 ends in EXISTS, another value goes on to probe(), and a missing
 * row passes through insert() first. markDownloaded() only updates, so the row has to be there
 * before it is called.
 */
#include "app/download_manager.h"

#include <set>

#include "engine/trace.h"
#include "platform/files.h"

namespace quorvel {

namespace {
// Built on first use and shared by the whole process. Nothing locks it, so calls have to stay on
// one thread.
std::set<std::string>& failedUnits() {
  static std::set<std::string> units;
  return units;
}

// Called from the initializer list, so that the folder exists before db_ opens its file there.
// cfg_ is declared before db_ and is therefore ready to be read.
std::string prepareStorage(const std::string& dir) {
  platform::files::mkdirs(dir);
  return platform::files::join(dir, DownloadManager::DB_FILE);
}
}  // namespace

DownloadManager::DownloadManager(DownloadConfig cfg)
    : cfg_(std::move(cfg)), db_(prepareStorage(cfg_.storageDir)) {
  // The table has no key: files written by other builds of the course keep this exact shape.
  if (!db_.ok() || !db_.exec("CREATE TABLE IF NOT EXISTS data (unit TEXT, isDownloaded INTEGER)")) {
    eng::trace("download state: cannot open %s: %s", databasePath().c_str(), db_.error().c_str());
    // The statements stay unprepared here, which is why their users test ok() before binding.
    return;
  }
  select_ = db_.prepare("SELECT unit, isDownloaded FROM data WHERE unit = ?");
  insert_ = db_.prepare("INSERT INTO data (unit, isDownloaded) VALUES (?, ?)");
  mark_ = db_.prepare("UPDATE data SET isDownloaded = 1 WHERE unit = ?");
}

DownloadManager::~DownloadManager() { cancel(); }

std::string DownloadManager::databasePath() const { return platform::files::join(cfg_.storageDir, DB_FILE); }

// With the default fields and unitID "unit10", test.png gives bucketName +
// "english/quorvel/primary1/term2/unit10/test.png". No slash is added after bucketName, so it must
// bring its own.
std::string DownloadManager::unitUrl(std::string_view file) const {
  std::string url = cfg_.bucketName;
  for (const std::string* seg : {&cfg_.subject, &cfg_.app, &cfg_.classy, &cfg_.term, &cfg_.unitID}) {
    url += *seg;
    url += '/';
  }
  url += file;
  return url;
}

// A listener may destroy this manager during the event, so callers return straight after send()
// without touching a member.
void DownloadManager::send(const char* type) {
  eng::Event e(type);
  dispatch(e);
}

void DownloadManager::select() {
  if (!select_.ok()) {
    send(UNAVAILABLE);
    return;
  }
  select_.bind(1, cfg_.unitID);
  bool hasRow = select_.step();
  // The column has to be read before reset() gives up the row.
  int64_t downloaded = hasRow ? select_.columnInt(1) : 0;
  select_.reset();
  // A failed step can look like a missing row, so the statement is tested again before hasRow is
  // used; otherwise an error would lead to insert().
  if (!select_.ok()) {
    eng::trace("download state: %s", select_.error().c_str());
    send(UNAVAILABLE);
    return;
  }
  if (!hasRow) {
    insert();
    return;
  }
  if (downloaded == 1) {
    send(EXISTS);
    return;
  }
  probe();
}

void DownloadManager::insert() {
  if (!insert_.ok() || !insert_.bind(1, cfg_.unitID).bind(2, 0).run()) {
    // Without its row the unit could never be marked downloaded.
    eng::trace("download state: cannot add %s: %s", cfg_.unitID.c_str(), insert_.error().c_str());
    send(UNAVAILABLE);
    return;
  }
  probe();
}

bool DownloadManager::markDownloaded() {
  if (!mark_.ok() || !mark_.bind(1, cfg_.unitID).run()) {
    eng::trace("download state: cannot mark %s: %s", cfg_.unitID.c_str(), mark_.error().c_str());
    return false;
  }
  // An UPDATE that matches no row still succeeds, so the change count tells whether the unit had
  // one.
  return db_.changes() > 0;
}

void DownloadManager::cancel() { probe_.reset(); }

void DownloadManager::tieTo(std::weak_ptr<eng::Node> owner) {
  owner_ = std::move(owner);
  // An expired weak_ptr looks like one never set. The flag keeps them apart, so a probe begun
  // after the owner has gone is still tied to it.
  hasOwner_ = true;
  if (probe_) probe_->tieTo(owner_);
}

void DownloadManager::probe() {
  if (failedUnits().erase(cfg_.unitID) > 0) {
    send(UNAVAILABLE);
    return;
  }
  platform::HttpOptions opts = cfg_.http;
  opts.keepBody = false;  // only its arrival counts
  // A listener may destroy this manager (and with it the request) while the event runs, so
  // nothing here touches either afterwards.
  probe_ = platform::httpGet(probeUrl(), [this](const platform::HttpResult& r) { send(r.ok ? AVAILABLE : UNAVAILABLE); }, opts);
  if (hasOwner_) probe_->tieTo(owner_);
}

void DownloadManager::markFailed(const std::string& unit) { failedUnits().insert(unit); }
bool DownloadManager::hasFailed(const std::string& unit) { return failedUnits().count(unit) > 0; }
void DownloadManager::clearFailed() { failedUnits().clear(); }

}  // namespace quorvel
