/*
 * Builds a coloured square with a letter over it the first time the node joins the stage, since
 * the font size is taken from the stage width.
 */
#include "objects/dictionary/dictionary_letter.h"

#include "engine/text.h"
#include "objects/common/store_image.h"

namespace quorvel {

void DictionaryLetter::onAddedToStage() {
  if (built_) return;
  built_ = true;
  addChild(eng::Quad::make(100, 100, color_));
  eng::TextFormat f;
  f.font = "JF Font";
  // The square is fixed at 100 units but the font is not: a stage 900 wide gives size 60.
  f.size = stageW() / 15;
  f.color = 0x000000;
  f.hAlign = eng::HAlign::Center;
  f.vAlign = eng::VAlign::Center;
  auto t = eng::Text::make(100, 100, letter_, f);
  t->setTouchable(false);
  addChild(t);
}

}  // namespace quorvel
