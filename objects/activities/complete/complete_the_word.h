#pragma once
// The complete-the-word drill ("completeword"): every word of the lesson's vocabulary list, in
// random order, one card at a time with its picture and the word with one letter blanked; the
// child types the letter and checks. A right word brings the next card 2 s later; a wrong one
// shows the word under the card, for another try. It never ends the slide by itself.
#include <memory>
#include <string>
#include <vector>

#include "engine/node.h"
#include "objects/activities/complete/complete_card.h"
#include "objects/activities/frame/activity_frame.h"
#include "objects/activities/quizzes/lesson_word_list.h"

namespace quorvel {

namespace rows {
extern const FrameRow CompleteTheWord;
}

class CompleteTheWord : public ActivityFrame {
 public:
  CompleteTheWord(SlideValue x, bool hasSound = true);

  using Entry = LessonWordList::Entry;
  std::vector<Entry> list;
  size_t index = 0;
  std::shared_ptr<CompleteCard> card;

  // The word with one letter blanked: the first occurrence of the character at pick (a
  // position in characters), or the first character when that one is a space.
  static std::string blank(const std::string& word, size_t pick);
  // A right check whose next card is still to come.
  bool nextPending() const { return nextCall_ != nullptr; }
  void onCheck();

 protected:
  void readItems() override { list = LessonWordList::build(false); }
  bool hasItems() const override { return !list.empty(); }
  void showFirstItem() override;
  std::string itemSound() const override { return list.empty() ? "" : list[index].sound; }

 private:
  void makeCard();
  bool hasSound_;
  eng::CallPtr nextCall_;
};

}  // namespace quorvel
