#pragma once
// Card ordering ("order"): one set of shuffled cards, words or pictures, that the child taps one
// after another into the answer row; the order is judged once, when every card is placed. A
// right order plays the happy sound and then the slide's `correct` sound; a wrong one the sad
// sound. The cards stay where they were put and the slide never ends by itself: the child moves
// on with the player's arrows, or refreshes the slide for another try. It may carry the
// objectives pop-up.
#include <memory>
#include <string>
#include <vector>

#include "objects/activities/frame/activity_frame.h"
#include "objects/activities/frame/objectives_popup.h"
#include "objects/activities/order/card_set.h"

namespace quorvel {

namespace rows {
extern const FrameRow OrderQ;
}

class OrderQ : public ActivityFrame {
 public:
  explicit OrderQ(SlideValue x);
  static constexpr size_t PLACES = 6;

  std::shared_ptr<CardSet> cardSet;
  std::shared_ptr<ObjectivesPopup> objectives;

 protected:
  void onStageReady() override;
  void readItems() override;
  void showFirstItem() override { prepareOptions(); }
  void onFeedBackComplete() override;
  void onFeedBackComplete2() override {}

 private:
  void prepareOptions();
  std::vector<OrderCard> cards_;
};

}  // namespace quorvel
