#pragma once
// The cards of an ordering activity: the set's cards (words on cards, or pictures) shuffled in a
// card row that shows nothing below its height, and an answer row under it. A touch that begins
// on a card moves it to the end of the answer row for good; when every card is placed, the
// tapped order is judged against a table of places ("1", "2", ... up to the table's size) and
// the owner hears the verdict. The first touch or hover of a card plays the card's sound; no
// card plays again until a touch has left a card.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/node.h"
#include "engine/sound.h"
#include "engine/touch.h"
#include "ui/layout_group.h"

namespace quorvel {

// One card: a word, or a picture file; its place in the right order ("1" first); its sound.
struct OrderCard {
  std::string text, id, sound;
};

// What differs between the ordering activities.
struct CardSetLayout {
  float rowTop = 0;      // the card row's top
  float gap = 0;         // between cards, in both rows
  float wordHeight = 0;  // a word card's height
  size_t places = 6;     // the places table: "1" to places
};

class CardSet : public eng::Container {
 public:
  using Judged = std::function<void(bool right)>;
  // cards: the set in document order (shuffled when the set is built); judged: the verdict,
  // once, when the last card is placed.
  CardSet(std::vector<OrderCard> cards, CardSetLayout layout, Judged judged);
  const char* className() const override { return "CardSet"; }
  void onAddedToStage() override;

  // Right when every place holds the card of that place; a set with more cards than the table
  // has places is never right.
  static bool judge(const std::vector<std::string>& answers, size_t places);

  std::shared_ptr<ui::LayoutGroup> optionGroup;  // the card row (clipped below its height)
  std::shared_ptr<ui::LayoutGroup> answerGroup;  // the answer row
  std::vector<OrderCard> cards;                  // in shuffled order once built
  std::vector<std::string> answersArray;         // the ids in the order they were tapped
  size_t placed = 0;
  bool soundPlayed = false;  // one flag for all cards
  eng::ChannelPtr cardSound;

 private:
  std::shared_ptr<eng::Node> makeCard(const OrderCard& c, float W, float H) const;
  void onHover(eng::TouchEvent& e, eng::Node& card, const OrderCard& c);
  void place(eng::Node& card, const std::string& id);

  CardSetLayout layout_;
  Judged judged_;
  bool built_ = false;
  std::vector<const eng::Node*> placedCards_;
};

}  // namespace quorvel
