#include "objects/activities/order/card_set.h"

#include <algorithm>

#include "engine/stage.h"
#include "engine/touch.h"
#include "objects/activities/frame/activity_frame.h"
#include "objects/activities/frame/draw_shuffle.h"
#include "objects/activities/frame/op_text.h"
#include "ui/image_loader.h"
#include "ui/utf8.h"

namespace quorvel {

namespace {

constexpr float kRowHeight = 0.15f;  // of H, both rows

std::shared_ptr<ui::LayoutGroup> cardRow(float W, float H, float gap) {
  auto row = ui::LayoutGroup::horizontal(gap);
  row->setBoxSize(W, kRowHeight * H);
  row->setHorizontalAlign(ui::HAlign::Center);
  return row;
}

}  // namespace

CardSet::CardSet(std::vector<OrderCard> c, CardSetLayout layout, Judged judged)
    : cards(std::move(c)), layout_(layout), judged_(std::move(judged)) {
  setName("cardSet");
}

bool CardSet::judge(const std::vector<std::string>& answers, size_t places) {
  if (answers.size() > places) return false;  // the table ends before the cards do
  for (size_t i = 0; i < answers.size(); i++)
    if (answers[i] != std::to_string(i + 1)) return false;
  return true;
}

void CardSet::onAddedToStage() {
  if (built_) return;
  built_ = true;
  const float W = float(stage()->stageWidth()), H = float(stage()->stageHeight());
  cards = drawShuffle(cards);

  optionGroup = cardRow(W, H, layout_.gap);
  optionGroup->setName("optionGroup");
  optionGroup->setY(layout_.rowTop);
  // Cards taller than the row are cut at its lower edge until they move.
  optionGroup->setClipContent(true);
  answerGroup = cardRow(W, H, layout_.gap);
  answerGroup->setName("answerGroup");
  answerGroup->setY(H - 1.1f * kRowHeight * H);
  addChild(optionGroup);
  addChild(answerGroup);

  for (const auto& c : cards) {
    auto card = makeCard(c, W, H);
    card->setName(c.id);
    std::weak_ptr<eng::Node> weakSelf = weak_from_this();
    std::weak_ptr<eng::Node> weakCard = card;
    card->on(eng::kTouch, [weakSelf, weakCard, c](eng::Event& e) {
      auto self = std::static_pointer_cast<CardSet>(weakSelf.lock());
      auto n = weakCard.lock();
      if (self && n && !self->isDisposed()) self->onHover(static_cast<eng::TouchEvent&>(e), *n, c);
    });
    optionGroup->addChild(card);
  }
}

std::shared_ptr<eng::Node> CardSet::makeCard(const OrderCard& c, float W, float H) const {
  const float n = float(cards.size());
  if (isPictureFile(c.text)) {
    auto loader = ui::ImageLoader::make();
    loader->setBoxWidth(H / (n + 1));
    loader->setSource(mediaPicturePath(c.text));
    return loader;
  }
  const size_t len = ui::utf8Length(c.text);
  const float w = len == 1 ? 0.09f * W : len <= 3 ? 0.025f * W * float(len) : 0.02f * W * float(len);
  // The first card is tinted as a hint.
  return std::make_shared<OpText>("cardBG", c.text, w, layout_.wordHeight, 36, c.id == "1");
}

void CardSet::onHover(eng::TouchEvent& e, eng::Node& card, const OrderCard& c) {
  const eng::Touch* t = e.getTouch(&card);
  // The contact is over: the pointer has left, or a finger has lifted (a touch screen sends no
  // leave). The card's sound plays on.
  if (!t || (!t->mouse && t->phase == eng::TouchPhase::Ended)) {
    soundPlayed = false;
    return;
  }
  const bool isPlaced = std::find(placedCards_.begin(), placedCards_.end(), &card) != placedCards_.end();
  if (isPlaced) return;  // a placed card takes no more touches
  if (!soundPlayed) {
    if (!c.sound.empty()) cardSound = eng::SoundSystem::current().play(mediaSoundPath(c.sound));
    soundPlayed = true;
  }
  if (t->phase == eng::TouchPhase::Began) place(card, c.id);
}

void CardSet::place(eng::Node& card, const std::string& id) {
  placedCards_.push_back(&card);
  answerGroup->addChild(card.shared_from_this());
  answersArray.push_back(id);
  placed++;
  if (placed < cards.size()) return;
  // The owner may rebuild what holds this set from here: nothing of it is touched afterwards.
  if (judged_) judged_(judge(answersArray, layout_.places));
}

}  // namespace quorvel
