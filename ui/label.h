#pragma once
// A text control: the engine's text with a style, an optional box and its measured size.
#include <memory>
#include <string>

#include "ui/control.h"
#include "ui/theme.h"

namespace ui {

class Label : public Control {
 public:
  explicit Label(std::string text = "");
  Label(std::string text, const TextStyle& style);
  static std::shared_ptr<Label> make(std::string text = "") { return std::make_shared<Label>(std::move(text)); }
  static std::shared_ptr<Label> make(std::string text, const TextStyle& style) {
    return std::make_shared<Label>(std::move(text), style);
  }
  const char* className() const override { return "Label"; }

  const std::string& text() const { return text_; }
  void setText(std::string t);

  const TextStyle& style() const { return style_; }
  void setStyle(const TextStyle& s);
  void setFont(const std::string& name);
  void setFontSize(float size);
  void setColor(uint32_t rgb);
  void setBold(bool b);
  void setItalic(bool i);
  void setAlign(HAlign a);
  void setVerticalAlign(VAlign a);
  void setWrap(bool w);

  // Size of the laid-out text (without the box).
  float textWidth();
  float textHeight();
  // Width of another text in this label's style, one line (caret placement).
  float measure(const std::string& s) const;

 protected:
  void layoutContent() override;

 private:
  void changed();
  std::string text_;
  TextStyle style_;
  eng::NodePtr textNode_;
  float measuredW_ = 0, measuredH_ = 0;
};

using LabelPtr = std::shared_ptr<Label>;

}  // namespace ui
