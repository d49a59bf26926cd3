#pragma once
// The shape that look-and-answer and sums share: points drawn once in random order, each
// answered by typing into one input and tapping the check button, with the frame's score box.
// The input has the focus while a point waits for its answer, so a keyboard (a physical one,
// or the on-screen keyboard that the focus brings up) types into it at once.
#include <memory>
#include <string>
#include <vector>

#include "objects/activities/frame/activity_frame.h"
#include "ui/text_input.h"

namespace quorvel {

namespace rows {
// What both rows share: the title in "JF Font" without a glow, no listen-again, the score box
// under the title row, a check button 0.1 H square (each row places it).
FrameRow typedPoints(const char* className);
}  // namespace rows

// A text format of these slides: font, size, colour, alignment; Sans Font texts are italic.
eng::TextFormat textStyle(const char* font, float size, uint32_t color, eng::HAlign align = eng::HAlign::Left);

class TypedPoints : public ActivityFrame {
 public:
  std::vector<pugi::xml_node> points;  // in their drawn order
  size_t index = 0;
  ui::TextInputPtr input;

  // The current point's child text ("" when absent).
  std::string pointText(const char* child) const;

 protected:
  TypedPoints(SlideValue x, const FrameRow& row);
  void onStageReady() override;
  void readItems() override;
  bool hasItems() const override { return !points.empty(); }
  void showFirstItem() override;
  bool hasNextItem() const override { return index + 1 < points.size(); }
  void showNextItem() override;

  // Builds the widgets of the slide (after the frame), the input among them.
  virtual void buildLayout() = 0;
  // Shows the current point.
  virtual void showPoint() = 0;
  // A touch began on the check button.
  virtual void onCheck() = 0;

  // Empties the input and gives it the focus (kept through a tap on the check button).
  void clearInput();
  // A named text in a box of its own in the content, wrapped, hidden until shown.
  std::shared_ptr<eng::Text> addHiddenText(const char* name, std::string text, eng::TextFormat f, float x, float y,
                                           float w, float h);
};

}  // namespace quorvel
