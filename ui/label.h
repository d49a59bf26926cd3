#pragma once
// A text control: the engine's text node with a style from the theme, an optional box and
// its measured size. A side of the box left at 0 follows the text (a label whose width follows
// its text does not wrap).
#include <memory>
#include <string>

#include "engine/text.h"
#include "ui/control.h"
#include "ui/theme.h"

namespace ui {

class Label : public Control {
 public:
  explicit Label(std::string text = "");
  Label(std::string text, const eng::TextFormat& style);
  static std::shared_ptr<Label> make(std::string text = "") { return std::make_shared<Label>(std::move(text)); }
  static std::shared_ptr<Label> make(std::string text, const eng::TextFormat& style) {
    return std::make_shared<Label>(std::move(text), style);
  }
  const char* className() const override { return "Label"; }

  const std::string& text() const { return text_; }
  void setText(std::string t);

  const eng::TextFormat& style() const { return style_; }
  void setStyle(const eng::TextFormat& s);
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
  // Width of another text in this label's style on one line (caret placement).
  float measure(const std::string& s) const;

  const std::shared_ptr<eng::Text>& textNode() const { return node_; }

 protected:
  void layoutContent() override;

 private:
  void changed();
  std::string text_;
  eng::TextFormat style_;
  std::shared_ptr<eng::Text> node_;
  float lastW_ = -1, lastH_ = -1;
};

using LabelPtr = std::shared_ptr<Label>;

}  // namespace ui
