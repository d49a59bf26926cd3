#pragma once
// Work on its own thread whose results come back on the UI thread through the engine's post
// queue. The job object is the work's lifetime: once cancel() returns, or the job is destroyed
// (both on the UI thread), nothing posted through it runs any more, and the destructor joins
// the thread. With an owner node, results are also dropped (and the work cancelled) as soon as
// that node is gone or disposed. Every started job is counted with the engine's jobStarted() /
// jobFinished(), the latter when its last post is drained, so the counter returns to zero even
// for cancelled jobs. The engine must outlive the job.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace eng {
class Engine;
class Node;
}  // namespace eng

namespace platform {

class WorkerJob {
 public:
  WorkerJob() = default;
  ~WorkerJob();
  WorkerJob(const WorkerJob&) = delete;
  WorkerJob& operator=(const WorkerJob&) = delete;

  // UI thread, at any time.
  void setOwner(std::weak_ptr<eng::Node> owner);
  // UI thread: runs work(*this) on a new thread. The work is destroyed on that thread, so it
  // must hold nothing that belongs to the UI thread.
  void start(std::function<void(WorkerJob&)> work);
  // UI thread: stops delivery at once and asks the work to stop.
  void cancel();
  // UI thread: the final step ran, or the job was cancelled.
  bool finished() const;

  // Any thread.
  bool cancelled() const;

  // Worker side: fn runs on the UI thread while the job is live.
  void post(std::function<void()> fn);
  // Worker side, called often from the work's loop: now and then asks the UI thread whether
  // the owner is still there, so an orphaned job stops early instead of running to its end.
  void heartbeat();
  // Worker side: the last post; fn runs on the UI thread while the job is live.
  void finish(std::function<void()> fn);
  // Worker side: called (from the UI thread, under a lock) by cancel() to interrupt a blocking
  // wait; clear it before freeing what it touches.
  void setWaker(std::function<void()> waker);
  void clearWaker() { setWaker(nullptr); }

 private:
  struct State {
    eng::Engine* engine = nullptr;
    std::atomic<bool> cancelled{false};
    bool finished = false;  // UI thread only
    bool hasOwner = false;
    std::weak_ptr<eng::Node> owner;
    std::atomic<bool> checkPending{false};
    std::atomic<int64_t> lastCheckMs{0};
    std::mutex wakerMutex;
    std::function<void()> waker;
    bool live();  // UI thread; cancels when the owner has gone
    void cancel();
  };
  std::shared_ptr<State> st_ = std::make_shared<State>();
  std::thread thread_;
};

}  // namespace platform
