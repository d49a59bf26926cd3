#pragma once
// The application's main object: prepares the window, starts the scene graph with StartPoint
// as its root, copies window resizes into the stage, and stops the scene graph while the
// application is deactivated (timers and sounds go on). The stage hears DEACTIVATE and ACTIVATE
// then, for what plays outside the scene graph (a video's own sound).
#include <memory>

namespace quorvel {

class StartPoint;

class Quorvel1T2Nuvak {
 public:
  static constexpr int FRAME_RATE = 24;
  static constexpr const char* DEACTIVATE = "deactivate";
  static constexpr const char* ACTIVATE = "activate";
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
