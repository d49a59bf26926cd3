/*
 * Steps through the pictured words by replacing one tile per word. prepareMissing is the common
 * path for the first and later words: it drops the old tile, builds the new one from the entry at
 * index and adjusts sound and listen-again. Judging is left to the tile, while this class words
 * the labels. A derived activity changes the tile, the labels and the judging through virtual
 * methods and keeps the flow.
 */
#include "objects/activities/typed/missing.h"

#include "objects/activities/frame/captions.h"
#include "ui/utf8.h"

namespace quorvel {

Missing::Missing(SlideValue x) : Missing(std::move(x), rows::Missing) {}
// Lets a derived activity run the same flow with its own row of settings.
Missing::Missing(SlideValue x, const FrameRow& row) : TypedAnswer(std::move(x), row) {}

void Missing::readItems() {
  for (auto img : xml().children("img"))
    words.push_back({textOf(img), attrOf(img, "sound"), attrOf(img, "word"), attrOf(img, "missing")});
}

void Missing::showFirstItem() {
  addLabels();
  prepareMissing();
}

void Missing::nextItem() {
  index++;
  prepareMissing();
}

void Missing::prepareMissing() {
  // The frame has hidden both faces.
  if (tile) tile->removeFromParent(true);
  // The tile must join the stage before it is placed: it builds its children only then, and its
  // width is needed for centring.
  tile = makeTile(current());
  contentContainer()->addChild(tile);  // builds itself now
  // The word row under the title row (gap H/200), centred.
  tile->setPosition((W - tile->width()) / 2, H / 6 + H / 200);
  if (index > 0) playSound();
  if (listenAgain) listenAgain->setVisible(!current().sound.empty());
}

std::shared_ptr<eng::Node> Missing::makeTile(const MissingItem& item) { return std::make_shared<MissingWord>(item); }

void Missing::addLabels() { labelsAtLeft(W / 20, W / 24, 0.85f * H); }

// Stacks the labels upwards from bottom. With bottom 680, rightSize 50 and tryAgainSize 60, the
// answer is 150 high and starts at 530, and "TRY AGAIN" is 90 high and starts at 440.
void Missing::labelsAtLeft(float tryAgainSize, float rightSize, float bottom) {
  const float w = 0.3f * W;
  rightTitle = feedbackLabel("rightTitle", "JF Font", rightSize, 0x282828, w, 3 * rightSize);
  rightTitle->setPosition(0, bottom - rightTitle->boxHeight());
  tryAgainTitle = feedbackLabel("tryAgainTitle", "JF Font", tryAgainSize, 0xFF0000, w, 1.5f * tryAgainSize);
  tryAgainTitle->setText(TRY_AGAIN);
  tryAgainTitle->setPosition(0, rightTitle->y() - tryAgainTitle->boxHeight());
  addChild(tryAgainTitle);
  addChild(rightTitle);
}

// The cast is unchecked, so an override of makeTile that returns another type must come with
// overrides of judge and onWrong, as in Missing2.
bool Missing::judge() { return std::static_pointer_cast<MissingWord>(tile)->validateLetters(); }

std::string Missing::missedLetters(const std::string& word) {
  // Decoding first keeps a multi-byte letter whole. "ab" is listed as "a, b", and a single letter
  // gets the singular heading.
  const std::u32string letters = ui::decodeUtf8(word);
  if (letters.size() == 1) return "Missed Letter: \n" + word;
  std::string out = "Missed Letters: \n";
  for (size_t i = 0; i < letters.size(); i++) {
    if (i) out += ", ";
    out += ui::encodeUtf8(letters.substr(i, 1));
  }
  return out;
}

void Missing::onWrong() {
  showRightAnswer(missedLetters(current().word));
  std::static_pointer_cast<MissingWord>(tile)->clear();
}

}  // namespace quorvel
