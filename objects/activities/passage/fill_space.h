#pragma once
// Gap-fill passages ("fill", and "drag" with a word bank): a reading passage with numbered
// blanks in a scrolling area, beside an optional picture. The child types into the blanks and
// taps the check button at the end of the passage; every check judges the whole page again,
// colours each answer green or red, and a page with a wrong blank also shows the list of right
// answers (from then on). The slide sends "right" when the happy sound of an all-right check
// has played to its end. The passage recording plays 0.5 s after the instruction has ended
// (at once after that wait when the instruction cannot be loaded) and again from listen-again;
// a slide without an instruction sound never plays it by itself. "drag" lists the expected
// words above the passage, in a random order; nothing is dragged, the child still types.
#include <memory>
#include <string>
#include <vector>

#include "objects/activities/frame/activity_frame.h"
#include "ui/label.h"
#include "ui/layout_group.h"
#include "ui/scroll_container.h"
#include "ui/text_input.h"

namespace quorvel {

namespace rows {
extern const FrameRow FillSpace;
}

class FillSpace : public ActivityFrame {
 public:
  FillSpace(SlideValue x, bool hasOptions);

  // The passage's tokens split at single spaces; a token that is exactly "-" is a blank.
  static std::vector<std::string> tokens(const std::string& passage);
  // The answer list's text: the heading, then "n. word" and two tabs for every expected word.
  static std::string answerListText(const std::vector<std::string>& fillers);

  const bool hasOptions;
  std::vector<std::string> fillers;       // the expected words, in document order
  std::vector<std::string> bankWords;     // "drag": the same, in the order drawn at build
  std::vector<ui::TextInputPtr> blanks;   // in passage order
  std::shared_ptr<eng::Text> wordBank;    // "drag" only
  ui::ScrollContainerPtr passageArea;
  ui::LayoutGroupPtr passageRow, passageFlow;
  std::shared_ptr<ui::ImageLoader> picture;  // the picture cell, when the row has one
  std::shared_ptr<eng::Text> answerList;
  eng::ChannelPtr passageSound() const { return rSound; }

  // A touch began on the check button: judges every blank.
  void onCheck();

 protected:
  void readItems() override;
  void showFirstItem() override;
  std::string itemSound() const override;
  void onInstructionEnded() override;

 private:
  void buildWordBank();
  void buildPassage();
  void buildAnswerList();
  void startPassage();
  bool judge(size_t i) const;
};

}  // namespace quorvel
