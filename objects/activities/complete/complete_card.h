#pragma once
// The card of one word of the complete-the-word drill: the word's picture, the word with one
// letter blanked ("_") in a field the child types into, and, after a wrong check, "right
// answer" with the word. A change of the field's text drops its first "_", so a letter typed
// next to the blank takes its place.
#include <memory>
#include <string>

#include "engine/node.h"
#include "ui/image_loader.h"
#include "ui/label.h"
#include "ui/layout_group.h"
#include "ui/text_input.h"

namespace quorvel {

class CompleteCard : public eng::Container {
 public:
  CompleteCard(std::string word, std::string image);
  const char* className() const override { return "CompleteCard"; }
  void onAddedToStage() override;

  std::shared_ptr<ui::TextArea> title;  // the word field (null until built)
  std::shared_ptr<ui::ImageLoader> picture;
  std::shared_ptr<ui::Label> rightLabel, answer;
  std::shared_ptr<ui::LayoutGroup> group;

  void showAnswer(const std::string& word);
  // The text without its first "_" (as it is when it has none).
  static std::string withoutFirstBlank(const std::string& text);
  void deleteFirstBlank();

 private:
  std::string word_, image_;
  bool built_ = false, adjusting_ = false;
};

}  // namespace quorvel
