/*
 * Builds a column of picture, word field and two hidden answer labels when the card first reaches
 * the stage, because the sizes are fractions of the stage's. Until then the public pointers are
 * null: deleteFirstBlank() then does nothing, but showAnswer() needs a built card. Typing and the
 * drill's check both go through deleteFirstBlank().
 */
#include "objects/activities/complete/complete_card.h"

#include "engine/stage.h"
#include "objects/activities/frame/activity_frame.h"
#include "ui/theme.h"

namespace quorvel {

namespace {

eng::TextFormat jf(float size, uint32_t colour) {
  eng::TextFormat f;
  f.font = "JF Font";
  f.size = size;
  f.color = colour;
  f.hAlign = eng::HAlign::Center;
  return f;
}

}  // namespace

CompleteCard::CompleteCard(std::string word, std::string image) : word_(std::move(word)), image_(std::move(image)) {
  setName("card");
}

std::string CompleteCard::withoutFirstBlank(const std::string& text) {
  std::string t = text;
  // A byte search is enough in UTF-8, where "_" never occurs inside a longer character. An "a"
  // typed before the blank of "c_t" gives "ca_t", which becomes "cat".
  const size_t p = t.find('_');
  if (p != std::string::npos) t.erase(p, 1);
  return t;
}

void CompleteCard::deleteFirstBlank() {
  if (!title) return;
  // Our own change must not take a second blank with it.
  adjusting_ = true;
  title->setText(withoutFirstBlank(title->text()));
  adjusting_ = false;
}

void CompleteCard::onAddedToStage() {
  // A second arrival on the stage would otherwise add another column and lose the typed word.
  if (built_) return;
  built_ = true;
  const float W = float(stage()->stageWidth()), H = float(stage()->stageHeight());
  const float cw = W / 2.8f, ch = H / 1.1f;
  group = ui::LayoutGroup::vertical();
  group->setBoxWidth(cw);
  group->setHorizontalAlign(ui::HAlign::Center);

  picture = ui::ImageLoader::make();
  picture->setName("picture");
  picture->setBoxSize(cw, cw);
  picture->setSource(mediaPicturePath(image_));
  group->addChild(picture);

  title = ui::TextArea::make();
  title->setName("word");
  title->setBoxSize(cw, ch / 8);
  title->setTextStyle(jf(W / 25, 0xFFFFFF));
  title->setBackground(ui::Skin::solid(0xF41C54));
  title->setText(word_);  // before the listener: the blank stays
  group->addChild(title);
  title->on("change", [this](eng::Event&) {
    if (!adjusting_) deleteFirstBlank();
  });

  rightLabel = ui::Label::make("right answer", jf(W / 35, 0x282828));
  rightLabel->setName("rightAnswer");
  rightLabel->setBoxWidth(cw);
  rightLabel->setVisible(false);
  group->addChild(rightLabel);
  answer = ui::Label::make("", jf(W / 25, 0x00CC00));
  answer->setName("answer");
  answer->setBoxWidth(cw);
  answer->setVisible(false);
  group->addChild(answer);
  addChild(group);
  group->validate();
}

void CompleteCard::showAnswer(const std::string& word) {
  rightLabel->setVisible(true);
  answer->setVisible(true);
  answer->setText(word);
  // The answer had no text at the first layout, so the column is laid out again.
  group->validate();
}

}  // namespace quorvel
