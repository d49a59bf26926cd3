#pragma once
// Card ordering with a picture cue ("orderPic"): rounds in random order, each a picture, a
// spoken cue and a set of cards to put in order. The cue plays at the start of a round (the
// first round's once the instruction has ended) and from the listen-again button. A right order
// scores, plays the happy sound and the cue once more, then leads on to the next round, or
// sends "right" after the last; a wrong order plays the sad sound and builds the round again.
//
// A round always leads on: when its happy sound or the cue after it is cut short (listen-again,
// leaving the title), cannot be loaded or is "", the next step comes at once (a listen-again
// cue takes the place of the cut one); a cut or missing sad sound builds the round again.
#include <memory>
#include <string>
#include <vector>

#include "objects/activities/frame/activity_frame.h"
#include "objects/activities/order/card_set.h"

namespace quorvel {

namespace rows {
extern const FrameRow OrderWithPicQ;
}

class OrderWithPicQ : public ActivityFrame {
 public:
  explicit OrderWithPicQ(SlideValue x);
  static constexpr size_t PLACES = 9;

  struct Point {
    std::string pic, cue;
    std::vector<OrderCard> cards;
  };
  std::vector<Point> points;  // the rounds, shuffled
  size_t index = 0;
  std::shared_ptr<eng::Container> con;  // the current round's picture and cards
  std::shared_ptr<CardSet> cardSet;

  void playSound() override;

 protected:
  void readItems() override;
  bool hasItems() const override { return !points.empty(); }
  void showFirstItem() override { getData(Cue::Wait); }
  std::string itemSound() const override;
  void onFeedBackComplete() override;
  void onFeedBackComplete2() override;
  void onSoundsStopped() override;

 private:
  // What a round's build does with its cue: wait for the instruction's end, play it, or only
  // show listen-again (the cue already plays).
  enum class Cue { Wait, Play, Show };
  // The sound the round waits for before it goes on.
  enum class Pending { None, Happy, Cue, Sad };

  void getData(Cue cue);
  void prepareOptions();
  void onJudged(bool right);
  // Waits for ch; a channel that failed goes on at the next frame.
  void await(Pending p, const eng::ChannelPtr& ch);
  void stepAfter(Pending p);
  void playCueAgain();
  void onCorrectCompleted();
  void rebuild(Cue cue);

  Pending pending_ = Pending::None;
  eng::ChannelPtr awaited_;
  unsigned awaitSerial_ = 0;  // a new wait makes the older ones stale
  bool listening_ = false;  // inside playSound
};

}  // namespace quorvel
