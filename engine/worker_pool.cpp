/*
 * Runs queued jobs on worker threads that share one locked deque and sleep on one condition
 * variable.
 */
#include "engine/worker_pool.h"

#include <algorithm>

namespace eng {

WorkerPool::~WorkerPool() {
  {
    std::lock_guard<std::mutex> lock(m_);
    quit_ = true;
  }
  cv_.notify_all();
  for (auto& t : threads_) t.join();
}

void WorkerPool::push(std::function<void()> job) {
  {
    std::lock_guard<std::mutex> lock(m_);
    jobs_.push_back(std::move(job));
    if (threads_.empty()) {
      // Half the hardware threads, held between 2 and 4: 6 give 3, 16 give 4, an unknown count (0)
      // gives 2.
      const unsigned n = std::max(2u, std::min(4u, std::thread::hardware_concurrency() / 2));
      for (unsigned i = 0; i < n; i++) threads_.emplace_back([this] { run(); });
    }
  }
  cv_.notify_one();
}

void WorkerPool::run() {
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock<std::mutex> lock(m_);
      cv_.wait(lock, [this] { return quit_ || !jobs_.empty(); });
      if (quit_) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    // Runs outside the lock, so other workers can take jobs meanwhile.
    job();
  }
}

}  // namespace eng
