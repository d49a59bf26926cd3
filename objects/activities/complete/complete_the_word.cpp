/*
 * Walks index through the word list, with one card on show at a time. A right check starts a
 * delayed call that moves index on and replaces the card; while nextCall_ is set, further checks
 * are ignored.
 */
#include "objects/activities/complete/complete_the_word.h"

#include <cctype>

#include "objects/activities/frame/draw_shuffle.h"
#include "objects/common/touch_util.h"
#include "ui/utf8.h"

namespace quorvel {

namespace {

std::string lower(std::string s) {
  // The cast is needed: tolower() is undefined for most negative values, and bytes of non-ASCII
  // text are negative where char is signed.
  for (auto& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

}  // namespace

CompleteTheWord::CompleteTheWord(SlideValue x, bool hasSound)
    : ActivityFrame(std::move(x), rows::CompleteTheWord), hasSound_(hasSound) {}

// Works on whole characters, so a multi-byte letter is replaced in one piece. For "banana", pick 3
// is an "a", first found at 1, which gives "b_nana".
std::string CompleteTheWord::blank(const std::string& word, size_t pick) {
  std::u32string w = ui::decodeUtf8(word);
  if (w.empty()) return "_";
  const char32_t c = w[pick < w.size() ? pick : w.size() - 1];
  const size_t at = c == U' ' ? 0 : w.find(c);
  w[at] = U'_';
  return ui::encodeUtf8(w);
}

void CompleteTheWord::showFirstItem() {
  if (check) onTap(*check, [this] { onCheck(); });
  makeCard();
}

void CompleteTheWord::makeCard() {
  if (happy) happy->setVisible(false);
  if (sad) sad->setVisible(false);
  if (card) card->removeFromParent(true);
  const Entry& e = list[index];
  if (hasSound_) {
    if (listenAgain) listenAgain->setVisible(true);
    playSound();
  }
  const size_t n = ui::decodeUtf8(e.word).size();
  card = std::make_shared<CompleteCard>(blank(e.word, n ? drawIndex(drawRandom(), n) : 0), e.image);
  contentContainer()->addChild(card);
  card->setPosition((W - W / 2.8f) / 2, H / 8);
}

void CompleteTheWord::onCheck() {
  // While the next card is on its way the right word still stands: nothing is judged.
  if (isDisposed() || !card || nextPending()) return;
  // Blanks go before the comparison: an untouched "b_nana" is judged as "bnana" and is wrong.
  card->deleteFirstBlank();
  card->deleteFirstBlank();
  const bool right = lower(card->title->text()) == lower(list[index].word);
  feedback(right);
  if (!right) {
    card->showAnswer(list[index].word);
    return;
  }
  if (index + 1 >= list.size()) return;
  nextCall_ = delayedCall(2, [this] {
    nextCall_.reset();
    index++;
    makeCard();
  });
}

}  // namespace quorvel
