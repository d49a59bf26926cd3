/*
 * Passes typed text and keys along a row of inputs by intercepting them at each input. An
 * intercept answers true when the chain has dealt with the text or key. The chain then calls the
 * same inputs itself, so a busy flag makes the nested intercepts step aside.
 */
#include "ui/focus_chain.h"

#include <cctype>

#include "ui/utf8.h"

namespace ui {

namespace {

// Counts code points, not bytes: "é" is one although UTF-8 stores it in two.
size_t length(const EditableText& t) { return decodeUtf8(t.text()).size(); }
// A maximum of 0 means no limit, so such an input is never full.
bool full(const EditableText& t) { return t.maxChars() && length(t) >= t.maxChars(); }

// Marks the chain busy while it applies typing or a key to its inputs itself.
struct Busy {
  explicit Busy(bool& b) : flag(b) { flag = true; }
  ~Busy() { flag = false; }
  bool& flag;
};

}  // namespace

void FocusChain::add(const std::shared_ptr<EditableText>& input) {
  inputs_.push_back(input);
  std::weak_ptr<FocusChain> weak = weak_from_this();
  EditableText* raw = input.get();
  input->setIntercept({[weak, raw](const std::string& t) {
                         auto self = weak.lock();
                         return self && self->type(raw, t);
                       },
                       [weak, raw](const std::string& k) {
                         auto self = weak.lock();
                         return self && self->key(raw, k);
                       }});
}

EditableText* FocusChain::at(size_t i) const {
  auto p = inputs_[i].lock();
  return p && !p->isDisposed() ? p.get() : nullptr;
}

EditableText* FocusChain::neighbour(EditableText* in, int step) const {
  for (size_t i = 0; i < inputs_.size(); i++) {
    if (inputs_[i].lock().get() != in) continue;
    // Signed, so that stepping back from index 0 gives -1 instead of wrapping round.
    const long j = long(i) + step;
    if (j < 0 || j >= long(inputs_.size())) return nullptr;
    return at(size_t(j));
  }
  return nullptr;
}

// With two empty inputs of one character each, "ab" puts a in the first, moves the focus, and puts
// b in the second.
bool FocusChain::type(EditableText* in, const std::string& utf8) {
  if (busy_) return false;
  Busy busy(busy_);
  EditableText* cur = in;
  for (char32_t c : decodeUtf8(utf8)) {
    // Refused characters are skipped before the full check; otherwise they would empty a full
    // input.
    if (!cur->accepts(c)) continue;
    if (full(*cur)) cur->setText("");
    cur->typeText(encodeUtf8(std::u32string(1, c)));
    if (!full(*cur)) continue;
    EditableText* next = neighbour(cur, +1);
    if (!next || !next->isEditable()) continue;
    next->focus();
    // Typing follows the focus only if the next input really took it.
    if (next->hasFocus()) cur = next;
  }
  return true;
}

bool FocusChain::key(EditableText* in, const std::string& rawName) {
  if (busy_) return false;
  Busy busy(busy_);
  std::string name = rawName;
  for (auto& ch : name) ch = char(std::tolower(static_cast<unsigned char>(ch)));
  const bool atStart = in->caret() == 0, atEnd = in->caret() >= length(*in);
  EditableText* to = nullptr;
  if (name == "backspace" || name == "left") {
    if (atStart) to = neighbour(in, -1);
  } else if (name == "right") {
    if (atEnd) to = neighbour(in, +1);
  } else if (name == "tab") {
    to = neighbour(in, +1);
    // With a single input this finds the input itself, and the key is left unhandled.
    if (!to && !inputs_.empty()) to = at(0);
  }
  if (!to || to == in) return false;
  to->focus();
  if (!to->hasFocus()) return false;
  if (name == "backspace") to->key("Backspace");  // the focus comes with the caret at the end
  if (name == "right") to->setCaret(0);
  return true;
}

}  // namespace ui
