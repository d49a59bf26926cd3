#include "screens/download_screen.h"

#include <cmath>

#include "app/download_manager.h"
#include "app/start_point.h"
#include "app/unit_download.h"
#include "engine/text.h"
#include "engine/trace.h"
#include "objects/menus/menu_widgets.h"
#include "objects/player/player_widgets.h"
#include "platform/files.h"
#include "screens/lessons_screen.h"
#include "ui/progress_bar.h"

namespace quorvel {

namespace files = platform::files;

DownloadScreen::DownloadScreen() { setName(StartPoint::DOWNLOAD_SCREEN); }
DownloadScreen::~DownloadScreen() = default;

float DownloadScreen::progressFor(uint64_t received, int64_t total) {
  if (total > 0) return received >= uint64_t(total) ? 1.0f : float(double(received) / double(total));
  // No size announced: half the bar at 4 MiB, creeping on towards the end.
  const double r = double(received);
  return float(r / (r + 4.0 * 1024 * 1024));
}

std::string DownloadScreen::zipPath() const {
  return files::join(StartPoint::storageDir, std::string("media/") + ARCHIVE_NAME + ".zip");
}
std::string DownloadScreen::videosDir() const { return files::join(StartPoint::storageDir, "media/videos"); }

void DownloadScreen::removeArchive() const { files::removeBelow(StartPoint::storageDir, zipPath()); }

void DownloadScreen::onAddedToStage() {
  if (built_) return;
  built_ = true;
  const float w = stageW(), h = stageH();
  auto white = eng::Quad::make(w, h, 0xFFFFFF);
  white->setName("whiteLayer");
  addChild(white);

  eng::TextFormat f;
  f.font = StartPoint::LEMON_FONT;
  f.italic = true;
  f.size = std::ceil(h / 18);
  f.color = 0x000000;
  f.hAlign = eng::HAlign::Center;
  f.vAlign = eng::VAlign::Center;
  f.wordWrap = true;
  title_ = eng::Text::make(w / 2, h / 3, TITLE, f);
  title_->setName("title");
  title_->setPosition(w / 4, h / 4);
  addChild(title_);

  const float barH = std::ceil(h / 40);
  bar_ = ui::ProgressBar::make();
  bar_->setName("progressBar");
  bar_->setRange(0, 1);
  bar_->setValue(0);
  bar_->setTrackSkin(ui::Skin::solid(0x282828));
  bar_->setFillSkin(ui::Skin::solid(0x40C0CB));
  bar_->setBoxSize(w / 3, barH);
  bar_->setPosition(w / 3, h / 4 + h / 3);
  addChild(bar_);

  f.color = 0x42BA78;
  f.vAlign = eng::VAlign::Top;
  status_ = eng::Text::make(w / 2, h / 3, "", f);
  status_->setName("status");
  status_->setPosition(w / 4, bar_->y() + 2 * barH);
  addChild(status_);

  // The music was stopped by the lessons menu before it switched here.
  unit_ = StartPoint::unitID;
  startDownload();
}

void DownloadScreen::startDownload() {
  phase_ = Phase::Downloading;
  status_->setText(std::string("Downloading ") + ARCHIVE_NAME);
  bar_->setValue(0);
  manager_ = std::make_unique<DownloadManager>(unitDownloadConfig());
  if (!manager_->ok()) {
    // Without its row the unit could never be recorded: fetching it would only loop.
    fail("the download state cannot be opened");
    return;
  }
  // The body is streamed to a temporary file beside the archive's name and renamed into
  // place only once it is complete; like the unpacking, it stays inside the storage folder
  // whatever links lie below it.
  platform::HttpOptions http = manager_->config().http;
  http.trustedBase = StartPoint::storageDir;
  request_ = platform::httpDownload(
      manager_->archiveUrl(), zipPath(),
      [this](const platform::HttpProgress& p) {
        received_ = p.received;
        bar_->setValue(progressFor(p.received, p.total));
      },
      [this](const platform::HttpResult& r) { onDownloaded(r); }, http);
  request_->tieTo(weak_from_this());
}

void DownloadScreen::onDownloaded(const platform::HttpResult& r) {
  received_ = r.received;
  if (!r.ok) {
    fail("download: " + r.error);
    return;
  }
  bar_->setValue(1);
  phase_ = Phase::Unpacking;
  status_->setText(std::string("Decompressing ") + ARCHIVE_NAME + "...");
  platform::UnzipOptions o;
  o.trustedBase = StartPoint::storageDir;
  unzip_ = platform::unzipAsync(
      zipPath(), videosDir(),
      [this](const platform::UnzipEntryDone& e) {
        entriesWritten_ = e.written;
        entriesTotal_ = e.total;
      },
      [this](const platform::UnzipResult& r) { onUnpacked(r); }, o);
  unzip_->tieTo(weak_from_this());
}

void DownloadScreen::onUnpacked(const platform::UnzipResult& r) {
  removeArchive();
  entriesTotal_ = entriesWritten_ = 0;
  for (const auto& s : r.skipped) eng::trace("download: entry %s left out", s.c_str());
  if (!r.ok) {
    fail("unpacking: " + r.error);
    return;
  }
  complete();
}

void DownloadScreen::complete() {
  if (!manager_->markDownloaded()) {
    fail("the unit cannot be recorded as downloaded");
    return;
  }
  phase_ = Phase::Done;
  openScreen(StartPoint::LESSONS_SCREEN, false);
}

void DownloadScreen::fail(const std::string& why) {
  eng::trace("download of %s failed: %s", unit_.c_str(), why.c_str());
  phase_ = Phase::Failed;
  removeArchive();
  // The lessons menu we return to covers this unit instead of fetching it again in a loop.
  DownloadManager::markFailed(unit_);
  status_->setText(LessonsScreen::UNAVAILABLE_TEXT);
  delayedCall(FAILURE_SECONDS, [] { openScreen(StartPoint::LESSONS_SCREEN, false); });
}

void DownloadScreen::onDispose() {
  // Left while working (the application ends): stop the transfer or the unpacking first, so
  // that nothing reads the archive any more, then drop it.
  request_.reset();
  unzip_.reset();
  if (phase_ == Phase::Downloading || phase_ == Phase::Unpacking) removeArchive();
  manager_.reset();
  eng::Container::onDispose();
}

}  // namespace quorvel
