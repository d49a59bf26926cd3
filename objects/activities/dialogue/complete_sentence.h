#pragma once
// One line of a dialogue to listen to and complete: the speaker's name in red, then the line,
// in which "..." stands for a box the child types the missing word into. The line flows in a
// row as wide as the stage, wrapping where it must. After the check the box turns read-only,
// green when right, red when wrong with the right word beside it.
#include <memory>
#include <string>

#include "engine/node.h"
#include "ui/label.h"
#include "ui/layout_group.h"
#include "ui/text_input.h"

namespace quorvel {

// The parts of a line's text: the speaker up to and including the first ":" ("" without one),
// and the rest; where the rest holds "...", the text before and after its first "...".
struct DialogueLine {
  static constexpr const char* BLANK = "...";
  std::string speaker, before, after;
  bool hasBlank = false;
  static DialogueLine parse(const std::string& text);
};

class CompleteSentence : public eng::Container {
 public:
  CompleteSentence(const std::string& text, std::string word);
  const char* className() const override { return "CompleteSentence"; }
  void onAddedToStage() override;

  const DialogueLine& line() const { return line_; }
  const std::string& word() const { return word_; }
  // The box of the blank; null for a line without one.
  std::shared_ptr<ui::TextInput> input;
  std::shared_ptr<ui::LayoutGroup> row;
  ui::LabelPtr answerLabel;  // beside the box: the right word after a wrong answer

  // The typed word is the blank's word, in either case; nothing is trimmed.
  bool isRight() const;
  void onRight();
  void onWrong();

 private:
  void mark(uint32_t colour);
  std::string word_;
  DialogueLine line_;
  float W_ = 0;
  bool built_ = false;
};

}  // namespace quorvel
