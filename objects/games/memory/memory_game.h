#pragma once
// The memory game ("memory"): eight pairs of cards face down on a board of four by four. The
// child turns two at a time; a pair (one card's id is the other's followed by "w") stays face
// up, two others turn back after 0.7 s. Each tap plays the card's sound, except on pictures of
// written words ("Word" in the file name). "new game" deals afresh, "show answers" shows the
// cards still in play for 2.5 s. No clock, no end, no event.
//
// Everything a deal schedules (the turns, the turn-back of a mismatch, the hiding after "show
// answers") is owned by its board or its cards, so a new deal or the slide's disposal leaves
// none of it to act on the next board.
#include <memory>
#include <string>
#include <vector>

#include "objects/games/memory/card.h"
#include "objects/player/slide_object.h"

namespace eng {
class Text;
}
namespace ui {
class LayoutGroup;
}

namespace quorvel {

class MemoryGame : public SlideObject {
 public:
  static constexpr size_t kPairs = 8;
  static constexpr double kMismatchWait = 0.7, kShowFor = 2.5, kShowLock = 3.0;

  explicit MemoryGame(SlideValue x) : SlideObject(std::move(x)) {}
  const char* className() const override { return "MemoryGame"; }

  struct Entry {
    std::string id, picture, sound;
  };
  static bool matches(const std::string& a, const std::string& b) { return a + "w" == b || b + "w" == a; }
  static std::string triesText(int n);

  // A deal: the entries in board order and their cards.
  std::vector<Entry> imagesArray;
  std::vector<std::shared_ptr<Card>> cards;
  std::shared_ptr<ui::LayoutGroup> board;
  std::shared_ptr<eng::Quad> boardBG;
  std::shared_ptr<eng::Image> newGameButton, showAnswersButton, triesBG;
  std::shared_ptr<eng::Text> triesTitle;
  int triesCount = 0;
  bool firstTouch = false;

  // Whether a card takes taps now.
  bool locked() const { return attemptLock_ || showing_; }
  void newGame();
  void showAnswers();

 protected:
  void onStageReady() override;

 private:
  void createBoard();
  void onCard(Card& card);
  void playSound(const Card& card);

  Card* waiting_ = nullptr;
  bool attemptLock_ = false, showing_ = false;
};

}  // namespace quorvel
