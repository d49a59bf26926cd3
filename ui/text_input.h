#pragma once
// Editable text: a one-line input and a multi-line area. They take typed text and keys while
// they have the focus (SDL text input in the product, `type` and `key` in the driver, both
// through Focus), filter what is typed by the allowed characters and the maximum length,
// show a prompt while empty, and dispatch "change" after every change of their text
// (typed or set). A read-only input ignores typing; one that is not selectable takes no focus.
// The text's font, size and colour may change at any time (setTextStyle): the shown text and
// the caret follow at the next validation, the text itself stays.
// An owner may see typing and keys before the input applies them (setIntercept), e.g. to hand
// the focus on to the next input (FocusChain).
#include <functional>
#include <memory>
#include <string>

#include "ui/char_filter.h"
#include "ui/control.h"
#include "ui/label.h"
#include "ui/theme.h"

namespace ui {

class EditableText : public Control {
 public:
  explicit EditableText(bool multiline);
  ~EditableText() override;
  const char* className() const override { return multiline_ ? "TextArea" : "TextInput"; }

  const std::string& text() const { return text_; }
  // The driver prints and selects an input by its text.
  const std::string* textContent() const override { return &text_; }
  // Sets the text as it is (no filtering); "change" when it differs.
  void setText(const std::string& t);

  const std::string& prompt() const { return prompt_; }
  void setPrompt(const std::string& p);

  // Allowed characters of typed text (see CharFilter); empty: anything.
  void setRestrict(const std::string& pattern);
  const std::string& restrictPattern() const { return filter_.pattern(); }
  // Maximum number of characters that typing can reach (0: no limit).
  void setMaxChars(size_t n) { maxChars_ = n; }
  size_t maxChars() const { return maxChars_; }

  void setEditable(bool e);
  bool isEditable() const { return editable_; }
  void setSelectable(bool s);
  bool isSelectable() const { return selectable_; }
  // Read-only: the text stays as it is (typed or set before), typing and editing keys change
  // nothing, and the input takes no focus (it gives up the focus it has). False makes it
  // editable and selectable again.
  void setReadOnly(bool r);
  bool isReadOnly() const { return !editable_ && !selectable_; }
  bool isMultiline() const { return multiline_; }

  // Typed text and keys go first to these handlers; one that returns true has taken them and
  // the input does nothing more with them.
  struct Intercept {
    std::function<bool(const std::string& utf8)> type;
    std::function<bool(const std::string& name)> key;
  };
  void setIntercept(Intercept i) { intercept_ = std::move(i); }
  // Whether typing would take this character (editable, allowed, not a control character); the
  // maximum length is not looked at.
  bool accepts(char32_t c) const;

  void setTextStyle(const eng::TextFormat& s);
  void setPromptStyle(const eng::TextFormat& s);
  const eng::TextFormat& textStyle() const { return textStyle_; }
  void setBackground(const Skin& s);
  void setPadding(float p);
  void setCaretColor(uint32_t rgb);

  // Focus: the input that receives typing (at most one).
  void focus();
  void blur();
  bool hasFocus() const;

  // Caret position in characters from the start.
  size_t caret() const { return caret_; }
  void setCaret(size_t pos);

  // Typed text (UTF-8): filtered, cut to the maximum length, inserted at the caret.
  void typeText(const std::string& utf8);
  // A key by name: "Backspace", "Delete", "Left", "Right", "Up", "Down", "Home", "End",
  // "Return" (a line break in a text area; "enter" is dispatched by an input), "Escape".
  void key(const std::string& name);

  const std::shared_ptr<Label>& textLabel() const { return label_; }
  const std::shared_ptr<Label>& promptLabel() const { return promptLabel_; }

  void onAddedToStage() override;
  void onRemovedFromStage() override;

 protected:
  void layoutContent() override;
  void onDispose() override;

 private:
  friend class Focus;
  void apply(std::u32string t, size_t caret);
  void onTouch(eng::Event& e);
  void focusChanged(bool has);
  void placeCaret();
  size_t caretFromPoint(eng::Vec2 local);
  float textOffsetX();

  bool multiline_;
  std::string text_, prompt_;
  std::u32string chars_;
  size_t caret_ = 0, maxChars_ = 0;
  CharFilter filter_;
  bool editable_ = true, selectable_ = true;
  eng::TextFormat textStyle_, promptStyle_;
  Skin background_;
  float padding_;
  uint32_t caretColor_;
  Intercept intercept_;
  std::shared_ptr<Label> label_, promptLabel_;
  eng::NodePtr backdrop_;
  std::shared_ptr<eng::Quad> caretNode_;
  double blink_ = 0;
  eng::Vec2 touchStart_{};
  int touchId_ = -1;
};

class TextInput : public EditableText {
 public:
  TextInput() : EditableText(false) {}
  static std::shared_ptr<TextInput> make() { return std::make_shared<TextInput>(); }
};

class TextArea : public EditableText {
 public:
  TextArea() : EditableText(true) {}
  static std::shared_ptr<TextArea> make() { return std::make_shared<TextArea>(); }
};

using TextInputPtr = std::shared_ptr<TextInput>;
using TextAreaPtr = std::shared_ptr<TextArea>;

}  // namespace ui
