#pragma once
// The current lesson's words (word, picture, sound) from its vocabulary slide, in random
// order, and the four-option questions the vocabulary quizzes make from them.
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "objects/activities/frame/activity_frame.h"

namespace quorvel {

class LessonWordList {
 public:
  struct Entry {
    std::string word, image, sound;
  };
  static constexpr size_t kCut = 15;

  // The entries of the lesson named by StartPoint's unit and lesson ids, from the content file
  // of the asset store, shuffled; with `cut`, only the first 15 of that order.
  static std::vector<Entry> build(bool cut);
  // The entries of the lesson's first "vocab" slide in document order (a lesson should have
  // exactly one); none when the lesson has no such slide.
  static std::vector<Entry> read(const pugi::xml_node& root, const std::string& unitId, const std::string& lessonId);
};

// A quiz over the lesson word list: question i asks for entry i among four options, the
// target and three entries with other words. A lesson without words gives an empty quiz.
class WordQuiz : public ActivityFrame {
 public:
  using Entry = LessonWordList::Entry;
  std::vector<Entry> list;
  size_t index = 0;
  std::vector<Entry> options;  // the current question's options, in display order
  std::shared_ptr<ui::LayoutGroup> optionGroup;

  const Entry& target() const { return list[index]; }

 protected:
  WordQuiz(SlideValue x, const FrameRow& row) : ActivityFrame(std::move(x), row) {}
  void readItems() override { list = LessonWordList::build(true); }
  bool hasItems() const override { return !list.empty(); }
  void showFirstItem() override { makeQuestion(); }
  bool hasNextItem() const override { return index + 1 < list.size(); }
  void showNextItem() override {
    index++;
    makeQuestion();
  }

  // Builds the question's own display (word card or picture, then optionGroup).
  virtual void prepareOptions() = 0;
  virtual void onRightPick() {}
  // The option's touch handler: glow while touched, a began judges it.
  void listenOption(const std::shared_ptr<eng::Node>& node, const std::string& word);

 private:
  void makeQuestion();
  void onTap(eng::TouchEvent& e, eng::Node& option, const std::string& word);
};

}  // namespace quorvel
