#pragma once
// What the gap-sentence activities share: points whose first img carries the prompt, its sound
// and the sentence with its gap ("....."), option cards and pictures judged when tapped, and
// flying words that fly into the gap and fill it when right, or land, are judged wrong and fly
// back. Each class lays out its prompt, its sentence and its options.
//
// Flights never overlap: while a word of the point is in the air, and once the gap is filled,
// taps on the point's options are ignored (a later landing would only cut the happy sound of a
// point that can no longer be answered). If that happy sound is cut all the same (listen-again,
// leaving the title), the gap empties and the word goes back to its card, so the child can
// answer once more.
#include <memory>
#include <string>
#include <vector>

#include "objects/activities/frame/activity_frame.h"
#include "objects/activities/frame/flying_word.h"

namespace quorvel {

class GapChoice : public ActivityFrame {
 public:
  static constexpr const char* RIGHT = "right";
  static constexpr const char* GAP = ".....";
  static constexpr uint32_t kFilledColour = 0x00909E;

  struct Img {
    std::string text, id, sound, word;
  };
  // One entry per point: its img elements in document order (the prompt, then the options).
  std::vector<std::vector<Img>> points;
  size_t index = 0;
  std::vector<Img> opArray;
  bool hasDots = false;
  float fontSize = 0;
  std::shared_ptr<eng::Text> subTextOne, subTextTwo, subTextThree;  // before, the gap, after
  std::vector<std::shared_ptr<FlyingWord>> flyingWords;              // of the current point

  // The gap filled by the right word (until the next point, or until its happy sound is cut).
  bool gapFilled() const { return bool(filledBy_); }
  // The sum of the gap line's three widths.
  float gapLineWidth() const;

  // A line split at its first ".....": before, the gap, after. A line without one is split
  // into "", its first four characters and the rest, which shows it whole.
  struct Pieces {
    std::string before, gap, after;
    bool dots = false;
  };
  static Pieces splitAtGap(const std::string& line);

 protected:
  GapChoice(SlideValue x, const FrameRow& row, bool landingSetsFaces);

  void readItems() override;
  bool hasItems() const override { return !points.empty(); }
  void showFirstItem() override { getData(); }
  std::string itemSound() const override;
  bool hasNextItem() const override { return index + 1 < points.size(); }
  void showNextItem() override;
  std::string promptSound() const override { return itemSound(); }
  void onSoundsStopped() override;

  // ---- what each class lays out ----
  virtual void getMain() = 0;
  // The sentence's texts; the gap line's three pieces are subTextOne..Three.
  virtual void layoutSentence() = 0;
  virtual void prepareOptions() = 0;

  // ---- helpers for the classes ----
  const std::vector<Img>& point() const { return points[index]; }
  const std::string& sentence() const { return point()[0].word; }
  // A text of the sentence: "Sans Font" italic, black, fontSize, its box following the text.
  std::shared_ptr<eng::Text> sentenceText(const std::string& t) const;
  // The three pieces of a line, made and added side by side from x at y.
  void makeGapLine(const Pieces& p, float x, float y);
  void placeGapLine(float x);
  // The gap line centred on its own width (after the gap's text changed).
  void centreGapLine();
  // The options' row at y, added to the content: W wide and 0.3 H high, items centred and at
  // its bottom, margins W/30, and a gap that shares what n cards of W/(n + 0.6) leave. It also
  // shuffles the point's options into opArray.
  std::shared_ptr<ui::LayoutGroup> optionGroup(float y);
  // A card or picture judged when a touch begins on it (no glow, no option sound).
  void addTappedOption(const std::shared_ptr<eng::Node>& node, const Img& op);
  // A flying word over its blank card (the card takes no touches).
  void addFlyingWord(const std::shared_ptr<eng::Node>& card, float x, float y, float w, float h, const Img& op,
                     float textSize);

 private:
  void getData();
  void onTapImage(eng::TouchEvent& e, eng::Node& option, const std::string& id);
  void onTap(eng::TouchEvent& e, FlyingWord& word, const std::string& id, const std::string& sound);
  void landed(FlyingWord& word, bool right);
  // Taps on the point's options change nothing now.
  bool pointLocked() const;

  const bool landingSetsFaces_;
  std::shared_ptr<FlyingWord> filledBy_;
  eng::ChannelPtr filledHappy_;  // the happy sound of the filled gap
};

}  // namespace quorvel
