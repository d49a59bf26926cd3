#pragma once
// A few worker threads fed from one queue, for background work (picture decoding). The engine
// owns the one pool: its threads start with the first job and are joined when the engine
// goes, so no thread of it outlives the engine (a job's result is posted to the engine) or
// runs while the process exits. Jobs still queued then are dropped; a running one finishes.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace eng {

class WorkerPool {
 public:
  WorkerPool() = default;
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;
  void push(std::function<void()> job);

 private:
  void run();
  std::mutex m_;
  std::condition_variable cv_;
  std::deque<std::function<void()>> jobs_;
  std::vector<std::thread> threads_;
  bool quit_ = false;
};

}  // namespace eng
