/*
 * Runs jobs on a small pool of threads created at the first request; jobs start in queue order but
 * may finish in any order.
 */
#include "ui/workers.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace ui {

namespace {

class Pool {
 public:
  Pool() {
    // Half the hardware threads, kept within 2 to 4: 6 gives 3, and an unknown count of 0 gives 2.
    const unsigned n = std::max(2u, std::min(4u, std::thread::hardware_concurrency() / 2));
    for (unsigned i = 0; i < n; i++) threads_.emplace_back([this] { run(); });
  }
  ~Pool() {
    {
      std::lock_guard<std::mutex> lock(m_);
      quit_ = true;
    }
    cv_.notify_all();
    for (auto& t : threads_) t.join();
  }
  void push(std::function<void()> job) {
    {
      std::lock_guard<std::mutex> lock(m_);
      jobs_.push_back(std::move(job));
    }
    cv_.notify_one();
  }

 private:
  void run() {
    for (;;) {
      std::function<void()> job;
      {
        std::unique_lock<std::mutex> lock(m_);
        cv_.wait(lock, [this] { return quit_ || !jobs_.empty(); });
        // Quitting wins over waiting jobs, which are dropped unrun.
        if (quit_) return;
        job = std::move(jobs_.front());
        jobs_.pop_front();
      }
      // Runs unlocked, so other workers can take jobs meanwhile.
      job();
    }
  }
  std::mutex m_;
  std::condition_variable cv_;
  std::deque<std::function<void()>> jobs_;
  std::vector<std::thread> threads_;
  bool quit_ = false;
};

}  // namespace

void runInBackground(std::function<void()> job) {
  static Pool pool;
  pool.push(std::move(job));
}

}  // namespace ui
