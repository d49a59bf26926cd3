#include "objects/activities/dialogue/listen_complete.h"

#include "objects/common/touch_util.h"

namespace quorvel {

ListenComplete::ListenComplete(SlideValue x) : ActivityFrame(std::move(x), rows::ListenComplete) {}

void ListenComplete::readItems() {
  for (auto s : xml().children("sentence"))
    sentences.push_back(std::make_shared<CompleteSentence>(textOf(s), attrOf(s, "word")));
  passage = childText(xml(), "sound");
}

void ListenComplete::showFirstItem() {
  dialogue = ui::LayoutGroup::vertical(0.02f * H);
  dialogue->setName("dialogue");
  dialogue->setBoxSize(W, 0.65f * H);
  dialogue->setPosition(0, 0.35f * H);
  contentContainer()->addChild(dialogue);
  for (auto& s : sentences) dialogue->addChild(s);
  dialogue->validate();

  onTap(*check, [this] { onCheck(); });
  readPicture = addReadPicture(0.5f);
}

void ListenComplete::onCheck() {
  if (checked) return;
  checked = true;
  rightBlanks = 0;
  blanks = 0;
  for (auto& s : sentences) {
    if (!s->line().hasBlank) continue;
    blanks++;
    if (s->isRight()) {
      rightBlanks++;
      s->onRight();
    } else {
      s->onWrong();
    }
  }
  scoreTitle->setText(std::to_string(rightBlanks) + "/" + std::to_string(blanks));
  // A page without boxes has nothing right: "0/0" and the sad sound.
  feedback(blanks > 0 && 2 * rightBlanks >= blanks);
}

void ListenComplete::onFeedBackComplete() {
  // Only a page with every box right goes on; a lower score ends with its happy sound.
  if (blanks > 0 && rightBlanks == blanks) ActivityFrame::onFeedBackComplete();
}

}  // namespace quorvel
