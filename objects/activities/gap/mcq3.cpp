/*
 * Lays out one point of the slide: a picture prompt, the sentence with its gap, then the options.
 * getMain runs before layoutSentence, because the sentence's height on the slide depends on
 * whether mainImage was built. prepareOptions then picks a widget for each option from its text,
 * the slide's type and hasDots, and either puts it in the option group to be tapped or hands it
 * over as a flying word.
 */
#include "objects/activities/gap/mcq3.h"

#include <algorithm>
#include <cmath>

#include "objects/activities/gap/op_text_mcq.h"

namespace quorvel {

// The type is read through xml(), since x has already been moved into the base.
MCQ3::MCQ3(SlideValue x) : GapChoice(std::move(x), rows::MCQ3, true), type(attrOf(xml(), "type")) {}

void MCQ3::getMain() {
  // Cleared first, so a point without a picture or with a one-line sentence keeps nothing of the
  // point before.
  mainImage.reset();
  subTextFour.reset();
  // A prompt that is not a picture file is not shown.
  const std::string& text = point()[0].text;
  if (!isPictureFile(text)) return;
  auto loader = ui::ImageLoader::make();
  loader->setBoxSize(W / 1.2f, 0.3f * H);
  loader->setSource(mediaPicturePath(text));
  loader->setPosition((W - W / 1.2f) / 2, 0.2f * H);
  loader->setName("main");
  setTitleHandler(*loader, true);
  contentContainer()->addChild(loader);
  mainImage = loader;
}

void MCQ3::layoutSentence() {
  const std::string& s = sentence();
  // The picture box ends at 0.5 H, so the sentence starts just under it at 0.503 H.
  const float y0 = mainImage ? 0.2f * H + 1.01f * 0.3f * H : 0.3f * H;
  const size_t nl = s.find("nnn");
  if (nl == std::string::npos) {
    makeGapLine(splitAtGap(s), 0, y0);
    centreGapLine();
    return;
  }
  // Only the first "nnn" splits: "onennntwo" gives "one" and "two".
  const std::string line1 = s.substr(0, nl), line2 = s.substr(nl + 3);
  const bool gapInFirst = line1.find(GAP) != std::string::npos;
  subTextFour = sentenceText(gapInFirst ? line2 : line1);
  subTextFour->setName("subTextFour");
  contentContainer()->addChild(subTextFour);
  makeGapLine(splitAtGap(gapInFirst ? line1 : line2), 0, y0);
  // One line's height; an empty text has none, so the gap piece stands in for it.
  auto lineHeight = [&](const eng::Text& t) { return std::max(t.height(), subTextTwo->height()); };
  if (gapInFirst) {
    subTextFour->setY(y0 + 1.02f * lineHeight(*subTextOne));
  } else {
    subTextFour->setY(y0);
    const float y = y0 + 1.01f * lineHeight(*subTextFour);
    for (auto* t : {&subTextOne, &subTextTwo, &subTextThree}) (*t)->setY(y);
  }
  totalWidth = gapLineWidth();
  // The wider line is centred and both share its left edge: with W 1000 and widths 400 and 600,
  // both start at 200.
  startX = W / 2 - std::max(totalWidth, subTextFour->width()) / 2;
  placeGapLine(startX);
  subTextFour->setX(startX);
}

void MCQ3::prepareOptions() {
  auto group = optionGroup(H - 1.02f * 0.3f * H);
  const size_t n = opArray.size();
  const float c = n < 3 ? 0.32f * W : 0.23f * W, cardH = 0.18f * H;
  float x = n < 3 ? 0.15f * W : 0.08f * W;
  for (const auto& op : opArray) {
    if (isPictureFile(op.text)) {
      auto loader = ui::ImageLoader::make();
      loader->setBoxSize(0.3f * H, 0.3f * H);
      loader->setSource(mediaPicturePath(op.text));
      addTappedOption(loader, op);
      group->addChild(loader);
    } else if (type == "mcq5") {
      // Text options stack the group's items.
      group->setLayout(ui::Layout::Vertical);
      group->setGap(0.01f * H);
      auto bar = std::make_shared<OpTextMCQ5>("cardBG", op.text, W, 0.09f * H, 34);
      bar->setScaleX(0.8f);
      addTappedOption(bar, op);
      group->addChild(bar);
    } else if (type == "mcq3" && hasDots) {
      auto card = std::make_shared<OpTextMCQ3>("cardBG", "", c, cardH);
      // Flying words stay out of the group, so x places them: two cards start at 0.15 W and 0.502
      // W.
      addFlyingWord(card, x, 0.8f * H, c, cardH, op, std::ceil(W / 30));
      x += 1.1f * c;
    } else {
      // "mcq4", and the words of an "mcq3" sentence without a gap: cards judged when tapped,
      // shown at three quarters of their height.
      auto card = std::make_shared<OpTextMCQ3>("cardBG", op.text, 0.23f * W, 0.24f * H);
      card->setScaleY(0.75f);
      addTappedOption(card, op);
      group->addChild(card);
    }
  }
}

}  // namespace quorvel
