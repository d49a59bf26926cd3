#pragma once
// The frame that the activity slides share: an invisible stage-sized base, a title row with the
// instruction as a picture or a text beside a happy and a sad face, the instruction sound at the
// start and again from the title, a listen-again button for the current item's own sound, a
// score box, the happy and sad feedback step, and the requests to the mascot.
//
// Every activity class is configured by one FrameRow: what differs between classes is data in
// that row (where the title comes from, its font and row height, what happens at the start and
// on a title touch, faces, listen-again, score box, check button, feedback sounds). Each class
// defines its row in a file of its own beside the class (<class>_row.cpp); the events the
// player hears are the type table's. What only an activity knows comes through the small hooks
// below: its items and their sounds, the step to the next item, and its own widgets.
//
// Finger touches differ from the mouse in two places, because a lifted finger brings no
// "nothing touches you any more" event: when a finger's touch ends on the title, the prompt or
// an option, the glow goes and the option-sound flag is cleared (no sound is stopped); and for
// a finger the sound slot counts as empty once its sound has ended or was stopped, so the next
// tap replays the instruction. A finger replays only when its touch begins.
#include <functional>
#include <memory>
#include <string>

#include "app/slide_types.h"
#include "engine/sound.h"
#include "engine/text.h"
#include "engine/touch.h"
#include "objects/activities/frame/score_frame.h"
#include "objects/player/slide_object.h"
#include "ui/image_loader.h"
#include "ui/layout_group.h"

namespace quorvel {

class ReadPicture;

// A length in stage pixels: fw x W + fh x H + px, with W and H the stage size.
struct Measure {
  float fw = 0, fh = 0, px = 0;
  float of(float W, float H) const { return fw * W + fh * H + px; }
};

// What a sound start asks of the mascot.
enum class Reaction {
  None,       // nothing
  Speak,      // reactType "speak", then "react"
  ReactOnly,  // "react" without setting reactType: the reaction requested last plays
};

// What leaving the title (or the prompt) does to the sound slot.
enum class TitleLeave {
  Nothing,
  StopAndEmpty,                // stop the slot's sound and empty the slot
  StopEmptyCancelStopSpeak,    // also cancel a pending "react" and send "stopSpeak"
};

enum class ScoreKind { None, Box, TextOnly };
enum class FeedbackSource { Files, Store };  // media files, or the store's "happySound"/"sadSound"

struct FrameRow {
  const char* className = "";

  struct Title {
    bool fromElement = false;    // the `title` child element, else the `title` attribute
    bool gapBeforeText = false;  // an empty picture place (one gap wide) precedes a text title
    const char* font = "Sans Font";
    Measure rowHeight{0, 1.f / 6};
  } title;

  struct Start {
    bool plays = true;  // the instruction plays when the slide is built
    Reaction reaction = Reaction::Speak;
    double delay = 0.01;
    bool completes = true;        // its end runs the instruction-ended step
    bool stopSpeakAtEnd = true;   // that step sends "stopSpeak" first
    bool itemSoundAtEnd = true;   // then shows listen-again and plays the current item's sound
    // A slide without an instruction sound goes on at once as after its end; else its first
    // item's sound waits for listen-again. (One named but not loadable always goes on: it
    // would never end.)
    bool goesOnWithoutSound = true;
  } start;

  struct TitleTouch {
    bool plays = true;          // a touch replays the instruction
    bool glow = true;           // white glow while touched
    bool beganOnly = false;     // only a touch's began phase acts
    bool gatedBySlot = true;    // replays only into an empty slot
    Reaction reaction = Reaction::Speak;
    double delay = 0.01;
    bool cancelBeforeReact = true;
    TitleLeave leave = TitleLeave::StopEmptyCancelStopSpeak;
    bool stopSpeakAtEnd = true;  // "stopSpeak" when the replay ends
    // Where the replayed instruction is found, when not where the frame finds its files.
    std::string (*soundPath)(const std::string& file) = nullptr;
  } titleTouch;

