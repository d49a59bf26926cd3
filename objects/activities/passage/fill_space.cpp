/*
 * Builds a passage page from the slide's xml and judges what is typed into it. The passage text is
 * cut into tokens that become labels or input boxes in one wrapping flow, with the check image as
 * its last element. Blanks and expected words are paired purely by position, so fillers must keep
 * its document order from reading to judging. A check recolours the boxes, hands one overall
 * verdict to the frame and leaves the boxes in place for another try.
 */
#include "objects/activities/passage/fill_space.h"

#include <cmath>

#include "objects/activities/frame/answer_input.h"
#include "objects/activities/frame/draw_shuffle.h"
#include "objects/activities/frame/text_line.h"
#include "objects/activities/typed/typed_answer.h"
#include "objects/common/store_image.h"
#include "objects/common/touch_util.h"

namespace quorvel {

namespace {

// Words of a passage (and its blanks' numbers) as they are written; a judged answer grows.
constexpr const char* kPassageFont = "Sans Font";
constexpr const char* kJudgedFont = "JF Font";
constexpr uint32_t kRight = 0x00FF00, kWrong = 0xFF0000;
// Long enough for any word of the course; the box shows what fits.
constexpr size_t kMaxBlankChars = 20;

eng::TextFormat passageText(float size, uint32_t colour = 0x000000) {
  eng::TextFormat f;
  f.font = kPassageFont;
  f.size = size;
  f.color = colour;
  f.vAlign = eng::VAlign::Center;
  return f;
}

}  // namespace

FillSpace::FillSpace(SlideValue x, bool options) : ActivityFrame(std::move(x), rows::FillSpace), hasOptions(options) {}

std::vector<std::string> FillSpace::tokens(const std::string& passage) {
  std::vector<std::string> out;
  // An empty passage gives no tokens. Otherwise adjoining spaces give empty tokens: "a  b" with
  // two spaces becomes "a", "", "b", and a trailing space adds a last empty one.
  if (passage.empty()) return out;
  size_t start = 0;
  for (;;) {
    const size_t sp = passage.find(' ', start);
    out.push_back(passage.substr(start, sp == std::string::npos ? std::string::npos : sp - start));
    if (sp == std::string::npos) return out;
    start = sp + 1;
  }
}

std::string FillSpace::answerListText(const std::vector<std::string>& words) {
  std::string t = "Right Answers : \n";
  // For "cat" and "dog" this appends "1. cat", two tabs, "2. dog", two tabs; the numbers match the
  // prompts in the blanks.
  for (size_t i = 0; i < words.size(); i++) t += std::to_string(i + 1) + ". " + words[i] + "\t\t";
  return t;
}

void FillSpace::readItems() {
  for (auto f = xml().child("filler"); f; f = f.next_sibling("filler")) fillers.push_back(textOf(f));
  if (hasOptions) {
    // The draw works on a copy, because judge() and the answer list need fillers in passage order.
    std::vector<std::string> source = fillers;
    bankWords = drawShuffle(source);
  }
}

std::string FillSpace::itemSound() const { return childText(xml(), "sound"); }

void FillSpace::showFirstItem() {
  if (hasOptions) buildWordBank();
  buildPassage();
  buildAnswerList();
}

void FillSpace::buildWordBank() {
  std::string line;
  for (const auto& w : bankWords) line += w + "    ";
  wordBank = textLine(line, std::ceil(W / 40), 0x0000FF, false, kPassageFont);
  wordBank->setName("wordBank");
  wordBank->setTouchable(false);
  wordBank->alignPivotCenter();
  wordBank->setPosition(W / 2, H / 5);
  contentContainer()->addChild(wordBank);
}

void FillSpace::buildPassage() {
  passageArea = ui::ScrollContainer::make();
  passageArea->setName("passage");
  passageArea->setBoxSize(W, 0.54f * H);
  // The area runs from about 0.29 H to 0.83 H, below the word bank centred at 0.2 H.
  passageArea->setPosition(0, H / 3.5f);
  passageArea->setBackground(ui::Skin::solid(0xE7E7E7, 0.5f));
  passageArea->setScrollDirections(false, true);

  const float rowW = 0.95f * W, inset = H / 30;
  passageRow = ui::LayoutGroup::horizontal(inset);
  passageRow->setName("passageRow");
  passageRow->setBoxSize(rowW, 0);
  passageRow->setPadding(0, 0, 0, inset);
  passageRow->setVerticalAlign(ui::VAlign::Top);
  // Width left for the words: the row less its padding, and below also less the picture and the
  // gap beside it. Change either size and this sum must follow, or the flow no longer fits the
  // row.
  float flowW = rowW - inset;
  // An `image` written with empty text has no cell; without any `image` the cell stays, empty.
  const auto image = xml().child("image");
  if (!image || !textOf(image).empty()) {
    const float side = rowW / 4;
    picture = ui::ImageLoader::make();
    picture->setName("passagePicture");
    picture->setBoxSize(side, side);
    if (image) picture->setSource(mediaPicturePath(textOf(image)));
    passageRow->addChild(picture);
    flowW -= side + inset;
  }

  passageFlow = ui::LayoutGroup::flow(0, H / 120);
  passageFlow->setName("passageFlow");
  passageFlow->setBoxSize(flowW, 0);
  passageFlow->setRowAlign(ui::VAlign::Top);
  const float lineH = H / 15;
  auto label = [&](const std::string& text, float size) {
    auto l = ui::Label::make(text, passageText(size));
    l->setBoxSize(0, lineH);
    l->setTouchable(false);
    passageFlow->addChild(l);
  };
  for (const auto& token : tokens(childText(xml(), "txt"))) {
    // Only a lone hyphen makes a blank. "well-known" or "-," stays text, so punctuation after a
    // blank needs a space before it in the xml.
    if (token != "-") {
      label(token + " ", std::ceil(W / 42));
      continue;
    }
    auto blank = answerInput(W / 7, lineH, passageText(W / 42));
    // Taken before the blank is added, so the first is "1" and number n belongs to fillers[n - 1].
    const std::string number = std::to_string(blanks.size() + 1);
    blank->setName("blank" + number);
    blank->setBackground(ui::Skin::solid(0xFFFFFF));
    blank->setPromptStyle(passageText(W / 42, 0xE5E5E5));
    blank->setPrompt(number);
    blank->setMaxChars(kMaxBlankChars);
    passageFlow->addChild(blank);
    blanks.push_back(blank);
    label(" ", std::ceil(W / 32));
  }
  check = namedStoreImage("check");
  // Scales the image to a height of H / 10; the test avoids dividing by zero when it has no
  // height.
  if (check->height() > 0) check->setScale(H / 10 / check->height());
  onTap(*check, [this] { onCheck(); });
  passageFlow->addChild(check);

  passageRow->addChild(passageFlow);
  passageArea->addContent(passageRow);
  contentContainer()->addChild(passageArea);
  passageArea->validate();
}

void FillSpace::buildAnswerList() {
  eng::TextFormat f;
  f.font = kPassageFont;
  f.size = std::ceil(W / 46);
  f.color = 0x000000;
  f.autoSize = eng::TextAutoSize::Height;
  f.lineSpacing = H / 25;
  answerList = eng::Text::make(W, 0, answerListText(fillers), f);
  answerList->setName("answerList");
  answerList->setTouchable(false);
  // Placed from the measured text height, so a longer list starts higher and a fifth of its height
  // stays free beneath it.
  answerList->setPosition(0, H - 1.2f * answerList->textHeight());
  answerList->setVisible(false);
  contentContainer()->addChild(answerList);
}

void FillSpace::onInstructionEnded() {
  delayedCall(0.5, [this] { startPassage(); });
}

void FillSpace::startPassage() {
  const auto passage = xml().child("sound");
  // A sound element with empty text ends here, without showing listen-again; a missing element
  // passes on.
  if (passage && textOf(passage).empty()) return;
  if (listenAgain) listenAgain->setVisible(true);
  playSound();
}

bool FillSpace::judge(size_t i) const {
  const std::string typed = lowerAscii(blanks[i]->text());
  // A blank with no expected word counts as right only while empty: with two fillers, a third
  // blank must stay unfilled.
  return i < fillers.size() ? typed == lowerAscii(fillers[i]) : typed.empty();
}

void FillSpace::onCheck() {
  bool allRight = true;
  for (size_t i = 0; i < blanks.size(); i++) {
    const bool right = judge(i);
    // The loop doesn't stop at the first wrong answer, since each blank still needs its colour. A
    // passage without blanks leaves this true.
    allRight = allRight && right;
    // Starting from the box's current style keeps the settings not changed here, such as the
    // vertical alignment.
    eng::TextFormat f = blanks[i]->textStyle();
    f.font = kJudgedFont;
    f.size = W / 32;
    f.color = right ? kRight : kWrong;
    blanks[i]->setTextStyle(f);
  }
  feedback(allRight);
  if (!allRight && answerList) answerList->setVisible(true);
}

}  // namespace quorvel
