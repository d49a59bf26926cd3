/*
 * Builds a carriage when it joins the stage, the picture first, because the input is sized and
 * centred from the picture's dimensions.
 */
#include "objects/activities/sequence/train_carriage.h"

#include "objects/common/store_image.h"

namespace quorvel {

TrainCarriage::TrainCarriage() { setName("carriage"); }

void TrainCarriage::onAddedToStage() {
  // Joining again must not add a second picture or replace an input that already holds text.
  if (built_) return;
  built_ = true;
  picture = namedStoreImage("carriage");
  addChild(picture);
  // A picture 260 wide gives a box of 200 by 100, 30 in from either side.
  const float w = picture->width() / 1.3f, h = w / 2;
  input = ui::TextInput::make();
  input->setName("input");
  eng::TextFormat f;
  f.font = "JF Font";
  f.size = 48;  // in the carriage's own pixels: it grows and shrinks with the carriage
  f.color = 0xFFFFFF;
  f.hAlign = eng::HAlign::Center;
  f.vAlign = eng::VAlign::Center;
  input->setTextStyle(f);
  input->setBackground(ui::Skin::empty());
  input->setBoxSize(w, h);
  input->setPosition((picture->width() - w) / 2, (picture->height() - h) / 2);
  addChild(input);
}

}  // namespace quorvel
