#pragma once
// Rocket word ("rocketWord"): the child hears a word and types its first three letters into
// the windows of a rocket, then checks. A right answer brings the next word when its happy
// sound ends, and after the last word the slide sends "right"; a wrong one shows "TRY AGAIN"
// with the word, for another try. Words come in document order.
#include <memory>
#include <string>
#include <vector>

#include "objects/activities/frame/activity_frame.h"
#include "objects/activities/rocket/rocky.h"

namespace quorvel {

namespace rows {
extern const FrameRow RocketWord;
}

class RocketWord : public ActivityFrame {
 public:
  static constexpr const char* RIGHT = "right";
  explicit RocketWord(SlideValue x);

  std::vector<RocketWordEntry> words;
  size_t index = 0;
  std::shared_ptr<Rocky> rocky;
  std::shared_ptr<ui::LayoutGroup> group, rocketRow;
  std::shared_ptr<eng::Text> tryAgainTitle, rightTitle;

  void onCheck();

 protected:
  void readItems() override;
  bool hasItems() const override { return !words.empty(); }
  void showFirstItem() override;
  std::string itemSound() const override { return words.empty() ? "" : words[index].sound; }
  bool hasNextItem() const override { return index + 1 < words.size(); }
  void showNextItem() override;
  // No instruction, or one that cannot play: the first word sounds only from listen-again.
  void onInstructionEnded() override;

 private:
  std::shared_ptr<eng::Text> label(const std::string& name, float size, uint32_t colour, float h);
};

}  // namespace quorvel
