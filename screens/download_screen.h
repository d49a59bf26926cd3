#pragma once
// Fetches the current unit's archive of videos from the content server with a progress bar,
// unpacks it into the storage folder, records the unit as downloaded and returns to the
// lessons menu. A run that fails shows the unavailable text for a while, marks the unit as just
// failed and returns to the lessons menu all the same, which then shows the unit as unavailable
// instead of fetching it again at once; the next visit from the home screen asks again.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/node.h"
#include "platform/http.h"
#include "platform/unzip.h"

namespace eng {
class Text;
}
namespace ui {
class ProgressBar;
}

namespace quorvel {

class DownloadManager;

class DownloadScreen : public eng::Container {
 public:
  static constexpr const char* TITLE = "Stay Online, Stay Safe.";
  static constexpr const char* ARCHIVE_NAME = "videos";
  // How long a failure stays on the screen before it goes back to the lessons menu, in seconds.
  static constexpr double FAILURE_SECONDS = 3.0;

  enum class Phase { Idle, Downloading, Unpacking, Done, Failed };

  DownloadScreen();
  ~DownloadScreen() override;
  const char* className() const override { return "DownloadScreen"; }
  void onAddedToStage() override;

  // The bar's value for the bytes received so far: their share of the announced total, or,
  // with no total announced, a share that grows with the bytes and never reaches 1.
  static float progressFor(uint64_t received, int64_t total);

  // For tests and the driver.
  Phase phase() const { return phase_; }
  const std::shared_ptr<eng::Text>& title() const { return title_; }
  const std::shared_ptr<ui::ProgressBar>& bar() const { return bar_; }
  const std::shared_ptr<eng::Text>& status() const { return status_; }
  uint64_t received() const { return received_; }
  size_t entriesTotal() const { return entriesTotal_; }
  size_t entriesWritten() const { return entriesWritten_; }

 protected:
  void onDispose() override;

 private:
  void startDownload();
  void onDownloaded(const platform::HttpResult& r);
  void onUnpacked(const platform::UnzipResult& r);
  void complete();
  void fail(const std::string& why);
  std::string zipPath() const;
  std::string videosDir() const;
  // Removes the archive without following a link on the way to it.
  void removeArchive() const;

  bool built_ = false;
  Phase phase_ = Phase::Idle;
  std::string unit_;
  std::shared_ptr<eng::Text> title_, status_;
  std::shared_ptr<ui::ProgressBar> bar_;
  uint64_t received_ = 0;
  size_t entriesTotal_ = 0, entriesWritten_ = 0;
  std::unique_ptr<DownloadManager> manager_;
  platform::HttpHandle request_;
  std::unique_ptr<platform::UnzipJob> unzip_;
};

}  // namespace quorvel
