#pragma once
// Where this run fetches units from and keeps their download state.
#include <string>

#include "app/download_manager.h"

namespace quorvel {

// The content server's base URL, ending in "/": the build's BUCKET_NAME unless the launch
// named another (the driver and the tests run their own loopback server).
void setContentServer(std::string baseUrl);
const std::string& contentServer();

// The download state of the current unit (StartPoint::unitID) in this run's storage folder,
// with the process-wide HTTP settings.
DownloadConfig unitDownloadConfig();

}  // namespace quorvel
