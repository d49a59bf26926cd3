/*
 * Runs a function on its own thread and sends its results to the UI thread as closures in the
 * engine's post queue. Each closure holds the shared state by shared pointer, so it can run after
 * the job object has gone and still find out whether it may deliver. The worker reads atomics
 * there and sets the waker under its mutex, while the owner and the finished flag belong to the UI
 * thread.
 */
#include "platform/worker_job.h"

#include <chrono>

#include "engine/engine.h"
#include "engine/node.h"

namespace platform {

bool WorkerJob::State::live() {
  if (cancelled.load()) return false;
  if (hasOwner) {
    auto o = owner.lock();
    if (!o || o->isDisposed()) {
      // Goes through cancel() so that a vanished owner also wakes a blocked worker.
      cancel();
      return false;
    }
  }
  return true;
}

void WorkerJob::State::cancel() {
  cancelled.store(true);
  // Called under the lock: the worker clears the waker under it before it frees what the waker
  // touches.
  std::lock_guard<std::mutex> lock(wakerMutex);
  if (waker) waker();
}

WorkerJob::~WorkerJob() {
  cancel();
  // Joining after cancel() matters: the waker has interrupted a blocking wait by then, which could
  // otherwise hold the UI thread here.
  if (thread_.joinable()) thread_.join();
}

void WorkerJob::setOwner(std::weak_ptr<eng::Node> owner) {
  st_->hasOwner = true;
  st_->owner = std::move(owner);
}

void WorkerJob::start(std::function<void(WorkerJob&)> work) {
  st_->engine = &eng::Engine::current();
  st_->engine->jobStarted();
  thread_ = std::thread([this, work = std::move(work)]() mutable { work(*this); });
}

void WorkerJob::cancel() {
  if (!st_->cancelled.load()) st_->cancel();
}

bool WorkerJob::finished() const { return st_->finished || st_->cancelled.load(); }

bool WorkerJob::cancelled() const { return st_->cancelled.load(); }

void WorkerJob::post(std::function<void()> fn) {
  st_->engine->post([st = st_, fn = std::move(fn)] {
    if (st->live() && !st->finished) fn();
  });
}

void WorkerJob::heartbeat() {
  using namespace std::chrono;
  int64_t now = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
  // Checks start at least 100 ms apart, one at a time: after one at 1000 ms, a call at 1099
  // returns and one at 1100 goes on. The time is tested first, so an early call leaves
  // checkPending untouched.
  if (now - st_->lastCheckMs.load() < 100 || st_->checkPending.exchange(true)) return;
  st_->lastCheckMs = now;
  st_->engine->post([st = st_] {
    st->checkPending = false;
    st->live();
  });
}

void WorkerJob::finish(std::function<void()> fn) {
  clearWaker();
  st_->engine->post([st = st_, fn = std::move(fn)] {
    st->engine->jobFinished();
    // Read before finished is set, since the flag would otherwise suppress this last delivery too;
    // fn then already sees finished() as true.
    bool deliver = st->live() && !st->finished;
    st->finished = true;
    if (deliver) fn();
  });
}

void WorkerJob::setWaker(std::function<void()> waker) {
  std::lock_guard<std::mutex> lock(st_->wakerMutex);
  st_->waker = std::move(waker);
}

}  // namespace platform
