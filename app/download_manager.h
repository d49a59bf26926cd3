#pragma once
// Which units have been downloaded (a small SQLite file in the storage folder), and whether the
// content server holds a unit (a probe of its "test.png"). Answers come as plain string events
// on the manager itself: "exists" synchronously inside select(), "available" or "unavailable"
// later on the UI thread (or synchronously when the database cannot answer).
#include <memory>
#include <string>
#include <string_view>

#include "engine/event.h"
#include "platform/http.h"
#include "platform/sqlite_db.h"

namespace eng {
class Node;
}

namespace quorvel {

struct DownloadConfig {
  std::string storageDir;  // the database file lives here
  std::string bucketName;  // base URL of the content server, ending in "/"
  std::string subject = "english", app = "quorvel", classy = "primary1", term = "term2";
  std::string unitID;      // the unit that select(), insert() and markDownloaded() speak of
  platform::HttpOptions http = platform::httpDefaults();
};

class DownloadManager : public eng::EventTarget {
 public:
  static constexpr const char* EXISTS = "exists";
  static constexpr const char* AVAILABLE = "available";
  static constexpr const char* UNAVAILABLE = "unavailable";
  static constexpr const char* DB_FILE = "download12.db";
  static constexpr const char* PROBE_FILE = "test.png";
  static constexpr const char* ARCHIVE_FILE = "videos.zip";

  // Opens (creating) the database file and its table, synchronously.
  explicit DownloadManager(DownloadConfig cfg);
  // Drops a probe in flight; finalizes the statements and closes the connection.
  ~DownloadManager() override;

  bool ok() const { return db_.ok(); }
  const DownloadConfig& config() const { return cfg_; }

  // Row 1: "exists" at once. Row 0: probe. No row: insert(). A unit whose download has just
  // failed (see markFailed) answers "unavailable" at once, once, instead of being probed, so
  // the menu the failed download returns to does not fetch it again straight away. A database
  // that cannot answer gives "unavailable" at once.
  void select();
  // Adds the row (unit, 0), then probes.
  void insert();
  // Sets isDownloaded to 1 in the unit's row; false if the database refused.
  bool markDownloaded();
  // Drops a probe in flight: no event comes from it.
  void cancel();
  bool probing() const { return probe_ && !probe_->finished(); }
  // The probe's answer is also dropped once this node is gone or disposed.
  void tieTo(std::weak_ptr<eng::Node> owner);

  // Base URL + subject/app/classy/term/unit + "/" + file.
  std::string unitUrl(std::string_view file) const;
  std::string probeUrl() const { return unitUrl(PROBE_FILE); }
  std::string archiveUrl() const { return unitUrl(ARCHIVE_FILE); }
  std::string databasePath() const;

  // Units whose download has just failed (shared by all managers): the next probe of such a
  // unit, by any manager, answers "unavailable" without asking and clears the mark, so a later
  // visit asks again.
  static void markFailed(const std::string& unit);
  static bool hasFailed(const std::string& unit);
  static void clearFailed();

 private:
  // Asks the server, unless the unit has just failed: then "unavailable" at once.
  void probe();
  void send(const char* type);

  DownloadConfig cfg_;
  platform::SqlDb db_;
  platform::SqlStatement select_, insert_, mark_;
  std::weak_ptr<eng::Node> owner_;
  bool hasOwner_ = false;
  platform::HttpHandle probe_;  // last: cancelled before the rest goes
};

}  // namespace quorvel
