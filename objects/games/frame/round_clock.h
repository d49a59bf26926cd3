#pragma once
// The ten-second clock of a game round, on the timer clock (it runs on while the application
// is in the background): a round timer of 10000 ms and a tick of 1000 ms that counts the time
// text down from "00:10" to "00:00". The round is lost when the round timer fires or the
// tenth tick falls, whichever comes first; the other then finds the clock stopped, so a round
// is lost once.
#include <functional>
#include <memory>
#include <string>

#include "engine/clock.h"
#include "engine/text.h"

namespace quorvel {

class RoundClock {
 public:
  static constexpr double kRoundMs = 10000, kTickMs = 1000;
  static constexpr int kSeconds = 10;

  // The timers are owned by `owner` and die with it; `onLost` runs once per round lost.
  RoundClock(const std::shared_ptr<eng::Node>& owner, std::shared_ptr<eng::Text> timeText, std::function<void()> onLost);
  RoundClock(const RoundClock&) = delete;
  RoundClock& operator=(const RoundClock&) = delete;

  // Both timers from zero, the time text "00:10".
  void start();
  // Both timers stop; the time text stays.
  void stop();
  bool running() const { return running_; }
  int secondsLeft() const { return secondsLeft_; }
  static std::string timeText(int seconds);

 private:
  void onTick();
  void lose();

  std::shared_ptr<eng::Timer> round_, tick_;
  std::shared_ptr<eng::Text> text_;
  std::function<void()> onLost_;
  int secondsLeft_ = kSeconds;
  bool running_ = false;
};

}  // namespace quorvel
