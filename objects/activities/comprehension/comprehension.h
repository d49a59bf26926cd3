#pragma once
// Reading comprehension ("compChoose", "compAnswer"): a passage, optionally with a picture and
// with a recording behind the listen-again button, and under it one question (a point) at a
// time. Its options are cards or pictures in a new order at each showing; the first `op` of
// the point is right, and the happy sound of a right choice leads to the next point (after the
// last one, "right"). "compAnswer" adds an answer input and a check button that shows the
// slide's model answer, whatever was typed; that slide does not end by itself.
#include <memory>
#include <string>
#include <vector>

#include "objects/activities/frame/activity_frame.h"
#include "ui/image_loader.h"
#include "ui/layout_group.h"
#include "ui/text_input.h"

namespace quorvel {

namespace rows {
extern const FrameRow Comprehension;
}

class Comprehension : public ActivityFrame {
 public:
  Comprehension(SlideValue x, bool answer);

  struct Option {
    std::string text;
    int position;  // among the point's `op` elements, from 1; 1 is right
  };
  std::vector<pugi::xml_node> points;  // in their drawn order
  size_t index = 0;
  std::vector<Option> options;  // the current point's, in the order shown

  std::shared_ptr<eng::Container> passage;
  std::shared_ptr<eng::Text> passageText;
  ui::ImageLoaderPtr passagePicture;  // null without a picture
  ui::LayoutGroupPtr questionRow, optionsRow, answerRow;
  ui::TextInputPtr input;
  std::shared_ptr<eng::Image> answerCheck;
  std::shared_ptr<eng::Text> modelAnswer;

 protected:
  void readItems() override;
  bool hasItems() const override { return !points.empty(); }
  void showFirstItem() override;
  std::string itemSound() const override;  // the passage recording
  bool hasNextItem() const override { return index + 1 < points.size(); }
  void showNextItem() override;

 private:
  void buildPassage();
  void getData();
  void buildQuestionRow();
  void buildAnswerRow();
  void buildOptionsRow();
  void onCheck();
  bool answer_;
};

}  // namespace quorvel
