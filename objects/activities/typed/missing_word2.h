#pragma once
// The tile of one item of the missing-word activity: the picture and, under it, the sentence
// with a text box in its gap ("....."). An "nnn" in the sentence splits it into two lines; the
// gap stays in whichever line holds it.
#include <memory>
#include <string>

#include "engine/text.h"
#include "objects/activities/typed/missing_word.h"

namespace quorvel {

class MissingWord2 : public eng::Container {
 public:
  static constexpr const char* GAP = ".....";
  explicit MissingWord2(MissingItem item);
  const char* className() const override { return "MissingWord2"; }
  void onAddedToStage() override;

  std::shared_ptr<ui::ImageLoader> picture;
  std::shared_ptr<ui::LayoutGroup> gapRow;
  std::shared_ptr<ui::TextInput> input;
  std::shared_ptr<eng::Text> plainLine;  // the other line of a sentence with "nnn"

  // The typed text and `word` are the same but for the case of the letters A to Z; nothing is
  // trimmed.
  bool validateAnswer() const;
  // The width of the box for an answer of n characters on a stage W wide.
  static float inputWidth(float W, size_t n);

 private:
  std::shared_ptr<eng::Text> line(const std::string& text, float W) const;
  void makeGapRow(const std::string& text, float W, float y, float side);

  MissingItem item_;
  bool built_ = false;
};

}  // namespace quorvel
