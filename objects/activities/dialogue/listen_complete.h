#pragma once
// Listen and complete ("listenComplete"): after the instruction the child hears a dialogue (the
// slide's first <sound> child, again from listen-again) and sees all its lines, each beginning
// with its speaker; in some lines a box stands for one word. The child fills the boxes and taps
// the check button once: every box turns green or red (with the right word beside it), the
// score shows right boxes over all boxes, and at least half right plays the happy sound, else
// the sad one. Only a page with every box right asks for the next slide when the happy sound
// ends. Without an instruction sound the dialogue is never offered by itself. The slide may
// carry a reading picture (its first <image> child).
#include <memory>
#include <string>
#include <vector>

#include "objects/activities/dialogue/complete_sentence.h"
#include "objects/activities/frame/activity_frame.h"
#include "objects/activities/frame/read_picture.h"

namespace quorvel {

namespace rows {
extern const FrameRow ListenComplete;
}

class ListenComplete : public ActivityFrame {
 public:
  explicit ListenComplete(SlideValue x);

  std::string passage;  // the dialogue's recording ("" none)
  std::shared_ptr<ui::LayoutGroup> dialogue;
  std::vector<std::shared_ptr<CompleteSentence>> sentences;  // every line, in document order
  std::shared_ptr<ReadPicture> readPicture;
  int rightBlanks = 0, blanks = 0;
  bool checked = false;

  // A touch began on the check button: judges every box, once per slide.
  void onCheck();

 protected:
  void readItems() override;
  void showFirstItem() override;
  std::string itemSound() const override { return passage; }
  void onFeedBackComplete() override;
  void onFeedBackComplete2() override {}
};

}  // namespace quorvel
