/*
 * Splits a dialogue line into speaker, text and blank, lays the pieces out in a wrapping row, and
 * marks the typed word. The split is done in the constructor, so line() can be used at once, while
 * the box and labels exist only after the node has reached the stage. Until then, and for a line
 * without a blank, isRight() is false and onRight() and onWrong() change nothing.
 */
#include "objects/activities/dialogue/complete_sentence.h"

#include <cmath>

#include "engine/stage.h"
#include "objects/activities/typed/typed_answer.h"

namespace quorvel {

// "Ann: I ... tea" gives "Ann:", " I " and " tea"; the spaces stay with their parts. The blank is
// looked for after the first colon only, so dots before it remain in the speaker.
DialogueLine DialogueLine::parse(const std::string& text) {
  DialogueLine l;
  std::string rest = text;
  const size_t colon = text.find(':');
  if (colon != std::string::npos) {
    l.speaker = text.substr(0, colon + 1);
    rest = text.substr(colon + 1);
  }
  const size_t blank = rest.find(BLANK);
  l.hasBlank = blank != std::string::npos;
  if (!l.hasBlank) {
    l.before = rest;
    return l;
  }
  l.before = rest.substr(0, blank);
  // The 3 is the length of BLANK and must change with it.
  l.after = rest.substr(blank + 3);
  return l;
}

CompleteSentence::CompleteSentence(const std::string& text, std::string word)
    : word_(std::move(word)), line_(DialogueLine::parse(text)) {
  setName("completeSentence");
}

namespace {
// Labels: one whose text changes flows the row again.
ui::LabelPtr words(const std::string& text, float size, uint32_t colour, const char* name) {
  eng::TextFormat f;
  f.font = "Sans Font";
  f.size = size;
  f.italic = true;
  f.color = colour;
  auto l = ui::Label::make(text, f);
  l->setName(name);
  return l;
}
}  // namespace

void CompleteSentence::onAddedToStage() {
  if (built_) return;
  built_ = true;
  W_ = float(stage()->stageWidth());
  const float H = float(stage()->stageHeight());
  const float big = std::ceil(W_ / 30), small = std::ceil(W_ / 36);

  row = ui::LayoutGroup::flow();
  row->setName("line");
  row->setBoxWidth(W_);
  row->setPadding(0, 0, 0, 20);
  row->setRowAlign(ui::VAlign::Center);
  row->addChild(words(line_.speaker, big, 0xFF0000, "speaker"));
  if (line_.hasBlank) {
    row->addChild(words(line_.before, big, 0x000000, "before"));
    input = answerBox(0.2f * W_, H / 12, W_ / 36);
    row->addChild(input);
    row->addChild(words(line_.after, big, 0x000000, "after"));
    answerLabel = words("", small, 0x36622B, "answerLabel");
    row->addChild(answerLabel);
  } else {
    row->addChild(words(line_.before, small, 0x000000, "text"));
  }
  addChild(row);
  row->validate();
}

bool CompleteSentence::isRight() const { return input && lowerAscii(input->text()) == lowerAscii(word_); }

void CompleteSentence::mark(uint32_t colour) {
  // The box and W_ are set in the same build, so a box that exists also means a usable text size
  // below.
  if (!input) return;
  eng::TextFormat f = input->textStyle();
  f.color = colour;
  f.size = W_ / 30;
  input->setTextStyle(f);
  input->setReadOnly(true);
}

void CompleteSentence::onRight() { mark(0x00FF00); }

void CompleteSentence::onWrong() {
  mark(0xFF0000);
  if (!answerLabel) return;
  // The label was added empty as the row's last child; the two spaces keep the word apart from
  // what precedes it.
  answerLabel->setText("  " + word_);
}

}  // namespace quorvel
