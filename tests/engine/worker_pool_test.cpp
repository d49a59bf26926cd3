// Background work ends with the engine: the pool's threads are joined when it goes, so none
// runs on while the process exits (the leak checker stops every thread it finds at exit).
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/engine.h"

namespace {

size_t threadCount() {
  size_t n = 0;
  for (auto& e : std::filesystem::directory_iterator("/proc/self/task")) (void)e, n++;
  return n;
}

// A thread just joined can take a moment to leave the task list.
size_t threadCountSettled(size_t want) {
  size_t n = threadCount();
  for (int i = 0; i < 10000 && n != want; i++) {
    std::this_thread::yield();
    n = threadCount();
  }
  return n;
}

eng::Engine::Options logicOnly() {
  eng::Engine::Options o;
  o.withGraphics = false;
  o.virtualTime = true;
  o.virtualAudio = true;
  return o;
}

}  // namespace

TEST(WorkerPool, ThreadsStartWithTheFirstJobAndAreJoinedWithTheEngine) {
  const size_t before = threadCount();
  std::atomic<int> started{0}, finished{0};
  {
    eng::Engine e(logicOnly());
    EXPECT_EQ(threadCount(), before) << "no thread before any work";
    for (int i = 0; i < 16; i++)
      e.runInBackground([&] {
        started++;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        finished++;
      });
    while (started.load() == 0) std::this_thread::yield();
    EXPECT_GT(threadCount(), before);
  }
  // Running jobs finished, queued ones were dropped, and every thread of the pool is gone.
  EXPECT_EQ(started.load(), finished.load());
  EXPECT_EQ(threadCountSettled(before), before);
}
