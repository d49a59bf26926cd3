/*
 * Shows multiple-choice points whose first img is the prompt and whose other imgs are the options.
 * getData runs each point: getMain builds the prompt, then prepareOptions lays the options out in
 * a group, or prepareOptions2 places word cards by hand when neither main1 nor isOptionImages is
 * set. Both shuffle the options into opArray and register every widget through listenOption, so
 * all touches end in onHover, which judges by the option's id and not by its place.
 */
#include "objects/activities/mcq/mcq.h"

#include <algorithm>
#include <cmath>

#include "objects/activities/frame/draw_shuffle.h"
#include "objects/activities/frame/op_text.h"
#include "ui/utf8.h"

namespace quorvel {

MCQ::MCQ(SlideValue x) : ActivityFrame(std::move(x), rows::MCQ) {}

void MCQ::readItems() {
  std::vector<std::vector<Img>> read;
  for (auto p : xml().children("point")) {
    std::vector<Img> imgs;
    for (auto img : p.children("img")) imgs.push_back({textOf(img), attrOf(img, "id"), attrOf(img, "sound")});
    read.push_back(std::move(imgs));
  }
  // Only the points change places; the imgs inside one keep their order, so the prompt stays at 0.
  points = drawShuffle(read);
  con = contentContainer();
}

std::string MCQ::itemSound() const {
  if (index >= points.size() || point().empty()) return "";
  return point()[0].sound;
}

void MCQ::showNextItem() {
  index++;
  getData();
}

void MCQ::getData() {
  if (listenAgain) listenAgain->setVisible(false);
  const auto& p = point();
  // The first option alone decides for the whole point, read before the options are shuffled.
  isOptionImages = p.size() > 1 && isPictureFile(p[1].text);
  // Has to come before the choice below, since it may set main1.
  getMain();
  if (main1 || isOptionImages) prepareOptions();
  else prepareOptions2();
  // The first point's sound waits for the instruction's end.
  if (index > 0 && !itemSound().empty()) {
    listenAgain->setVisible(true);
    playSound();
  }
}

void MCQ::getMain() {
  if (index > 0) con->removeChildren(true);
  // main1 is not cleared along with it, so after a picture prompt later points go to
  // prepareOptions too.
  mainImage.reset();
  const auto& p = point();
  if (p.empty()) return;
  const std::string& text = p[0].text;
  if (isPictureFile(text)) {
    auto loader = ui::ImageLoader::make();
    loader->setBoxSize(W / 1.6f, H / 3);
    loader->setSource(mediaPicturePath(text));
    loader->setPosition((W - W / 1.6f) / 2, 0.2f * H);
    mainImage = loader;
    main1 = loader;
    con->addChild(loader);
  } else {
    const float L = float(ui::utf8Length(text));
    // With W 1000, 20 characters give 540 and 40 give 840; the card never exceeds 900.
    const float w = std::min(0.9f * W, L < 35 ? L * W * 0.025f + 40 : L * W * 0.02f + 40);
    auto card = std::make_shared<OpText>("cardBG2", firstBreak(text), w, H / 5, 26);
    auto group = ui::LayoutGroup::horizontal();
    group->setName("mainGroup");
    group->setBoxWidth(W);
    group->setHorizontalAlign(ui::HAlign::Center);
    group->setY(0.25f * H);
    group->addChild(card);
    mainImage = card;
    con->addChild(group);
  }
  mainImage->setName("main");
  setTitleHandler(*mainImage, true);
}

void MCQ::listenOption(const std::shared_ptr<eng::Node>& node, const Img& op) {
  node->setName(op.id);
  // id and sound are copied into the handler, so it does not depend on op, which lives in opArray
  // and is replaced at the next point.
  onOptionTouch(node, [this, id = op.id, sound = op.sound](eng::TouchEvent& e, eng::Node& n) { onHover(e, n, id, sound); });
}

std::vector<MCQ::Img> MCQ::pointOptions() const {
  // Everything after the prompt; a point without img elements has none.
  const auto& p = point();
  return p.size() > 1 ? std::vector<Img>(p.begin() + 1, p.end()) : std::vector<Img>{};
}

void MCQ::prepareOptions() {
  std::vector<Img> ops = pointOptions();
  const size_t n = ops.size();
  const float c = n < 3 ? 0.3f * W : 0.23f * W;
  // The gap comes from the card width also for pictures (four pictures overlap); one option
  // has no gap to share.
  const float gap = n > 1 ? (W - W / 24 - W / 6 - c * float(n)) / float(n - 1) : 0.f;
  // With W 1200 the padding leaves 950: two options of 360 get a gap of 230, four of 276 get about
  // -51.
  auto group = ui::LayoutGroup::horizontal(gap);
  group->setName("options");
  group->setBoxSize(W, W / 4);
  group->setY(H - 1.02f * W / 4);
  group->setHorizontalAlign(ui::HAlign::Center);
  group->setAlignOverflow(true);  // four pictures overlap past the padding: still centred
  group->setVerticalAlign(ui::VAlign::Bottom);
  group->setPadding(0, W / 6, 0, W / 24);
  opArray = drawShuffle(ops);
  for (const auto& op : opArray) {
    std::shared_ptr<eng::Node> node;
    if (isPictureFile(op.text)) {
      auto loader = ui::ImageLoader::make();
      loader->setBoxSize(W / 4, W / 4);
      loader->setSource(mediaPicturePath(op.text));
      node = loader;
    } else {
      const std::string t = firstBreak(op.text);
      node = std::make_shared<OpText>("cardBG", t, c, 0.15f * W, ui::utf8Length(op.text) == 1 ? 18 : 30);
    }
    listenOption(node, op);
    group->addChild(node);
  }
  con->addChild(group);
  // Two options move a picture prompt left, from 0.1875 W to about 0.109 W. A text prompt is
  // skipped: its card sits in mainGroup, which places it.
  if (n == 2 && mainImage && mainImage == main1 && mainImage->parent() == con.get())
    mainImage->setX(W / 2 - W / 2.56f);
}

void MCQ::prepareOptions2() {
  std::vector<Img> ops = pointOptions();
  opArray = drawShuffle(ops);
  const size_t n = opArray.size();
  const float c = n < 3 ? 0.3f * W : 0.23f * W, cardH = 0.15f * W;
  float x = W / 16;
  for (const auto& op : opArray) {
    auto card = std::make_shared<OpText>("cardBG", "", c, cardH);
    card->setPosition(x, 0.7f * H);
    con->addChild(card);
    eng::TextFormat f;
    f.font = "Sans Font";
    f.italic = true;
    f.color = 0x000000;
    // A single character is set larger: with W 900 it gets size 50, longer text 30.
    f.size = std::ceil(W / (ui::utf8Length(op.text) == 1 ? 18 : 30));
    std::shared_ptr<eng::Text> text;
    // One or two options centre the text in a box as wide as the card; with more, the box shrinks
    // to the text and its measured width centres it.
    if (n < 3) {
      f.hAlign = eng::HAlign::Center;
      f.autoSize = eng::TextAutoSize::Height;
      text = eng::Text::make(c, 0, firstBreak(op.text), f);
    } else {
      f.autoSize = eng::TextAutoSize::Both;
      text = eng::Text::make(0, 0, firstBreak(op.text), f);
    }
    text->setPosition(x + (c - text->width()) / 2, 0.7f * H + (cardH - text->height()) / 2);
    con->addChild(text);
    // Card and text are separate nodes in con, so both need the handler for a touch on either to
    // count.
    listenOption(card, op);
    listenOption(text, op);
    // With W 1600, two cards start at 100 and 820; three start at 100, 504.8 and 909.6.
    x += n < 3 ? 1.5f * c : 1.1f * c;
  }
}

void MCQ::onHover(eng::TouchEvent& e, eng::Node& option, const std::string& id, const std::string& sound) {
  // The right option carries the id "2". Judging can dispose of the slide, so the check below must
  // come before the option is used again.
  if (e.getTouch(&option, eng::TouchPhase::Began)) feedback(id == "2");
  if (isDisposed()) return;
  optionSoundStep(e, option, sound);
}

}  // namespace quorvel
