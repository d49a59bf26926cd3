#pragma once
// The application's main object: prepares the window, starts the scene graph with StartPoint
// as its root, copies window resizes into the stage, and stops the scene graph while the
// application is deactivated (timers and sounds go on).
#include <memory>

namespace quorvel {

class StartPoint;

class Quorvel1T2Nuvak {
 public:
  static constexpr int FRAME_RATE = 24;
  Quorvel1T2Nuvak();
  ~Quorvel1T2Nuvak();
  void onDeactivate();
  void onActivate();
  bool active() const { return active_; }

 private:
  std::shared_ptr<StartPoint> root_;
  bool active_ = true;
};

}  // namespace quorvel
