/*
 * Shows the faulty sentence and compares what the child types with the right one. The layout runs
 * downwards: an optional picture sets where the sentence starts, and the measured sentence sets
 * the width and place of the answer box. Each tap on the check button goes through onCheck, which
 * leaves the typed text alone and only switches the correction on or off, so checks can be
 * repeated.
 */
#include "objects/activities/typed/punctuation.h"

#include <cmath>

#include "objects/activities/frame/captions.h"
#include "objects/activities/frame/text_line.h"
#include "objects/activities/typed/typed_answer.h"
#include "objects/common/touch_util.h"

namespace quorvel {

Punctuation::Punctuation(SlideValue x) : ActivityFrame(std::move(x), rows::Punctuation) {}

void Punctuation::readItems() {
  wrong = childText(xml(), "wrong");
  right = childText(xml(), "right");
  image = childText(xml(), "image");
}

void Punctuation::showFirstItem() {
  // Without a picture the sentence starts at 0.3 H. A picture fills 0.15 H to 0.45 H, so the
  // sentence moves to 10 below its end.
  float top = 0.3f * H;
  if (!image.empty()) {
    picture = ui::ImageLoader::make();
    picture->setName("picture");
    picture->setBoxSize(W / 2, 0.3f * H);
    picture->setPosition(W / 4, 0.15f * H);
    picture->setSource(mediaPicturePath(image));
    contentContainer()->addChild(picture);
    top = 0.45f * H + 10;
  }

  // The sentence is made before the answer box because its measured width and height size and
  // place that box.
  sentence = textLine(wrong, std::ceil(W / 24), 0x000000);
  sentence->setName("sentence");
  sentence->setPosition((W - sentence->width()) / 2, top);
  contentContainer()->addChild(sentence);

  // The typed letters are white: they sit on the dark box of every typed answer, where they show.
  answer = answerBox(sentence->width(), 0.1f * H, W / 30);
  answer->setPosition((W - sentence->width()) / 2, top + 1.5f * sentence->height());
  contentContainer()->addChild(answer);

  eng::TextFormat c;
  c.font = "JF Font";
  c.size = W / 24;
  c.color = 0x282828;
  c.wordWrap = true;
  correctAnswer = eng::Text::make(0.8f * W, 0.2f * H, "", c);
  correctAnswer->setName("correctAnswer");
  correctAnswer->setPosition(0.1f * W, 0.8f * H);
  correctAnswer->setVisible(false);
  // The label is there to be read only and must not take touches.
  correctAnswer->setTouchable(false);
  addChild(correctAnswer);

  onTap(*check, [this] { onCheck(); });
}

void Punctuation::onCheck() {
  // Exactly as written: nothing lower-cased, nothing trimmed.
  const bool ok = answer->text() == right;
  // Removes the correction left by an earlier wrong check.
  if (ok) correctAnswer->setVisible(false);
  feedback(ok, false);
  // The slide may be disposed by the time feedback returns, so this is tested before the label is
  // touched again.
  if (ok || isDisposed()) return;
  correctAnswer->setText(CORRECT_ANSWER + right);
  correctAnswer->setVisible(true);
}

}  // namespace quorvel
