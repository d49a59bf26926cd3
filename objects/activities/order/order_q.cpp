/*
 * Turns the slide's img elements into one list of cards and gives that list to a CardSet, whose
 * verdict comes back through a callback into the frame's feedback(). Only the right-order path
 * adds a step here, the slide's own closing sound.
 */
#include "objects/activities/order/order_q.h"

namespace quorvel {

OrderQ::OrderQ(SlideValue x) : ActivityFrame(std::move(x), rows::OrderQ) {}

void OrderQ::onStageReady() {
  ActivityFrame::onStageReady();
  // Over everything else the slide shows.
  objectives = ObjectivesPopup::forSlide(xml());
  if (objectives) addChild(objectives);
}

void OrderQ::readItems() {
  for (auto img : xml().children("img")) cards_.push_back({textOf(img), attrOf(img, "id"), attrOf(img, "sound")});
}

void OrderQ::prepareOptions() {
  const float rowH = row().title.rowHeight.of(W, H);
  CardSetLayout layout;
  layout.rowTop = titleContainer->y() + 2 * rowH;
  layout.gap = 0.02f * W;
  // Counted before the move below takes the list away. Four cards give a height of H / 5.
  layout.wordHeight = H / float(cards_.size() + 1);
  layout.places = PLACES;
  std::weak_ptr<eng::Node> weak = weak_from_this();
  cardSet = std::make_shared<CardSet>(std::move(cards_), layout, [weak](bool right) {
    auto self = std::static_pointer_cast<OrderQ>(weak.lock());
    if (self && !self->isDisposed()) self->feedback(right);
  });
  contentContainer()->addChild(cardSet);
}

void OrderQ::onFeedBackComplete() {
  sendStopSpeak();
  const std::string correct = attrOf(xml(), "correct");
  // Without the attribute, nothing follows the happy sound.
  if (!correct.empty()) rSound = playFile(correct);
}

}  // namespace quorvel
