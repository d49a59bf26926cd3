/*
 * Runs one GET per HttpRequest on its WorkerJob. run() drives a libcurl multi handle in a polling
 * loop, and libcurl's callbacks hand the body to a Transfer, which appends it to a string or
 * writes it to a temporary file. The outcome becomes an HttpResult that is ok exactly when its
 * error text is empty. Progress crosses threads in atomics, and the user's callbacks are called
 * from closures handed to job_.
 */
#include "platform/http.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "platform/files.h"

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

void globalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool is2xx(long status) { return status >= 200 && status < 300; }

// Worker-side state of one transfer, reached from libcurl's callbacks.
struct Transfer {
  CURL* easy = nullptr;
  bool toFile = false;
  bool keepBody = true;
  int fd = -1;
  uint64_t maxBody = 0;
  std::string body;
  uint64_t received = 0;
  int64_t total = -1;
  bool sawBody = false;
  long status = 0;
  std::string error;  // set by a callback that aborts the transfer
  Clock::time_point lastActivity = Clock::now();
  std::function<void()> onBytes;

  size_t write(const char* data, size_t n) {
    lastActivity = Clock::now();
    // By the first body block the headers are complete, so status and announced length can be read
    // once here. An answer without a body leaves total at -1, which skips the length check in
    // run().
    if (!sawBody) {
      sawBody = true;
      curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
      curl_off_t len = -1;
      curl_easy_getinfo(easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &len);
      total = len >= 0 ? static_cast<int64_t>(len) : -1;
      // An error page is never written where the real file goes.
      if (toFile && !is2xx(status)) {
        error = "HTTP status " + std::to_string(status);
        // Taking fewer bytes than offered makes libcurl abort the transfer; run() then prefers the
        // text in error to libcurl's general one.
        return 0;
      }
    }
    if (toFile) {
      size_t left = n;
      while (left > 0) {
        // A partial write goes on where it stopped: with n = 10 and 4 bytes written, left is 6 and
        // the next call starts at data + 4.
        ssize_t w = ::write(fd, data + (n - left), left);
        if (w < 0) {
          if (errno == EINTR) continue;
          error = std::string("write failed: ") + std::strerror(errno);
          return 0;
        }
        left -= static_cast<size_t>(w);
      }
    } else if (keepBody) {
      // Checked before appending, so body cannot grow past the limit; exactly maxBody bytes still
      // pass.
      if (body.size() + n > maxBody) {
        error = "answer too large";
        return 0;
      }
      body.append(data, n);
    }
    received += n;
    if (onBytes) onBytes();
    return n;
  }

  static size_t writeCb(char* data, size_t size, size_t nmemb, void* self) {
    return static_cast<Transfer*>(self)->write(data, size * nmemb);
  }
  static size_t headerCb(char*, size_t size, size_t nmemb, void* self) {
    // Headers count as activity too, so a chain of redirects is no stall while headers keep
    // coming.
    static_cast<Transfer*>(self)->lastActivity = Clock::now();
    return size * nmemb;
  }
};

}  // namespace

// Each request copies its options, so a change here reaches only requests made afterwards.
HttpOptions& httpDefaults() {
  static HttpOptions defaults;
  return defaults;
}

HttpRequest::HttpRequest(std::string url, std::string path, HttpOptions opts,
                         HttpProgressFn onProgress, HttpDoneFn onDone)
    : url_(std::move(url)),
      path_(std::move(path)),
      opts_(std::move(opts)),
      wantProgress_(onProgress != nullptr),
      onProgress_(std::move(onProgress)),
      onDone_(std::move(onDone)) {}

HttpRequest::~HttpRequest() { cancel(); }

void HttpRequest::cancel() {
  job_.cancel();
  onProgress_ = nullptr;
  onDone_ = nullptr;
}

void HttpRequest::postProgress() {
  // One report waits at a time: blocks arriving before the UI thread gets to it only update the
  // atomics, and that report shows the newest values.
  if (!wantProgress_ || progPending_.exchange(true)) return;
  job_.post([this] {
    // Cleared before the counts are read, so bytes arriving after the read queue a new report. The
    // other way round, an update between the two steps could go unreported.
    progPending_ = false;
    if (!onProgress_) return;
    HttpProgress p{progReceived_.load(), progTotal_.load()};
    auto cb = onProgress_;  // the callback may destroy this request
    cb(p);
  });
}

