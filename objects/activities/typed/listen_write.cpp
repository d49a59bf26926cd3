/*
 * Runs the dictation on top of TypedAnswer. The box, picture and labels are built once with the
 * first word; after that only their contents change, as index moves through the list and
 * prepareOptions loads the entry it points at. The check button follows the box's change event, so
 * emptying the box between words also puts the button away.
 */
#include "objects/activities/typed/listen_write.h"

#include "objects/activities/frame/captions.h"

namespace quorvel {

ListenWrite::ListenWrite(SlideValue x) : TypedAnswer(std::move(x), rows::ListenWrite) {}

void ListenWrite::onStageReady() {
  TypedAnswer::onStageReady();
  if (hasItems()) return;
  // Nothing to dictate: the title only.
  if (scoreFrame) scoreFrame->setVisible(false);
  if (scoreTitle) scoreTitle->setVisible(false);
}

void ListenWrite::showFirstItem() {
  const float inputW = W / 3, inputH = H / 10, inputY = 0.28f * H;
  answer = answerBox(inputW, inputH, H / 12);
  answer->setPosition((W - inputW) / 2, inputY);
  // The box keeps this handler and the slide keeps the box, so a strong pointer here would form a
  // cycle that frees neither.
  std::weak_ptr<eng::Node> weak = weak_from_this();
  answer->on("change", [weak](eng::Event&) {
    auto self = std::static_pointer_cast<ListenWrite>(weak.lock());
    if (self && !self->isDisposed()) self->onChangeText();
  });
  contentContainer()->addChild(answer);

  picture = ui::ImageLoader::make();
  picture->setName("picture");
  picture->setBoxSize(0.8f * W, 0.4f * H);
  // The picture starts at 0.28 H + 0.2 H = 0.48 H and ends at 0.88 H.
  picture->setPosition(0.1f * W, inputY + 2 * inputH);
  contentContainer()->addChild(picture);

  // At the bottom left.
  tryAgainTitle = feedbackLabel("tryAgainTitle", "Sans Font", W / 22, 0xFF0000, 0.3f * W, 2 * inputH);
  tryAgainTitle->setText(TRY_AGAIN);
  tryAgainTitle->setPosition(0, H - (4 * inputH + 20));
  rightTitle = feedbackLabel("rightTitle", "Sans Font", W / 28, 0x282828, inputW, 3 * inputH);
  rightTitle->setPosition(0, H - 10 - 3 * inputH);
  addChild(tryAgainTitle);
  addChild(rightTitle);

  prepareOptions();
}

void ListenWrite::prepareOptions() {
  // The frame has hidden both faces.
  if (listenAgain) listenAgain->setVisible(true);
  picture->setSource(mediaPicturePath(current().image));
  if (index > 0) playSound();
}

void ListenWrite::nextItem() {
  answer->setText("");  // hides the check button
  hideLabels();
  // Call this only while hasNextItem() holds, since current() indexes the list without a bounds
  // check.
  index++;
  prepareOptions();
}

void ListenWrite::onChangeText() {
  if (check) check->setVisible(!answer->text().empty());
}

// Typing "cAT" matches "Cat", but "cat " with a trailing blank does not, as nothing is trimmed.
bool ListenWrite::judge() { return lowerAscii(answer->text()) == lowerAscii(current().word); }

void ListenWrite::onWrong() { showRightAnswer("Right Answer : \n" + current().word); }

}  // namespace quorvel
