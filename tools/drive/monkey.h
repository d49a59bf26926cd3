#pragma once
// The driver's monkey: from a seed it plays a number of random events on what the application
// shows (taps, clicks, drags, hovers, long presses, typing, keys, deactivation, waits of random
// length, pictures drawn), as lines of the driver's own script language that the driver runs
// and prints, so a run is replayed from its seed (or from the lines it printed).
//
// It stops early at a stuck screen: when nothing on the screen has changed for a long run of
// events and every tappable thing on it has been tapped in that run (exit status 4), and at a
// hang: when no frame has been made for 10 s while no asynchronous job runs, or a job has run
// for 60 s (status 5, at once, with every thread's stack when gdb is installed). Sanitizer
// reports and crashes end the process as they do for any script.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/engine.h"

namespace drive {

class Monkey {
 public:
  Monkey(eng::Engine& e, uint32_t seed, size_t events);
  ~Monkey();
  Monkey(const Monkey&) = delete;
  Monkey& operator=(const Monkey&) = delete;

  // The next line to run (false when the events are played or the screen is stuck).
  bool next(std::string& line);
  // The exit status of the run: the driver's, or the monkey's own finding.
  int verdict(int driverStatus) const;

  static constexpr size_t kStuckEvents = 300;  // unchanged events before a screen can be stuck
  static constexpr int kHangSeconds = 10;
  static constexpr int kJobSeconds = 60;  // a download or decode that long counts as a hang

 private:
  // Something a tap can reach: a selector for a visible node, and the node its centre touches.
  struct Target {
    std::string selector;
    const eng::Node* receiver;
    bool leaves;  // the exit button: taken rarely, so that a run lasts
  };
  std::vector<Target> targets();
  const Target* pick(const std::vector<Target>& all);
  void plan();
  void observe();
  uint64_t signature();
  std::string randomText();
  double randomWait();
  void watch();

  eng::Engine& e_;
  std::mt19937 rng_;
  const size_t events_;
  size_t played_ = 0;
  std::deque<std::string> queue_;
  std::string shotPath_;

  uint64_t lastSignature_ = 0;
  size_t unchanged_ = 0;
  std::set<std::string> tried_;  // targets tapped since the screen last changed
  bool stuck_ = false;

  std::shared_ptr<eng::FrameListener> ticker_;
  std::atomic<uint64_t> progress_{0};
  std::mutex m_;
  std::condition_variable cv_;
  bool stop_ = false;        // guarded by m_
  std::string current_;      // guarded by m_: the line being run
  size_t currentEvent_ = 0;  // guarded by m_: its event
  std::thread watchdog_;     // last: started when everything above exists
};

}  // namespace drive
