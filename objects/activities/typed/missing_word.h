#pragma once
// The tile of one word of the missing-letters activity: the word's picture and, under it, the
// word written out with a one-letter box for each missing letter ("-" in `missing`). The boxes
// hand the focus on as the child types (FocusChain): a letter typed moves on to the next box,
// Backspace in an empty box goes back to the one before.
#include <memory>
#include <string>
#include <vector>

#include "engine/node.h"
#include "ui/focus_chain.h"
#include "ui/image_loader.h"
#include "ui/layout_group.h"
#include "ui/text_input.h"

namespace quorvel {

// One item of the missing-letters and missing-word activities, as its img element gives it.
struct MissingItem {
  std::string picture, sound, word, missing;
};

class MissingWord : public eng::Container {
 public:
  explicit MissingWord(MissingItem item);
  const char* className() const override { return "MissingWord"; }
  void onAddedToStage() override;

  // One text input per character of `missing`, in that order; the first k (k the number of
  // "-") are the boxes of the letter row, in gap order; the others are never shown.
  std::vector<std::shared_ptr<ui::TextInput>> array;
  std::shared_ptr<ui::ImageLoader> picture;
  std::shared_ptr<ui::LayoutGroup> letterRow;

  size_t boxCount() const { return boxes_; }
  // Box i holds the i-th character of `word` in lower or in upper case, for every i; a `word`
  // of another length than the number of boxes is wrong.
  bool validateLetters() const;
  // Empties every box.
  void clear();

 private:
  MissingItem item_;
  size_t boxes_ = 0;
  bool built_ = false;
  std::shared_ptr<ui::FocusChain> chain_;
};

}  // namespace quorvel