  struct Faces {
    bool created = true;
    bool hiddenAtNewItem = true;  // the frame hides them before each item is shown
  } faces;

  struct ListenAgain {
    bool created = true;
    Measure height{0, 1.f / 8};
    Measure x{1.f / 40, 0};
    Measure y{0, 1.f / 6};
  } listenAgain;

  struct Score {
    ScoreKind kind = ScoreKind::Box;
    bool yFromListenAgain = true;  // y is added to listen-again's y
    bool belowTitleRow = false;    // y is added to the title row's bottom instead
    Measure x{4.f / 5, 0};
    Measure y{0, -0.06f};
    const char* startText = "0/0";
    Measure textSize{1.f / 28, 0};
    const char* font = "Sans Font";
  } score;

  struct Check {
    bool created = false;
    bool shownAtStart = true;  // else the activity shows it when it has something to check
    Measure height;
    bool pivotLeftMiddle = false;
    Measure x, y;
  } check;

  struct Feedback {
    bool plays = true;
    FeedbackSource source = FeedbackSource::Files;
    bool stopOthers = true;   // every sound stops before the feedback sound
    bool ownChannel = false;  // on a channel of its own instead of the sound slot
    bool counts = true;       // score and tries, and the score text
    bool stopSpeakAfterHappy = true;  // the happy sound's end sends "stopSpeak" first
    Reaction reaction = Reaction::Speak;  // Speak here: "happy" or "sad"
    bool completes = true;  // the sound's end runs onFeedBackComplete or onFeedBackComplete2
  } feedback;

  // Where the frame finds its files; classes that look media up elsewhere plug their own in.
  std::string (*soundPath)(const std::string& file) = nullptr;
  std::string (*picturePath)(const std::string& file) = nullptr;
};

// A title that only plays and stops the instruction: no glow, no mascot request, no "stopSpeak";
// leaving it stops the slot's sound and empties the slot.
inline FrameRow::TitleTouch plainTitleTouch() {
  FrameRow::TitleTouch t;
  t.glow = false;
  t.reaction = Reaction::None;
  t.leave = TitleLeave::StopAndEmpty;
  t.stopSpeakAtEnd = false;
  return t;
}

// The default file places: media/sounds/ and media/images/ of the application folder.
std::string mediaSoundPath(const std::string& file);
std::string mediaPicturePath(const std::string& file);
// A picture file: the last four characters are exactly ".png" or ".jpg".
bool isPictureFile(const std::string& value);
// The first "nnn" of a text as a line break.
std::string firstBreak(const std::string& text);

class ActivityFrame : public SlideObject {
 public:
  ActivityFrame(SlideValue value, const FrameRow& row);
  const char* className() const override { return row_.className; }
  const FrameRow& row() const { return row_; }

  // The frame's members.
  std::shared_ptr<eng::Quad> bg;
  std::shared_ptr<ui::LayoutGroup> titleContainer;
  std::shared_ptr<ui::ImageLoader> title;  // when the title is a picture
  std::shared_ptr<eng::Text> titleText;    // when it is not
  std::shared_ptr<eng::Image> happy, sad, listenAgain, check;
  std::shared_ptr<ScoreFrame> scoreFrame;
  std::shared_ptr<eng::Text> scoreTitle;
  int score = 0, tries = 0;
  eng::ChannelPtr titleSound;     // the sound slot
  eng::ChannelPtr rSound;         // the current item's own sound
  eng::ChannelPtr optionSound;    // option sounds
  eng::ChannelPtr feedbackSound;  // rows whose feedback has a channel of its own
  bool soundPlayed = false;

