#pragma once
// Two-column matching ("match"): words or pictures in a left and a right column, each left item
// with a partner of the same id on the right. The child picks an item in one column (that
// column then takes no touches) and one in the other; a right pair moves the right item into
// the empty middle column, level with its partner, and both go inert; a wrong pair leaves both
// columns open again. When every left item is matched the slide sends "right". Every file is
// found through the media lookup, so downloaded copies win. An <image> child adds the reading
// picture.
#include <memory>
#include <string>
#include <vector>

#include "objects/activities/frame/activity_frame.h"
#include "objects/activities/frame/read_picture.h"

namespace quorvel {

namespace rows {
extern const FrameRow MatchQ;
}

class MatchQ : public ActivityFrame {
 public:
  explicit MatchQ(SlideValue x);

  enum class Column { First, Second };
  struct Item {
    std::string text, id, sound;
  };
  std::vector<Item> firstItems, secondItems;  // in shown (shuffled) order
  // The left, middle and right columns ("first", "answer", "second").
  std::shared_ptr<ui::LayoutGroup> firstGroup, answerGroup, secondGroup;
  std::shared_ptr<ui::LayoutGroup> groups;  // the title row above the three columns
  std::shared_ptr<ReadPicture> readPicture;
  std::shared_ptr<eng::Node> master;   // the picked item
  std::shared_ptr<eng::Node> servant;  // the item that completes a pair, while it is judged

  // Pairs matched so far: the items in the middle column.
  size_t matched() const { return answerGroup ? answerGroup->items().size() : 0; }
  bool allMatched() const { return !firstItems.empty() && matched() >= firstItems.size(); }

 protected:
  void readItems() override;
  bool hasItems() const override { return !firstItems.empty(); }
  void showFirstItem() override;
  // Pairs are left to match: a happy sound's end leads on only after the last.
  bool hasNextItem() const override { return !allMatched(); }
  void onSoundsStopped() override;

 private:
  void prepareGroups2();
  std::shared_ptr<ui::LayoutGroup> prepareRow(Column c, float w, float C);
  void onHover(eng::TouchEvent& e, eng::Node& item, Column c, const std::string& sound);
  void pick(eng::Node& item, Column c, bool finger);
  void judge(Column completedIn, bool finger);
  void rightPair(Column completedIn);
  ui::LayoutGroup& groupOf(Column c) const { return c == Column::First ? *firstGroup : *secondGroup; }

  Column masterColumn_ = Column::First;
  eng::ChannelPtr lastHappy_;  // the happy sound of the last pair
  bool cutHandled_ = false;
};

}  // namespace quorvel
