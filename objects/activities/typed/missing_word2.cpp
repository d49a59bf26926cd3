/*
 * Lays out a picture with a sentence under it, on one line or two, and compares the text typed in
 * the gap with the word. Everything is built when the tile joins the stage, since the sizes derive
 * from the stage's. The sentence is cut at the line mark first, and makeGapRow then cuts the line
 * with the gap around its box. The lines are built from top to bottom, because the lower one is
 * placed by the height of the upper.
 */
#include "objects/activities/typed/missing_word2.h"

#include <cmath>

#include "engine/stage.h"
#include "objects/activities/frame/activity_frame.h"
#include "objects/activities/frame/text_line.h"
#include "objects/activities/typed/typed_answer.h"
#include "ui/utf8.h"

namespace quorvel {

MissingWord2::MissingWord2(MissingItem item) : item_(std::move(item)) { setName("missingWord2"); }

// Five characters on a stage 1000 wide give 0.03 * 1000 * 5 + 30 = 180. From a width of 1920 on,
// the smaller factor applies.
float MissingWord2::inputWidth(float W, size_t n) { return (W < 1920 ? 0.03f : 0.026f) * W * float(n) + 30; }

std::shared_ptr<eng::Text> MissingWord2::line(const std::string& text, float W) const {
  return textLine(text, std::ceil(W / 28), 0x000000);
}

void MissingWord2::makeGapRow(const std::string& text, float W, float y, float side) {
  const size_t gap = text.find(GAP);
  const std::string before = text.substr(0, gap);
  // The 5 is the length of GAP and must change with it. "I ..... tea" gives "I " and " tea";
  // without a gap the whole text goes before the box and nothing after it.
  const std::string after = gap == std::string::npos ? "" : text.substr(gap + 5);

  gapRow = ui::LayoutGroup::horizontal();
  gapRow->setName("gapRow");
  gapRow->setBoxSize(W, 0.4f * side);
  gapRow->setHorizontalAlign(ui::HAlign::Center);
  gapRow->setVerticalAlign(ui::VAlign::Center);
  gapRow->setPadding(0, 10, 0, 20);
  gapRow->addChild(line(before, W));

  input = answerBox(inputWidth(W, ui::utf8Length(item_.word)), W * 0.05f, W / 32);
  gapRow->addChild(input);

  gapRow->addChild(line(after, W));
  gapRow->setPosition(0, y);
  addChild(gapRow);
  // onAddedToStage may read the row's height straight after this call, so the layout cannot wait.
  gapRow->validate();
}

void MissingWord2::onAddedToStage() {
  if (built_) return;
  built_ = true;
  const float W = float(stage()->stageWidth()), H = float(stage()->stageHeight());
  const float side = 0.45f * H;

  picture = ui::ImageLoader::make();
  picture->setName("picture");
  picture->setBoxSize(W, side);
  picture->setSource(mediaPicturePath(item_.picture));
  addChild(picture);

  const std::string& m = item_.missing;
  const size_t cut = m.find("nnn");
  if (cut == std::string::npos) {
    makeGapRow(m, W, 1.1f * side, side);
    return;
  }
  // "I ..... teannnevery day" becomes "I ..... tea" and "every day". Only the first "nnn" splits;
  // a later one stays in the text.
  const std::string a = m.substr(0, cut), b = m.substr(cut + 3);
  if (a.find(GAP) != std::string::npos) {
    makeGapRow(a, W, 1.1f * side, side);
    plainLine = line(b, W);
    plainLine->setPosition((W - plainLine->width()) / 2, gapRow->y() + 1.1f * gapRow->height());
  } else {
    // This branch also takes a sentence with no gap in either line; the box then follows the
    // second line.
    plainLine = line(a, W);
    plainLine->setPosition((W - plainLine->width()) / 2, 1.1f * side);
    makeGapRow(b, W, plainLine->y() + plainLine->height(), side);
  }
  plainLine->setName("plainLine");
  addChild(plainLine);
}

// Before the tile is built there is no input, and the answer counts as wrong.
bool MissingWord2::validateAnswer() const { return input && lowerAscii(input->text()) == lowerAscii(item_.word); }

}  // namespace quorvel
