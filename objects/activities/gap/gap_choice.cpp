/*
 * Runs one point at a time: getData clears the last point, then has the subclass lay out the
 * prompt, the sentence and the options, in that order. A tapped card is judged at once, while a
 * flying word is judged when it lands. A right word hands its text to the gap and is hidden, and
 * filledBy_ keeps it so that it can be brought back if its happy sound is cut. An option is right
 * when its id is "2".
 */
#include "objects/activities/gap/gap_choice.h"

#include <algorithm>
#include <cmath>

#include "objects/activities/frame/draw_shuffle.h"
#include "ui/utf8.h"

namespace quorvel {

GapChoice::Pieces GapChoice::splitAtGap(const std::string& line) {
  const size_t p = line.find(GAP);
  // The 5 is the length of GAP. "I ..... tea" gives "I ", the gap and " tea"; a sixth dot would
  // stay at the front of the last piece.
  if (p != std::string::npos) return {line.substr(0, p), GAP, line.substr(p + 5), true};
  // Cutting by characters, not bytes, keeps a multi-byte letter whole. "Hello" gives "", "Hell"
  // and "o", and a line of four characters or fewer goes wholly into the middle piece.
  const std::u32string all = ui::decodeUtf8(line);
  const size_t n = std::min<size_t>(4, all.size());
  return {"", ui::encodeUtf8(all.substr(0, n)), ui::encodeUtf8(all.substr(n)), false};
}

GapChoice::GapChoice(SlideValue x, const FrameRow& row, bool landingSetsFaces)
    : ActivityFrame(std::move(x), row), landingSetsFaces_(landingSetsFaces) {}

void GapChoice::readItems() {
  std::vector<std::vector<Img>> read;
  for (auto p : xml().children("point")) {
    std::vector<Img> imgs;
    for (auto img : p.children("img"))
      imgs.push_back({textOf(img), attrOf(img, "id"), attrOf(img, "sound"), attrOf(img, "word")});
    // A point without its first img has nothing to ask.
    if (!imgs.empty()) read.push_back(std::move(imgs));
  }
  // Only the points are drawn here. Within a point the prompt must stay first, as point()[0] is
  // read for it.
  points = drawShuffle(read);
}

std::string GapChoice::itemSound() const { return index < points.size() ? point()[0].sound : ""; }

// Call this only while hasNextItem() holds: point() does not check the index.
void GapChoice::showNextItem() {
  index++;
  getData();
}

void GapChoice::getData() {
  if (listenAgain) listenAgain->setVisible(false);  // the faces keep their state
  if (index > 0) contentContainer()->removeChildren(true);  // the previous point's flights die here
  flyingWords.clear();
  // A word kept from the last point would leave the new one locked.
  filledBy_.reset();
  filledHappy_.reset();
  getMain();
  const Pieces p = splitAtGap(sentence());
  hasDots = p.dots;
  // This must come before layoutSentence, as sentenceText reads it. At W = 1040 a sentence of up
  // to 45 characters gets 48, a longer one 40.
  fontSize = std::ceil(W / (ui::utf8Length(sentence()) > 45 ? 26 : 22));
  layoutSentence();
  prepareOptions();
  // The first point's sound waits for the instruction's end.
  if (index > 0 && !itemSound().empty()) {
    listenAgain->setVisible(true);
    playSound();
  }
}

std::shared_ptr<eng::Text> GapChoice::sentenceText(const std::string& t) const {
  eng::TextFormat f;
  f.font = "Sans Font";
  f.italic = true;
  f.color = 0x000000;
  f.size = fontSize;
  f.autoSize = eng::TextAutoSize::Both;
  return eng::Text::make(0, 0, t, f);
}

void GapChoice::makeGapLine(const Pieces& p, float x, float y) {
  subTextOne = sentenceText(p.before);
  subTextTwo = sentenceText(p.gap);
  subTextThree = sentenceText(p.after);
  subTextOne->setName("subTextOne");
  subTextTwo->setName("subTextTwo");
  subTextThree->setName("subTextThree");
  for (auto* t : {&subTextOne, &subTextTwo, &subTextThree}) {
    (*t)->setY(y);
    contentContainer()->addChild(*t);
  }
  placeGapLine(x);
}

void GapChoice::placeGapLine(float x) {
  subTextOne->setX(x);
  subTextTwo->setX(x + subTextOne->width());
  subTextThree->setX(subTextTwo->x() + subTextTwo->width());
}

float GapChoice::gapLineWidth() const { return subTextOne->width() + subTextTwo->width() + subTextThree->width(); }

void GapChoice::centreGapLine() { placeGapLine((W - gapLineWidth()) / 2); }

std::shared_ptr<ui::LayoutGroup> GapChoice::optionGroup(float y) {
  std::vector<Img> ops(point().begin() + 1, point().end());
  const size_t n = ops.size();
  // At W = 900 three cards of 250 and two margins of 30 leave 90, so each of the two gaps is 45. A
  // single option would divide by zero.
  const float gap = n > 1 ? (W - 2 * W / 30 - float(n) * W / (float(n) + 0.6f)) / float(n - 1) : 0.f;
  auto group = ui::LayoutGroup::horizontal(gap);
  group->setName("options");
  group->setBoxSize(W, 0.3f * H);
  group->setY(y);
  group->setHorizontalAlign(ui::HAlign::Center);
  group->setVerticalAlign(ui::VAlign::Bottom);
  group->setPadding(0, W / 30, 0, W / 30);
  contentContainer()->addChild(group);
  opArray = drawShuffle(ops);
  return group;
}

void GapChoice::addTappedOption(const std::shared_ptr<eng::Node>& node, const Img& op) {
  node->setName(op.id);
  onOptionTouch(node, [this, id = op.id](eng::TouchEvent& e, eng::Node& n) { onTapImage(e, n, id); });
}

void GapChoice::addFlyingWord(const std::shared_ptr<eng::Node>& card, float x, float y, float w, float h,
                              const Img& op, float textSize) {
  card->setPosition(x, y);
  card->setTouchable(false);
  contentContainer()->addChild(card);
  eng::TextFormat f;
  f.font = "Sans Font";
  f.italic = true;
  f.color = 0x000000;
  f.size = textSize;
  auto word = std::make_shared<FlyingWord>(op.text, f);
  word->setName(op.id);
  word->standOn(x, y, w, h);
  contentContainer()->addChild(word);
  flyingWords.push_back(word);
  onOptionTouch(word, [this, id = op.id, sound = op.sound](eng::TouchEvent& e, eng::Node& n) {
    onTap(e, static_cast<FlyingWord&>(n), id, sound);
  });
}

bool GapChoice::pointLocked() const {
  // After a right landing the word is no longer what locks the point; filledBy_ takes over.
  return filledBy_ || std::any_of(flyingWords.begin(), flyingWords.end(), [](auto& w) { return w->inFlight(); });
}

void GapChoice::onTapImage(eng::TouchEvent& e, eng::Node& option, const std::string& id) {
  if (!e.getTouch(&option, eng::TouchPhase::Began) || pointLocked()) return;
  feedback(id == "2");
}

void GapChoice::onTap(eng::TouchEvent& e, FlyingWord& word, const std::string& id, const std::string& sound) {
  if (e.getTouch(&word, eng::TouchPhase::Began)) {
    if (pointLocked()) return;
    const bool right = id == "2";
    // Holding the word by reference works because the flight ends with the word.
    word.flyTo(subTextTwo->x(), subTextTwo->y(), [this, &word, right] { landed(word, right); });
  }
  optionSoundStep(e, word, sound);
}

void GapChoice::landed(FlyingWord& word, bool right) {
  if (!right) {
    feedback(false, landingSetsFaces_);
    word.flyHome();
    return;
  }
  subTextTwo->setText(word.text());
  // The new text has another width, so all three pieces move.
  centreGapLine();
  subTextTwo->setColor(kFilledColour);
  word.setVisible(false);
  // The callback has only a reference; filledBy_ needs the shared pointer.
  for (auto& w : flyingWords)
    if (w.get() == &word) filledBy_ = w;
  feedback(true, landingSetsFaces_);
  // Taken after feedback, so that it is the sound of this answer. Until then filledHappy_ is null,
  // and sounds stopped meanwhile do not empty the gap.
  filledHappy_ = titleSound;
}

void GapChoice::onSoundsStopped() {
  // A happy sound that has played to its end leaves the gap filled.
  if (!filledBy_ || !filledHappy_ || filledHappy_->completed()) return;
  // The happy sound was cut: its end will never come to open the next point.
  subTextTwo->setText(GAP);
  subTextTwo->setColor(0x000000);
  centreGapLine();
  filledBy_->goHome();
  filledBy_.reset();
  filledHappy_.reset();
}

}  // namespace quorvel
