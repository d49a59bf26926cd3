#pragma once
// HTTP(S) GET requests on a worker thread, with the answer (and download progress) delivered on
// the UI thread. The returned handle is the request's lifetime: destroying it or calling
// cancel() (on the UI thread) stops the transfer and guarantees that no callback runs later;
// tieTo() also drops the answer once an owner node is gone or disposed. The engine must
// outlive every handle.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/worker_job.h"

namespace eng {
class Node;
}

namespace platform {

struct HttpOptions {
  // Trusted besides the system store ("" = the system store only): the local content server's
  // CA in development and tests. Ignored when the file does not exist.
  std::string extraCaFile;
  long connectTimeoutMs = 15000;  // TCP and TLS set-up
  long stallTimeoutMs = 30000;    // no byte received for this long ends the transfer
  // A transfer whose average rate stays below the floor for this long fails (a server that
  // trickles a byte now and then never stalls). Far below any real connection's rate.
  long lowSpeedBytesPerSec = 1024;
  long lowSpeedTimeMs = 30000;  // whole seconds (rounded up); 0: no floor
  uint64_t maxBodyBytes = 64ull << 20;  // httpGet() only: longer answers fail
  bool keepBody = true;                 // httpGet() only: false counts the bytes, keeps none
  // httpDownload() only: when set, the file's folder must lie below it and is reached without
  // following links (files::openDirBelow), so nothing is written outside it.
  std::string trustedBase;
};
// Process-wide defaults used when a request names none; the application sets the CA file at
// start-up.
HttpOptions& httpDefaults();

struct HttpResult {
  bool ok = false;        // complete answer with a 2xx status (and, for downloads, the file in place)
  long status = 0;        // HTTP status of the last answer, 0 when none arrived
  std::string error;      // why not ok; "" when ok
  std::string body;       // httpGet() only
  uint64_t received = 0;  // body bytes received
};

struct HttpProgress {
  uint64_t received = 0;
  int64_t total = -1;  // announced body size, -1 when the server announced none
};

using HttpDoneFn = std::function<void(const HttpResult&)>;
using HttpProgressFn = std::function<void(const HttpProgress&)>;

class HttpRequest {
 public:
  ~HttpRequest();
  HttpRequest(const HttpRequest&) = delete;
  HttpRequest& operator=(const HttpRequest&) = delete;

  void cancel();
  void tieTo(std::weak_ptr<eng::Node> owner) { job_.setOwner(std::move(owner)); }
  // The answer was delivered, or the request was cancelled.
  bool finished() const { return job_.finished(); }
  const std::string& url() const { return url_; }

 private:
  friend std::unique_ptr<HttpRequest> httpGet(const std::string&, HttpDoneFn, const HttpOptions&);
  friend std::unique_ptr<HttpRequest> httpDownload(const std::string&, const std::string&,
                                                   HttpProgressFn, HttpDoneFn, const HttpOptions&);
  HttpRequest(std::string url, std::string path, HttpOptions opts, HttpProgressFn onProgress,
              HttpDoneFn onDone);
  void run();          // worker thread
  void postProgress();  // worker thread

  const std::string url_, path_;  // path_ empty: the body is kept in memory
  const HttpOptions opts_;
  const bool wantProgress_;
  HttpProgressFn onProgress_;  // UI thread only
  HttpDoneFn onDone_;          // UI thread only
  std::atomic<uint64_t> progReceived_{0};
  std::atomic<int64_t> progTotal_{-1};
  std::atomic<bool> progPending_{false};
  WorkerJob job_;  // last: joined before the fields above go
};

using HttpHandle = std::unique_ptr<HttpRequest>;

// GET into memory. onDone runs once on the UI thread.
HttpHandle httpGet(const std::string& url, HttpDoneFn onDone,
                   const HttpOptions& opts = httpDefaults());

// GET streamed into a file: the body goes to a temporary name beside `path` (missing folders
// are created; see HttpOptions::trustedBase) and is renamed to `path` only after a complete 2xx answer; on any failure the
// temporary file is removed and an existing file at `path` is left alone. onProgress runs on the
// UI thread as bytes arrive (coalesced: at most one report waits in the queue), onDone once.
HttpHandle httpDownload(const std::string& url, const std::string& path, HttpProgressFn onProgress,
                        HttpDoneFn onDone, const HttpOptions& opts = httpDefaults());

}  // namespace platform