void HttpRequest::run() {
  Transfer t;
  t.toFile = !path_.empty();
  t.maxBody = opts_.maxBodyBytes;
  t.keepBody = opts_.keepBody;
  HttpResult result;
  std::string tmp, leaf;
  int dirFd = -1;  // the file's folder: the temporary file and the rename go through it

  if (t.toFile) {
    std::string dir = files::parent(path_);
    if (dir.empty()) dir = ".";
    std::string why;
    // Without a trusted base the folder serves as its own base, so it is opened as given, links
    // included.
    dirFd = files::openDirBelow(opts_.trustedBase.empty() ? dir : opts_.trustedBase, dir, why);
    leaf = files::baseName(path_);
    tmp = files::baseName(files::tempSibling(path_));
    if (dirFd < 0 ||
        (t.fd = ::openat(dirFd, tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644)) < 0) {
      if (dirFd >= 0) ::close(dirFd);
      result.error = "cannot write " + path_ + (why.empty() ? "" : ": " + why);
      job_.finish([this, result] {
        auto cb = std::move(onDone_);
        onProgress_ = nullptr;
        if (cb) cb(result);
      });
      return;
    }
  }

  CURL* e = curl_easy_init();
  CURLM* m = curl_multi_init();
  t.easy = e;
  t.onBytes = [this, &t] {
    progReceived_ = t.received;
    progTotal_ = t.total;
    postProgress();
  };
  curl_easy_setopt(e, CURLOPT_URL, url_.c_str());
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, opts_.connectTimeoutMs);
  if (opts_.lowSpeedTimeMs > 0 && opts_.lowSpeedBytesPerSec > 0) {
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, opts_.lowSpeedBytesPerSec);
    // libcurl takes whole seconds, and 0 would switch the floor off. Rounding up turns 1500 ms
    // into (1500 + 999) / 1000 = 2 s and 1 ms into 1 s.
    curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, (opts_.lowSpeedTimeMs + 999) / 1000);
  }
  // libcurl keeps this pointer, so the buffer must outlast the handle. It starts empty so that an
  // unwritten one falls back to curl_easy_strerror().
  char curlError[CURL_ERROR_SIZE] = "";
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, curlError);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  // CAINFO replaces only the bundle file; the system's hashed certificate folder (CAPATH, left
  // at its default) stays trusted, so the extra CA adds to the system store.
  // A named file that is missing (a build whose local CA was never made) must not cost the
  // system store: curl would then refuse every server.
  if (!opts_.extraCaFile.empty() && files::isFile(opts_.extraCaFile))
    curl_easy_setopt(e, CURLOPT_CAINFO, opts_.extraCaFile.c_str());
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::writeCb);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &Transfer::headerCb);
  curl_easy_setopt(e, CURLOPT_HEADERDATA, &t);
  curl_easy_setopt(e, CURLOPT_USERAGENT, "quorvel/1");
  curl_multi_add_handle(m, e);
  // curl_multi_wakeup() may be called from another thread; it ends the poll below early, so
  // cancelling need not wait out the 100 ms.
  job_.setWaker([m] { curl_multi_wakeup(m); });

  CURLcode code = CURLE_OK;
  bool done = false;
  t.lastActivity = Clock::now();
  while (!done) {
    if (job_.cancelled()) {
      result.error = "cancelled";
      break;
    }
    int running = 0;
    curl_multi_perform(m, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(m, &left)) {
      if (msg->msg == CURLMSG_DONE) {
        code = msg->data.result;
        done = true;
      }
    }
    // Comes before the stall check, so a finished transfer is not reported as stalled. With
    // nothing running and no DONE message, done stays false and becomes an error below.
    if (done || running == 0) break;
    job_.heartbeat();
    auto idle = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t.lastActivity);
    if (idle.count() >= opts_.stallTimeoutMs) {
      result.error = "stalled: no data for " + std::to_string(opts_.stallTimeoutMs) + " ms";
      break;
    }
    // At most 100 ms, and less when the stall limit is near: with a limit of 30000 and 29950 ms
    // idle it waits 50.
    long wait = std::min<long>(100, opts_.stallTimeoutMs - static_cast<long>(idle.count()));
    curl_multi_poll(m, nullptr, 0, static_cast<int>(std::max<long>(wait, 1)), nullptr);
  }
  // The waker holds m, so it goes before curl_multi_cleanup().
  job_.clearWaker();

  long status = 0;
  curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &status);
  result.status = status;
  result.received = t.received;
  // An error set in the loop wins. The length check relies on automatic decompression being off:
  // with it, received would count decoded bytes and no longer match the announced size.
  if (result.error.empty()) {
    if (!done) result.error = "transfer ended without an answer";
    else if (!t.error.empty()) result.error = t.error;
    else if (code != CURLE_OK) result.error = curlError[0] ? curlError : curl_easy_strerror(code);
    else if (!is2xx(status)) result.error = "HTTP status " + std::to_string(status);
    else if (t.total >= 0 && t.received != static_cast<uint64_t>(t.total))
      result.error = "answer shorter than announced";
  }
  curl_multi_remove_handle(m, e);
  curl_easy_cleanup(e);
  curl_multi_cleanup(m);

  if (t.toFile) {
    // A failed close() blocks the rename. Going through dirFd keeps the rename in the folder
    // opened at the start, even if path_ leads elsewhere by now.
    if (::close(t.fd) != 0 && result.error.empty()) result.error = "cannot write " + path_;
    if (result.error.empty() && ::renameat(dirFd, tmp.c_str(), dirFd, leaf.c_str()) != 0)
      result.error = "cannot write " + path_;
    if (!result.error.empty()) ::unlinkat(dirFd, tmp.c_str(), 0);
    ::close(dirFd);
  } else {
    // Handed over on failure too, so the text of an error page reaches the caller.
    result.body = std::move(t.body);
  }
  result.ok = result.error.empty();
  if (result.ok && t.received > 0) {
    // The last report shows every byte; FIFO order puts it before the answer.
    progReceived_ = t.received;
    progTotal_ = t.total;
    postProgress();
  }
  job_.finish([this, result = std::move(result)] {
    // The callback may destroy this request, so it runs from a local and no member is touched
    // after it.
    auto cb = std::move(onDone_);
    onDone_ = nullptr;
    onProgress_ = nullptr;
    if (cb) cb(result);
  });
}

HttpHandle httpGet(const std::string& url, HttpDoneFn onDone, const HttpOptions& opts) {
  globalInit();
  HttpHandle h(new HttpRequest(url, "", opts, nullptr, std::move(onDone)));
  h->job_.start([r = h.get()](WorkerJob&) { r->run(); });
  return h;
}

HttpHandle httpDownload(const std::string& url, const std::string& path, HttpProgressFn onProgress,
                        HttpDoneFn onDone, const HttpOptions& opts) {
  globalInit();
  HttpHandle h(new HttpRequest(url, path, opts, std::move(onProgress), std::move(onDone)));
  h->job_.start([r = h.get()](WorkerJob&) { r->run(); });
  return h;
}

}  // namespace platform
