/*
 * Builds and judges the tile of one word. The constructor only counts the gaps; the children wait
 * until the tile joins the stage, because their sizes come from the stage's. The row is then put
 * together in two passes, so that the boxes shown are the first entries of array, in gap order.
 * Judging and clearing rely on that order and work on array alone.
 */
#include "objects/activities/typed/missing_word.h"

#include <cmath>

#include "app/start_point.h"
#include "engine/stage.h"
#include "objects/activities/frame/activity_frame.h"
#include "objects/activities/typed/typed_answer.h"
#include "ui/utf8.h"

namespace quorvel {

MissingWord::MissingWord(MissingItem item) : item_(std::move(item)) {
  setName("missingWord");
  // Each comparison adds 0 or 1, so "c-t-" counts two boxes.
  for (char32_t c : ui::decodeUtf8(item_.missing)) boxes_ += c == U'-';
}

void MissingWord::onAddedToStage() {
  if (built_) return;
  built_ = true;
  const float W = float(stage()->stageWidth()), H = float(stage()->stageHeight());
  const float side = 0.42f * H;

  picture = ui::ImageLoader::make();
  picture->setName("picture");
  picture->setBoxSize(side, side);
  picture->setSource(mediaPicturePath(item_.picture));
  addChild(picture);

  letterRow = ui::LayoutGroup::horizontal();
  letterRow->setName("letterRow");
  letterRow->setBoxSize(0, 0.4f * side);
  letterRow->setVerticalAlign(ui::VAlign::Center);
  letterRow->setPadding(0, 30, 0, 10);
  // The card is as wide as the row's content and its margins: 40 wider than the content.
  if (auto tex = StartPoint::assets ? StartPoint::assets->getTexture("cardBG2") : nullptr)
    letterRow->setBackground(ui::Skin::image(tex));

  eng::TextFormat boxText;
  boxText.font = "Sans Font";
  boxText.size = W * 0.035f;
  boxText.color = 0x000000;
  boxText.hAlign = eng::HAlign::Center;
  boxText.vAlign = eng::VAlign::Center;
  eng::TextFormat fixed;
  fixed.font = "Sans Font";
  fixed.size = std::ceil(W * 0.04f);
  fixed.italic = true;
  fixed.color = 0x000000;
  fixed.autoSize = eng::TextAutoSize::Both;

  chain_ = ui::FocusChain::make();
  std::vector<std::shared_ptr<eng::Node>> rowItems;
  // First pass: every character gets an input in array, but a gap leaves only a null in rowItems.
  // "c-t-" gives four inputs and the row c, null, t, null.
  for (char32_t c : ui::decodeUtf8(item_.missing)) {
    auto input = ui::TextInput::make();
    array.push_back(input);
    if (c != U'-') {
      rowItems.push_back(eng::Text::make(0, 0, ui::encodeUtf8(std::u32string(1, c)), fixed));
      continue;
    }
    rowItems.push_back(nullptr);  // the next box, in gap order
  }
  size_t box = 0;
  for (auto& n : rowItems) {
    if (!n) {
      // Second pass: the nulls take inputs from the front of array, so "c-t-" shows array[0] and
      // array[1] and leaves the other two off the row. The index has already moved on when the
      // name is made, so names start at "letter1".
      auto& input = array[box++];
      input->setName("letter" + std::to_string(box));
      input->setBoxSize(0.18f * side, 0.25f * side);
      input->setBackground(ui::Skin::solid(0x6A197D, 0.4f));
      input->setTextStyle(boxText);
      input->setPromptStyle(boxText);  // the "-" of an empty box, as the letters
      input->setPrompt("-");
      input->setMaxChars(1);
      input->setCaretColor(boxText.color);
      chain_->add(input);
      n = input;
    }
    letterRow->addChild(n);
  }
  addChild(letterRow);
  // Lays the row out now, as its width is read just below.
  letterRow->validate();

  const float rowW = letterRow->layoutWidth();
  // The tile is as wide as the wider of picture and row. With side 420, a row of 300 is indented
  // by 60, while a row of 500 starts at 0 and the picture's box is widened to 500.
  const float tileW = std::max(side, rowW);
  if (side < rowW) picture->setBoxSize(rowW, side);
  letterRow->setPosition((tileW - rowW) / 2, 1.1f * side);
}

bool MissingWord::validateLetters() const {
  const std::u32string word = ui::decodeUtf8(item_.word);
  // This also keeps the loop inside array, which has at least one input per box once the tile is
  // built. Call it only after the tile has joined the stage, as array is empty before that.
  if (word.size() != boxes_) return false;
  for (size_t i = 0; i < word.size(); i++) {
    const std::u32string typed = ui::decodeUtf8(array[i]->text());
    if (typed.size() != 1) return false;
    if (typed[0] != lowerAscii(word[i]) && typed[0] != upperAscii(word[i])) return false;
  }
  return true;
}

void MissingWord::clear() {
  // The inputs that are not on the row are emptied too, which has no visible effect.
  for (auto& input : array) input->setText("");
}

}  // namespace quorvel
