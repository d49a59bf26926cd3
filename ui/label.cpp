#include "ui/label.h"

namespace ui {

Label::Label(std::string text) : Label(std::move(text), theme().text) {}

Label::Label(std::string text, const TextStyle& style) : text_(std::move(text)), style_(style) {}

void Label::changed() {
  invalidate();
  // Owners read the measured size right after setting a property.
  validate();
}

void Label::setText(std::string t) {
  if (t == text_) return;
  text_ = std::move(t);
  changed();
}

void Label::setStyle(const TextStyle& s) {
  style_ = s;
  changed();
}

void Label::setFont(const std::string& name) {
  style_.font = name;
  changed();
}
void Label::setFontSize(float size) {
  style_.size = size;
  changed();
}
void Label::setColor(uint32_t rgb) {
  style_.color = rgb;
  changed();
}
void Label::setBold(bool b) {
  style_.bold = b;
  changed();
}
void Label::setItalic(bool i) {
  style_.italic = i;
  changed();
}
void Label::setAlign(HAlign a) {
  style_.align = a;
  changed();
}
void Label::setVerticalAlign(VAlign a) {
  style_.valign = a;
  changed();
}
void Label::setWrap(bool w) {
  style_.wrap = w;
  changed();
}

float Label::textWidth() {
  validate();
  return measuredW_;
}

float Label::textHeight() {
  validate();
  return measuredH_;
}

float Label::measure(const std::string&) const { return 0; }

void Label::layoutContent() {
  // The engine's text node is wired in when the text service lands; until then a label
  // occupies its box and draws nothing.
  measuredW_ = 0;
  measuredH_ = 0;
  if (!textNode_) {
    textNode_ = eng::Quad::make(0, 0);
    textNode_->setVisible(false);
    addChild(textNode_);
  }
  static_cast<eng::Quad&>(*textNode_).setSize(boxWidth(), boxHeight());
  invalidateParent();
}

}  // namespace ui
