/*
 * Draws the rocket with three one-character inputs and compares them with the start of the current
 * word. The inputs exist only after the node has reached a stage, so the methods that use them
 * allow for null pointers. The owner changes word directly and calls clear to empty the boxes for
 * it.
 */
#include "objects/activities/rocket/rocky.h"

#include <cctype>

#include "engine/stage.h"
#include "objects/activities/frame/activity_frame.h"
#include "ui/theme.h"
#include "ui/utf8.h"

namespace quorvel {

Rocky::Rocky(RocketWordEntry w) : word(std::move(w)) { setName("rocky"); }

void Rocky::onAddedToStage() {
  if (built_) return;
  built_ = true;
  const float W = float(stage()->stageWidth());
  const float rw = W * 0.5f;
  picture = ui::ImageLoader::make();
  picture->setName("rocketWord");
  picture->setBoxWidth(rw);
  picture->setSource(mediaPicturePath("rocketWord.png"));
  addChild(picture);

  eng::TextFormat f;
  f.font = "Sans Font";
  f.size = rw / 26;
  f.color = 0x000000;
  f.hAlign = eng::HAlign::Center;
  const float bw = 0.09f * rw, bh = 0.08f * rw;
  float x = rw / 2.8f;
  int i = 0;
  for (auto* box : {&text1, &text2, &text3}) {
    auto t = ui::TextInput::make();
    t->setName("text" + std::to_string(++i));
    t->setBoxSize(bw, bh);
    t->setPosition(x, rw / 3.3f);
    t->setBackground(ui::Skin::solid(0xFFFFFF));
    t->setTextStyle(f);
    t->setPromptStyle(f);
    t->setPrompt("...");
    t->setMaxChars(1);
    if (i > 1) t->setRestrict("a-z A-Z");
    addChild(t);
    *box = t;
    // The steps are measured in box widths. With rw at 500 a box is 45 wide, and the three start
    // at about 179, 275 and 371.
    x += (i == 1 ? 2.15f : 2.12f) * bw;
  }
}

bool Rocky::validateLetters() const {
  if (!text1) return false;
  const std::u32string w = ui::decodeUtf8(word.text);
  // A word of fewer than three characters is never accepted, which also keeps w[k] in range below.
  if (w.size() < 3) return false;
  size_t k = 0;
  for (const auto* box : {&text1, &text2, &text3}) {
    std::u32string typed = ui::decodeUtf8((*box)->text());
    // Typed capitals become small letters, so T, r, a matches "train". Only ASCII is converted,
    // because std::tolower is not defined for arbitrary code points.
    for (auto& c : typed)
      if (c < 128) c = char32_t(std::tolower(int(c)));
    // An empty box gives an empty string, which differs from any single letter, so all three must
    // be filled.
    if (typed != std::u32string(1, w[k++])) return false;
  }
  return true;
}

void Rocky::clear() {
  for (auto* box : {&text1, &text2, &text3})
    if (*box) (*box)->setText("");
}

}  // namespace quorvel
