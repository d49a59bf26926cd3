#pragma once
// One right answer, one advance: from a right check until the next item is shown, the check
// button of a typed answer judges and counts nothing, so a quick second tap neither scores
// again nor starts a second happy sound whose end would skip an item. The lock waits for the
// happy sound of that check; a happy sound that cannot play never ends, so it takes no lock,
// and one that is cut short (stopped sounds never complete) releases it.
#include "engine/sound.h"

namespace quorvel {

class RightCheckLock {
 public:
  bool locked() const { return locked_; }
  // After a right check whose happy sound plays on `happy`.
  void lock(const eng::ChannelPtr& happy) {
    if (!happy || !happy->playing()) return;
    locked_ = true;
    happy_ = happy;
  }
  // The next item is shown (or nothing follows).
  void release() {
    locked_ = false;
    happy_.reset();
  }
  // Sounds of the activity were stopped: a happy sound cut short will never move on.
  void soundsStopped() {
    if (locked_ && happy_ && !happy_->completed()) release();
  }

 private:
  bool locked_ = false;
  eng::ChannelPtr happy_;
};

}  // namespace quorvel
