#pragma once
// Missing letters ("missing"): pictured words one at a time, each written out with a box for
// every missing letter. The child hears the word, types the letters and taps the check button:
// a right answer is cheered and leads to the next word when the happy sound has ended; a wrong
// one shows "TRY AGAIN" with the missed letters and empties the boxes. After the last word the
// slide sends "right". The title picture and every sound are looked up through MediaFinder
// (copies in the storage folder win); the word pictures come from media/images.
#include <memory>
#include <string>
#include <vector>

#include "objects/activities/typed/missing_word.h"
#include "objects/activities/typed/typed_answer.h"

namespace quorvel {

namespace rows {
extern const FrameRow Missing;
}

class Missing : public TypedAnswer {
 public:
  explicit Missing(SlideValue x);

  std::vector<MissingItem> words;  // the img children, in document order
  size_t index = 0;
  std::shared_ptr<eng::Node> tile;  // the current word's tile

  const MissingItem& current() const { return words[index]; }
  // The text of the right-answer label after a wrong check.
  static std::string missedLetters(const std::string& word);

 protected:
  Missing(SlideValue x, const FrameRow& row);

  void readItems() override;
  bool hasItems() const override { return !words.empty(); }
  void showFirstItem() override;
  std::string itemSound() const override { return current().sound; }
  bool hasNextItem() const override { return index + 1 < words.size(); }
  void nextItem() override;
  bool judge() override;
  void onRight() override { hideLabels(); }
  void onWrong() override;

  // ---- what the missing-word activity does differently ----
  virtual std::shared_ptr<eng::Node> makeTile(const MissingItem& item);
  virtual void addLabels();
  // "TRY AGAIN" and the right answer under it at the left, in "JF Font" of these sizes, the
  // answer ending at `bottom` (where the check button ends).
  void labelsAtLeft(float tryAgainSize, float rightSize, float bottom);

  // Shows the current word: a new tile, its sound (but for the first word), listen-again.
  void prepareMissing();
};

}  // namespace quorvel
