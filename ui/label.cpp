/*
 * Keeps the text and its style and pushes them into one engine text node. Most setters store their
 * value and call changed(), which lays out at once; the layout picks the automatic sizing from the
 * box, then reports a new measured size to the parent.
 */
#include "ui/label.h"

#include "engine/fonts.h"
#include "engine/text_layout.h"

namespace ui {

Label::Label(std::string text) : Label(std::move(text), theme().text) {}

Label::Label(std::string text, const eng::TextFormat& style) : text_(std::move(text)), style_(style) {
  node_ = eng::Text::make(0, 0, text_, style_);
  addChild(node_);
  // Gives the node its format right away. The control stays marked invalid, so the first
  // validation lays out again.
  layoutContent();
}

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

void Label::setStyle(const eng::TextFormat& s) {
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
  // Colour does not affect the measured size, so it goes straight to the node without a layout.
  // The stored style needs it too, because every layout applies the whole format again.
  node_->setColor(rgb);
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
  style_.hAlign = a;
  changed();
}
void Label::setVerticalAlign(VAlign a) {
  style_.vAlign = a;
  changed();
}
void Label::setWrap(bool w) {
  style_.wordWrap = w;
  changed();
}

float Label::textWidth() {
  validate();
  return node_->textWidth();
}

float Label::textHeight() {
  validate();
  return node_->textHeight();
}

float Label::measure(const std::string& s) const {
  if (s.empty()) return 0;
  // Measured in a layout of its own, so the label's node and size stay as they are.
  eng::TextStyle st{style_.font, style_.size, style_.bold, style_.italic};
  eng::TextFlow flow;
  flow.tabStop = style_.tabStop;
  return eng::layoutText(eng::FontRegistry::shared(), s, st, flow).width();
}

void Label::layoutContent() {
  eng::TextFormat f = style_;
  // A box of 200 by 0 keeps the width at 200 and lets the height follow the text.
  const bool followW = boxWidth() <= 0, followH = boxHeight() <= 0;
  f.autoSize = followW && followH ? eng::TextAutoSize::Both
               : followW          ? eng::TextAutoSize::Width
               : followH          ? eng::TextAutoSize::Height
                                  : eng::TextAutoSize::None;
  node_->setFormat(f);
  node_->setBoxSize(followW ? 0 : boxWidth(), followH ? 0 : boxHeight());
  node_->setText(text_);
  eng::Rect r = node_->localRect();
  // Text of the same size as before costs the parent no layout.
  if (r.w != lastW_ || r.h != lastH_) {
    lastW_ = r.w;
    lastH_ = r.h;
    invalidateParent();
  }
}

}  // namespace ui
