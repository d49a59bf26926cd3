#pragma once
// Dictation ("listenwrite"): the words of the lesson's vocabulary list one at a time, in a new
// random order each time (at most 15). The child sees the picture, hears the word, types it
// and taps the check button, shown only while the box holds text. A right answer leads to the
// next word when the happy sound has ended; a wrong one shows "TRY AGAIN" with the word and
// keeps what was typed. After the last word the slide sends "right". A lesson without words
// shows the title only.
#include "objects/activities/quizzes/lesson_word_list.h"
#include "objects/activities/typed/typed_answer.h"
#include "ui/text_input.h"

namespace quorvel {

namespace rows {
extern const FrameRow ListenWrite;
}

class ListenWrite : public TypedAnswer {
 public:
  using Entry = LessonWordList::Entry;
  explicit ListenWrite(SlideValue x);

  std::vector<Entry> list;
  size_t index = 0;
  std::shared_ptr<ui::TextInput> answer;
  std::shared_ptr<ui::ImageLoader> picture;

  const Entry& current() const { return list[index]; }

 protected:
  void onStageReady() override;
  void readItems() override { list = LessonWordList::build(true); }
  bool hasItems() const override { return !list.empty(); }
  void showFirstItem() override;
  std::string itemSound() const override { return current().sound; }
  bool hasNextItem() const override { return index + 1 < list.size(); }
  void nextItem() override;
  bool judge() override;
  void onWrong() override;

 private:
  void prepareOptions();
  void onChangeText();
};

}  // namespace quorvel
