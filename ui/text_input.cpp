/*
 * Keeps editable text as code points for caret arithmetic, with a UTF-8 copy for display and
 * callers. Typing and editing keys build a changed copy of the code points and hand it to apply(),
 * as setText() does, which updates both forms and reports a change. Layout then passes the text to
 * the label and places the caret by measuring the text before it. The labels and the caret exist
 * only once the input has joined the stage, so code that may run earlier checks for them.
 */
#include "ui/text_input.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/clock.h"
#include "engine/touch.h"
#include "ui/focus.h"
#include "ui/skin.h"
#include "ui/utf8.h"

namespace ui {

namespace {

std::string lower(std::string s) {
  for (auto& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// Taps that travel further than this are drags (a scroll), not a request for focus.
constexpr float kTapSlop = 12;

}  // namespace

EditableText::EditableText(bool multiline)
    : multiline_(multiline),
      textStyle_(theme().inputText),
      promptStyle_(theme().promptText),
      background_(theme().inputBackground),
      padding_(theme().inputPadding),
      caretColor_(theme().caretColor) {
  if (multiline_) {
    textStyle_.wordWrap = promptStyle_.wordWrap = true;
    textStyle_.vAlign = promptStyle_.vAlign = VAlign::Top;
  }
  on(eng::kTouch, [this](eng::Event& e) { onTouch(e); });
}

EditableText::~EditableText() = default;

// hasFocus() compares the focused input with this one by pointer, so a disposed input must not
// stay the focused one.
void EditableText::onDispose() { Focus::release(this); }

void EditableText::onAddedToStage() {
  Control::onAddedToStage();
  // Runs on the first joining only; later ones reuse the nodes and do not add another blink
  // handler, which would double the blink rate.
  if (!label_) {
    label_ = Label::make(text_, textStyle_);
    label_->setTouchable(false);
    promptLabel_ = Label::make(prompt_, promptStyle_);
    promptLabel_->setTouchable(false);
    caretNode_ = eng::Quad::make(2, textStyle_.size * 1.15f, caretColor_);
    caretNode_->setTouchable(false);
    caretNode_->setVisible(false);
    addChild(label_);
    addChild(promptLabel_);
    addChild(caretNode_);
    onEnterFrame([this](double dt) {
      if (!hasFocus() || !editable_) return;
      blink_ += dt;
      // The caret changes between shown and hidden every half second while the input is focused
      // and editable.
      if (blink_ >= 0.5) {
        blink_ = 0;
        caretNode_->setVisible(!caretNode_->visible());
      }
    });
  }
  invalidate();
  // Built at once, so the input takes touches before the next frame.
  validate();
}

void EditableText::onRemovedFromStage() { Focus::release(this); }

void EditableText::setText(const std::string& t) {
  if (t == text_) return;
  std::u32string chars = decodeUtf8(t);
  if (!multiline_) chars.erase(std::remove(chars.begin(), chars.end(), U'\n'), chars.end());
  // Keep the caret at the same distance from the end: an owner that rewrites the text on
  // "change" (dropping a placeholder before the caret) leaves the caret where the user typed.
  const size_t fromEnd = chars_.size() - std::min(caret_, chars_.size());
  // With the caret after 2 of 4 characters, 2 lie behind it; a new text of 3 characters puts it
  // after the first. Without focus, or when the new text is shorter than that distance, it goes to
  // the end.
  const size_t c = hasFocus() && fromEnd <= chars.size() ? chars.size() - fromEnd : chars.size();
  apply(std::move(chars), c);
}

// The one place where the text changes, which keeps chars_ and text_ in step and the caret within
// the text. "change" comes last, because a handler may call setText() and must find the new state
// complete. Text that ends up equal is not reported, such as "ab\n" set into a one-line input
// holding "ab".
void EditableText::apply(std::u32string t, size_t caret) {
  chars_ = std::move(t);
  caret_ = std::min(caret, chars_.size());
  std::string utf8 = encodeUtf8(chars_);
  const bool changed = utf8 != text_;
  text_ = std::move(utf8);
  invalidate();
  if (changed) dispatch("change");
}

void EditableText::setPrompt(const std::string& p) {
  prompt_ = p;
  invalidate();
}

// Applies to what is typed from now on; text already present is not filtered again.
void EditableText::setRestrict(const std::string& pattern) { filter_ = CharFilter(pattern); }

void EditableText::setEditable(bool e) {
  editable_ = e;
  invalidate();
}

void EditableText::setSelectable(bool s) {
  selectable_ = s;
  // An input that can no longer be selected must not go on receiving typing.
  if (!s && hasFocus()) Focus::clear();
}

void EditableText::setReadOnly(bool r) {
  setEditable(!r);
  setSelectable(!r);
}

void EditableText::setTextStyle(const eng::TextFormat& s) {
  textStyle_ = s;
  invalidate();
}

void EditableText::setPromptStyle(const eng::TextFormat& s) {
  promptStyle_ = s;
  invalidate();
}

void EditableText::setBackground(const Skin& s) {
  background_ = s;
  if (backdrop_) backdrop_->removeFromParent(true);
  backdrop_.reset();
  invalidate();
}

void EditableText::setCaretColor(uint32_t rgb) {
  caretColor_ = rgb;
  if (caretNode_) caretNode_->setColor(rgb);
}

void EditableText::setPadding(float p) {
  padding_ = p;
  invalidate();
}

void EditableText::focus() { Focus::set(this); }

void EditableText::blur() {
  if (hasFocus()) Focus::clear();
}

bool EditableText::hasFocus() const { return Focus::current() == this; }

void EditableText::focusChanged(bool has) {
  blink_ = 0;
  if (caretNode_) caretNode_->setVisible(has && editable_);
  // Gaining focus puts the caret at the end; a tap then moves it to the tapped place.
  if (has) caret_ = chars_.size();
  invalidate();
  dispatch(has ? "focusIn" : "focusOut");
}

void EditableText::setCaret(size_t pos) {
  caret_ = std::min(pos, chars_.size());
  invalidate();
}

bool EditableText::accepts(char32_t c) const {
  if (!editable_) return false;
  // Line breaks are decided before the filter, so a restrict pattern cannot keep them out of a
  // text area.
  if (c == U'\n' || c == U'\r') return multiline_;
  if (c < 0x20 && c != U'\t') return false;
  return filter_.allows(c);
}

// Works through the input one character at a time: line breaks are unified, refused characters are
// skipped, and the rest goes in at the caret in one piece. One call therefore gives at most one
// "change", even for a long paste.
void EditableText::typeText(const std::string& utf8) {
  if (!editable_) return;
  if (intercept_.type && intercept_.type(utf8)) return;
  std::u32string in = decodeUtf8(utf8);
  std::u32string accepted;
  for (size_t i = 0; i < in.size(); i++) {
    char32_t c = in[i];
    if (c == U'\r') {
      // "\r\n" and a lone "\r" are one line break.
      if (i + 1 < in.size() && in[i + 1] == U'\n') continue;
      c = U'\n';
    }
    if (!accepts(c)) continue;
    // Counts the present text as well: with a maximum of 5 and 3 characters there, typing 4
    // accepts the first 2. A text set longer than the maximum stays, but takes no more.
    if (maxChars_ && chars_.size() + accepted.size() >= maxChars_) break;
    accepted.push_back(c);
  }
  if (accepted.empty()) return;
  std::u32string t = chars_;
  const size_t at = std::min(caret_, t.size());
  t.insert(at, accepted);
  blink_ = 0;
  apply(std::move(t), at + accepted.size());
}

void EditableText::key(const std::string& rawName) {
  // The handler sees the name as it came; only the comparisons below ignore case.
  if (intercept_.key && intercept_.key(rawName)) return;
  const std::string name = lower(rawName);
  const size_t n = chars_.size();
  size_t c = std::min(caret_, n);
  if (name == "left") {
    setCaret(c ? c - 1 : 0);
  } else if (name == "right") {
    // May go one past the end; setCaret() brings it back.
    setCaret(c + 1);
  } else if (name == "home") {
    if (!multiline_) setCaret(0);
    else {
      while (c > 0 && chars_[c - 1] != U'\n') c--;
      setCaret(c);
    }
  } else if (name == "end") {
    if (!multiline_) setCaret(n);
    else {
      while (c < n && chars_[c] != U'\n') c++;
      setCaret(c);
    }
  } else if (name == "up" || name == "down") {
    if (!multiline_) {
      // With a single line, up and down act as home and end.
      setCaret(name == "up" ? 0 : n);
      return;
    }
    // Up and down keep the column, counted from the last line break before the caret.
    size_t lineStart = c;
    while (lineStart > 0 && chars_[lineStart - 1] != U'\n') lineStart--;
    const size_t col = c - lineStart;
    if (name == "up") {
      if (lineStart == 0) return setCaret(0);
      size_t prevStart = lineStart - 1;
      while (prevStart > 0 && chars_[prevStart - 1] != U'\n') prevStart--;
      // The target stops at the previous line's break if that line is shorter. In "ab\ncdef" with
      // the caret at 7 the column is 4, so min(0 + 4, 2) puts it after "ab".
      setCaret(std::min(prevStart + col, lineStart - 1));
    } else {
      size_t lineEnd = c;
      while (lineEnd < n && chars_[lineEnd] != U'\n') lineEnd++;
      if (lineEnd == n) return setCaret(n);
      size_t nextEnd = lineEnd + 1;
      while (nextEnd < n && chars_[nextEnd] != U'\n') nextEnd++;
      // The same going down: in "abcd\nef" with the caret at 4, min(4 + 1 + 4, 7) gives 7, the end
      // of "ef".
      setCaret(std::min(lineEnd + 1 + col, nextEnd));
    }
  } else if (name == "backspace") {
    if (!editable_ || c == 0) return;
    std::u32string t = chars_;
    t.erase(c - 1, 1);
    apply(std::move(t), c - 1);
  } else if (name == "delete") {
    if (!editable_ || c >= n) return;
    std::u32string t = chars_;
    t.erase(c, 1);
    apply(std::move(t), c);
  } else if (name == "return" || name == "enter" || name == "keypad enter") {
    if (multiline_) typeText("\n");
    else dispatch("enter");
  } else if (name == "escape") {
    blur();
  } else if (name == "tab") {
    // Focus stays: there is no focus order in this kit.
  }
}

// Left edge of the text in a one-line box, for both the caret and taps. With a width of 200, a
// padding of 10, a text 100 wide and an align factor of 0.5 it is 10 + (180 - 100) * 0.5 = 50.
// Text wider than the room starts at the padding.
float EditableText::textOffsetX() {
  if (!label_) return padding_;
  const float room = std::max(0.f, (boxWidth() > 0 ? boxWidth() : 0) - 2 * padding_);
  return padding_ + std::max(0.f, room - label_->textWidth()) * alignFactor(textStyle_.hAlign);
}

size_t EditableText::caretFromPoint(eng::Vec2 local) {
  // In a text area a tap puts the caret at the end, wherever it lands.
  if (!label_ || multiline_) return chars_.size();
  // Nearest character boundary to the tap; ties go to the later one.
  const float x = local.x - textOffsetX();
  size_t best = chars_.size();
  float bestDist = std::fabs(label_->measure(text_) - x);
  // Measures each whole prefix instead of adding up character widths, so the boundaries match
  // those that placeCaret() uses.
  for (size_t i = chars_.size(); i-- > 0;) {
    const float d = std::fabs(label_->measure(encodeUtf8(chars_.substr(0, i))) - x);
    if (d < bestDist) {
      best = i;
      bestDist = d;
    }
  }
  return best;
}

void EditableText::onTouch(eng::Event& e) {
  auto* te = dynamic_cast<eng::TouchEvent*>(&e);
  if (!te || !selectable_) return;
  if (const eng::Touch* t = te->getTouch(this, eng::TouchPhase::Began)) {
    touchId_ = t->id;
    touchStart_ = {t->globalX, t->globalY};
    return;
  }
  const eng::Touch* t = te->getTouch(this, eng::TouchPhase::Ended);
  // Only the finger that began the tap can finish it.
  if (!t || t->id != touchId_) return;
  touchId_ = -1;
  // Measured in global coordinates: when a scrolling parent carries the input along with the
  // finger, the local position would hardly change and the drag would look like a tap.
  if (std::hypot(t->globalX - touchStart_.x, t->globalY - touchStart_.y) > kTapSlop) return;
  eng::Vec2 local = t->location(this);
  eng::Rect box{0, 0, boxWidth(), boxHeight()};
  if (boxWidth() > 0 && boxHeight() > 0 && !box.contains(local)) return;
  focus();
  // Must follow focus(), since gaining the focus moves the caret to the end. The check covers the
  // case that the focus did not stay here.
  if (hasFocus()) setCaret(caretFromPoint(local));
}

void EditableText::placeCaret() {
  if (!caretNode_) return;
  const float lineH = textStyle_.size * 1.15f;
  caretNode_->setSize(std::max(1.f, textStyle_.size / 12), lineH);
  if (!multiline_) {
    const std::string before = encodeUtf8(chars_.substr(0, std::min(caret_, chars_.size())));
    const float x = chars_.empty() ? padding_ + std::max(0.f, boxWidth() - 2 * padding_) * alignFactor(textStyle_.hAlign)
                                   : textOffsetX() + label_->measure(before);
    const float y = boxHeight() > 0 ? (boxHeight() - lineH) / 2 : 0;
    caretNode_->setPosition(x, y);
  } else {
    // Finds the caret's line by counting the breaks before it: in "ab\ncd" with the caret at 4 the
    // line is 1, starting at 3, and the "c" before the caret gives the x offset.
    size_t line = 0, lineStart = 0;
    for (size_t i = 0; i < std::min(caret_, chars_.size()); i++)
      if (chars_[i] == U'\n') {
        line++;
        lineStart = i + 1;
      }
    const std::string before = encodeUtf8(chars_.substr(lineStart, caret_ - lineStart));
    caretNode_->setPosition(padding_ + label_->measure(before), padding_ + line * lineH);
  }
}

void EditableText::layoutContent() {
  const float w = boxWidth() > 0 ? boxWidth() : 200;
  // Without a set height a box fits one line: a size of 20 with a padding of 5 gives 32 + 10 = 42.
  const float h = boxHeight() > 0 ? boxHeight() : textStyle_.size * 1.6f + 2 * padding_;

  if (!backdrop_) {
    // Without a skin an invisible fill still makes the whole box take touches.
    backdrop_ = makeSkin(background_.none ? Skin::solid(0, 0) : background_, w, h, true);
    addChildAt(backdrop_, 0);
  }
  resizeSkin(*backdrop_, w, h);
  if (!label_) return;  // built when the input joins the stage

  const float innerW = std::max(0.f, w - 2 * padding_);
  const float innerH = multiline_ ? std::max(0.f, h - 2 * padding_) : h;
  label_->setStyle(textStyle_);
  label_->setText(text_);
  label_->setBoxSize(innerW, innerH);
  label_->setPosition(padding_, multiline_ ? padding_ : 0);
  promptLabel_->setStyle(promptStyle_);
  promptLabel_->setText(prompt_);
  promptLabel_->setBoxSize(innerW, innerH);
  promptLabel_->setPosition(padding_, multiline_ ? padding_ : 0);
  label_->setVisible(!text_.empty());
  promptLabel_->setVisible(text_.empty() && !prompt_.empty());
  // Comes after the label has its new style, text and box, because the caret position is measured
  // with the label.
  placeCaret();
  // Layout only ever hides the caret; showing it is left to focusChanged() and the blinking, so a
  // layout does not disturb the rhythm.
  if (!hasFocus() || !editable_) caretNode_->setVisible(false);
  setClipRect(eng::Rect{0, 0, w, h});
}

}  // namespace ui
