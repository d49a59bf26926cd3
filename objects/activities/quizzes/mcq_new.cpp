/*
 * Shows picture options for a word that is written, spoken or both, as the two constructor flags
 * decide. prepareOptions rebuilds the display for each question. A right pick locks optionGroup
 * and remembers the happy sound, and onSoundsStopped uses both to tell whether the lock must be
 * lifted.
 */
#include "objects/activities/quizzes/mcq_new.h"

#include "objects/activities/frame/op_text.h"
#include "ui/utf8.h"

namespace quorvel {

MCQNEW::MCQNEW(SlideValue x, bool hasSound_, bool hasImage_)
    : WordQuiz(std::move(x), rows::MCQNEW), hasSound(hasSound_), hasImage(hasImage_) {}

void MCQNEW::playSound() {
  if (listenAgain) listenAgain->setVisible(true);
  ActivityFrame::playSound();
}

void MCQNEW::prepareOptions() {
  // Hiding comes before playSound, which shows the button again; the other order would leave it
  // hidden on spoken questions.
  if (listenAgain) listenAgain->setVisible(false);
  happySound_.reset();
  if (hasSound && index > 0) playSound();
  wordCard.reset();
  if (hasImage) {
    // The width counts characters, not bytes, so accented letters don't widen the card. Five
    // letters at W = 1000 give 5 * 26 + 30 = 160.
    const float w = float(ui::utf8Length(target().word)) * 0.026f * W + 30;
    wordCard = std::make_shared<OpTextNew>("cardBG2", target().word, w, H / 6);
    wordCard->setName("wordCard");
    wordCard->setPosition((W - w) / 2, H / 8);
    contentContainer()->addChild(wordCard);
  }
  const float G = 2 * H / 3;
  optionGroup = ui::LayoutGroup::flow(G / 3, G / 10);
  optionGroup->setName("options");
  optionGroup->setBoxSize(1.5f * G, G);
  optionGroup->setHorizontalAlign(ui::HAlign::Center);
  optionGroup->setPosition(W / 2 - 1.5f * G / 2.2f, H / 3.3f);
  for (const auto& op : options) {
    auto box = ui::ImageLoader::make();
    // Two boxes fit across the 1.5 G group, but three with their gaps do not, so four pictures
    // form two rows.
    box->setBoxSize(G / 2.2f, G / 2.2f);
    box->setSource(mediaPicturePath(op.image));
    listenOption(box, op.word);
    optionGroup->addChild(box);
  }
  contentContainer()->addChild(optionGroup);
}

void MCQNEW::onRightPick() {
  optionGroup->setTouchable(false);
  // Keeping this channel separately lets onSoundsStopped check whether this very sound finished.
  happySound_ = titleSound;
}

void MCQNEW::onSoundsStopped() {
  // The happy sound was cut: its end will never come to open the next question.
  if (optionGroup && !optionGroup->touchable() && happySound_ && !happySound_->completed()) {
    optionGroup->setTouchable(true);
    happySound_.reset();
  }
}

}  // namespace quorvel
