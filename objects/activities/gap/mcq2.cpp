/*
 * Stacks a point from top to bottom: the prompt at 0.2 H, the sentence just below it and the
 * options near the bottom edge. getMain leaves the prompt's place and height for layoutSentence.
 * Pictures are tapped, and so are word cards when the sentence has no gap; with a gap the words
 * fly.
 */
#include "objects/activities/gap/mcq2.h"

#include <cmath>

#include "objects/activities/frame/op_text.h"
#include "objects/activities/gap/op_text_mcq.h"

namespace quorvel {

// Flying words leave the faces alone.
MCQ2::MCQ2(SlideValue x) : GapChoice(std::move(x), rows::MCQ2, false) {}

void MCQ2::getMain() {
  const std::string& text = point()[0].text;
  if (text.empty()) return;
  std::shared_ptr<eng::Node> prompt;
  if (isPictureFile(text)) {
    auto loader = ui::ImageLoader::make();
    loader->setBoxSize(W / 1.2f, 0.3f * H);
    loader->setSource(mediaPicturePath(text));
    loader->setPosition((W - W / 1.2f) / 2, 0.2f * H);
    promptH_ = 0.3f * H;
    prompt = loader;
  } else {
    auto card = std::make_shared<OpText>("cardBG2", text, W / 1.6f, H / 2.36f);
    card->setPosition((W - W / 1.6f) / 2, 0.2f * H);
    promptH_ = H / 2.36f;
    prompt = card;
  }
  promptY_ = 0.2f * H;
  prompt->setName("main");
  setTitleHandler(*prompt, true);
  contentContainer()->addChild(prompt);
  mainImage = prompt;
}

void MCQ2::layoutSentence() {
  // Under a picture prompt this is 0.2 H + 1.05 * 0.3 H = 0.515 H.
  const float y = mainImage ? promptY_ + 1.05f * promptH_ : 0.35f * H;
  // The x of 0 is provisional: the line can be centred only once its pieces have widths.
  makeGapLine(splitAtGap(sentence()), 0, y);
  centreGapLine();
}

void MCQ2::prepareOptions() {
  // Needed even when all the words fly, because it also fills opArray.
  auto group = optionGroup(H - 1.05f * 0.3f * H);
  const size_t n = opArray.size();
  const float cardW = 0.23f * W, cardH = 0.18f * H;
  // Two words start at 0.25 W and 0.595 W, three at 0.08 W, 0.333 W and 0.586 W.
  float x = n < 3 ? 0.25f * W : 0.08f * W;
  for (const auto& op : opArray) {
    if (isPictureFile(op.text)) {
      auto loader = ui::ImageLoader::make();
      loader->setKeepAspectRatio(false);
      loader->setBoxSize(0.2f * H, 0.2f * H);
      loader->setSource(mediaPicturePath(op.text));
      addTappedOption(loader, op);
      group->addChild(loader);
    } else if (hasDots) {
      auto card = std::make_shared<OpTextMCQ2>("cardBG", "", cardW, cardH);
      // Card and word go straight into the content, beside the gap's text, so the gap's x and y
      // serve as the flight's target.
      addFlyingWord(card, x, 0.8f * H, cardW, cardH, op, std::ceil(W / 26));
      x += (n < 3 ? 1.5f : 1.1f) * cardW;
    } else {
      auto card = std::make_shared<OpTextMCQ2>("cardBG", op.text, cardW, cardH);
      addTappedOption(card, op);
      group->addChild(card);
    }
  }
}

}  // namespace quorvel
