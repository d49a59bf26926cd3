/*
 * Runs a series of typed words: Rocky holds the letter boxes and judges them, while this class
 * keeps the position in the list, the sounds and the messages. showFirstItem builds the display
 * once, and showNextItem reuses it by swapping the word. onCheck passes Rocky's verdict to
 * feedback and shows or hides the messages.
 */
#include "objects/activities/rocket/rocket_word.h"

#include "objects/activities/frame/captions.h"
#include "objects/common/touch_util.h"

namespace quorvel {

RocketWord::RocketWord(SlideValue x) : ActivityFrame(std::move(x), rows::RocketWord) {}

void RocketWord::readItems() {
  for (auto w : xml().children("word")) words.push_back({attrOf(w, "sound"), textOf(w)});
}

std::shared_ptr<eng::Text> RocketWord::label(const std::string& name, float size, uint32_t colour, float h) {
  eng::TextFormat f;
  f.font = "JF Font";
  f.size = size;
  f.color = colour;
  f.hAlign = eng::HAlign::Center;
  f.wordWrap = true;
  auto t = eng::Text::make(W / 2, h, "", f);
  t->setName(name);
  // The label stays hidden until a wrong check shows it, and it belongs to the slide itself,
  // outside the layout group.
  t->setVisible(false);
  addChild(t);
  return t;
}

void RocketWord::showFirstItem() {
  group = ui::LayoutGroup::vertical(H / 200);
  group->setName("groups");
  group->setBoxSize(W, H);
  // The title moves from its former parent into the vertical group, so that the layout stacks the
  // rocket row beneath it.
  titleContainer->removeFromParent();
  group->addChild(titleContainer);
  rocketRow = ui::LayoutGroup::horizontal();
  rocketRow->setName("rocketRow");
  rocketRow->setBoxWidth(W);
  rocketRow->setHorizontalAlign(ui::HAlign::Center);
  // Rocky keeps its own copy of the entry, so moving on has to replace that copy as well as index.
  // words[0] relies on hasItems having ruled out an empty list.
  rocky = std::make_shared<Rocky>(words[0]);
  rocketRow->addChild(rocky);
  group->addChild(rocketRow);
  contentContainer()->addChild(group);
  group->validate();

  const float top = check ? check->y() : 0.7f * H;
  tryAgainTitle = label("tryAgainTitle", W / 20, 0xFF0000, H / 10);
  tryAgainTitle->setText(TRY_AGAIN);
  tryAgainTitle->setPosition(W / 4, top);
  rightTitle = label("rightTitle", W / 24, 0x282828, H / 5);
  rightTitle->setPosition(W / 4, top + H / 10);

  if (listenAgain) listenAgain->setVisible(!words[0].sound.empty());
  if (check) onTap(*check, [this] { onCheck(); });
}

void RocketWord::onInstructionEnded() {
  if (titleSound && !titleSound->failed()) ActivityFrame::onInstructionEnded();
}

void RocketWord::showNextItem() {
  // index moves first because itemSound, the copy given to Rocky and the button's visibility all
  // read the entry it selects.
  index++;
  rocky->clear();
  rocky->word = words[index];
  playSound();
  if (listenAgain) listenAgain->setVisible(!words[index].sound.empty());
}

void RocketWord::onCheck() {
  if (isDisposed()) return;
  const bool right = rocky->validateLetters();
  feedback(right, false);
  // A right answer also clears the messages left by an earlier wrong one. After a wrong answer
  // index and the typed letters stay as they are, so the child can correct them.
  tryAgainTitle->setVisible(!right);
  rightTitle->setVisible(!right);
  if (!right) rightTitle->setText("Right Answer : \n" + words[index].text);
}

}  // namespace quorvel