  void prepareFixedStuff();
  // Touch handler of the title picture, the title text and a prompt named "main".
  void onTitleOver(eng::TouchEvent& e, eng::Node& object, bool prompt);
  void onTitleSoundComplete();
  void onSoundComplete();
  void onListen(eng::TouchEvent& e);
  // Stops every sound and plays the current item's own sound; asks nothing of the mascot.
  virtual void playSound();
  void speakReact();
  // The happy sound has ended: "stopSpeak", then the next item or "right".
  virtual void onFeedBackComplete();
  // The sad sound has ended: "stopSpeak"; the item stays.
  virtual void onFeedBackComplete2();

  // The title value (attribute or element, per row).
  std::string titleValue() const;
  // Where the title row ends, in the slide's coordinates.
  float titleRowBottom() const;
  // The content container of the activity (the second child, under the title row).
  const std::shared_ptr<eng::Container>& contentContainer() const { return content_; }
  // Where the frame finds a picture file: the row's place, else media/images/.
  std::string picturePath(const std::string& file) const;
  // Adds the slide's reading picture (its first <image> child) over everything built so far,
  // its button's centre at buttonY of the title row's height; null when the slide names none.
  std::shared_ptr<ReadPicture> addReadPicture(float buttonY);

 protected:
  void onStageReady() override;

  // ---- hooks ----
  // Reads (and shuffles) the items; an activity without items plays no instruction and sends
  // nothing.
  virtual void readItems() {}
  virtual bool hasItems() const { return true; }
  virtual void showFirstItem() {}
  // The current item's own sound file ("" none).
  virtual std::string itemSound() const { return ""; }
  virtual bool hasNextItem() const { return false; }
  virtual void showNextItem() {}
  // The own sound of the prompt named "main" ("" none).
  virtual std::string promptSound() const { return ""; }
  // The frame has just stopped sounds of the activity (listen-again, leaving the title).
  virtual void onSoundsStopped() {}
  // The instruction has ended (or there was none to wait for); after "stopSpeak".
  virtual void onInstructionEnded();

  // ---- steps the activities call ----
  // The feedback step of one judged tap; setFaces false for judgings that leave the faces.
  void feedback(bool right, bool setFaces = true);
  // The option-sound step of a touch event on an option (after the judging of a began).
  void optionSoundStep(eng::TouchEvent& e, eng::Node& option, const std::string& sound);
  // White glow while a touch or the pointer is on the node; returns the touch on it (or null).
  const eng::Touch* glowWhileTouched(eng::TouchEvent& e, eng::Node& node);
  // Cancels a pending "react", optionally sets reactType, and sends "react" after the delay.
  void askMascot(const char* reactType, double delay, bool cancelFirst = true);
  void cancelReact();
  void sendStopSpeak();
  // Stops the instruction (at start or from the title) if the sound slot still plays it, so
  // that its end no longer acts; a feedback sound in the slot plays on.
  void stopInstruction();
  eng::ChannelPtr playFile(const std::string& file);
  void setTitleHandler(eng::Node& object, bool prompt);
  // The slot holds nothing that gates a replay (see the finger rule above).
  bool slotEmpty(bool finger) const;

  // Calls handler for every touch event on the option while this activity lives; the listener
  // holds neither the activity nor the option.
  using OptionHandler = std::function<void(eng::TouchEvent&, eng::Node&)>;
  void onOptionTouch(const std::shared_ptr<eng::Node>& option, OptionHandler handler);

  static void glow(eng::Node& n);
  static void unglow(eng::Node& n);

  float W = 0, H = 0;

 private:
  void startInstruction();
  // Shows the first or the next item, the faces hidden first where the row says so.
  void showItem(bool first);
  void instructionEnded(bool afterSound);
  void titleLeft();
  template <class F>
  void onComplete(const eng::ChannelPtr& ch, F step);

  const FrameRow& row_;
  std::shared_ptr<eng::Container> content_;
  eng::CallPtr reactCall_;
  bool noInstruction_ = false;
  bool slotInstruction_ = false;  // the slot's channel is the instruction
};

}  // namespace quorvel
