#pragma once
// Inputs that hand the focus on in their order, like the boxes of a code: typing that fills one
// (its maximum length reached) moves the focus to the next, so a word typed letter by letter
// runs through the boxes; typing into a full one starts it again with what is typed;
// Backspace at the start of one goes back to the one before and erases its last character;
// Left at the start and Right at the end step to the neighbour; Tab goes to the next (after the
// last, to the first). The chain holds its inputs weakly; inputs hold the chain weakly.
#include <memory>
#include <string>
#include <vector>

#include "ui/text_input.h"

namespace ui {

class FocusChain : public std::enable_shared_from_this<FocusChain> {
 public:
  static std::shared_ptr<FocusChain> make() { return std::make_shared<FocusChain>(); }
  // Appends an input (it takes the input's intercept).
  void add(const std::shared_ptr<EditableText>& input);
  size_t size() const { return inputs_.size(); }

 private:
  bool type(EditableText* in, const std::string& utf8);
  bool key(EditableText* in, const std::string& name);
  // The input beside `in` (-1 before, +1 after), or null.
  EditableText* neighbour(EditableText* in, int step) const;
  EditableText* at(size_t i) const;

  std::vector<std::weak_ptr<EditableText>> inputs_;
  bool busy_ = false;  // the chain applies typing or a key itself
};

}  // namespace ui
