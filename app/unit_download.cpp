/*
 * Holds one process-wide server address and, on each call, gathers it with the storage folder and
 * current unit of that moment into a download config, so unitID has to be set first.
 */
#include "app/unit_download.h"

#include "app/start_point.h"

namespace quorvel {

namespace {
std::string& server() {
  static std::string s;
  return s;
}
}  // namespace

// An empty address brings BUCKET_NAME back.
void setContentServer(std::string baseUrl) { server() = std::move(baseUrl); }

const std::string& contentServer() { return server().empty() ? StartPoint::BUCKET_NAME : server(); }

DownloadConfig unitDownloadConfig() {
  DownloadConfig c;
  c.storageDir = StartPoint::storageDir;
  c.bucketName = contentServer();
  c.subject = StartPoint::subject;
  c.app = StartPoint::app;
  c.classy = StartPoint::classy;
  c.term = StartPoint::term;
  c.unitID = StartPoint::unitID;
  c.http = platform::httpDefaults();
  return c;
}

}  // namespace quorvel
