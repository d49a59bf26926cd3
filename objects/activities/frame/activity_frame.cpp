/*
 * Builds the slide's shared parts as the row describes once the stage size is known, then moves on
 * from sound to sound: the instruction's end starts the current item's sound, a judged tap starts
 * a feedback sound, and the end of a happy one shows the next item or sends "right". The
 * instruction, a prompt's sound and feedback without a channel of its own share the slot
 * titleSound, and slotInstruction_ tells whether the instruction is in it. Mascot requests wait in
 * reactCall_, which holds one pending call. W and H are set first in onStageReady, and everything
 * measured afterwards depends on them.
 */
#include "objects/activities/frame/activity_frame.h"

#include <cmath>

#include "app/start_point.h"
#include "engine/clock.h"
#include "engine/filter.h"
#include "engine/stage.h"
#include "objects/activities/frame/read_picture.h"
#include "objects/player/mascot_reaction.h"
#include "objects/player/player_widgets.h"

namespace quorvel {

// ---- helpers ----

std::string mediaSoundPath(const std::string& file) { return "media/sounds/" + file; }
std::string mediaPicturePath(const std::string& file) { return StartPoint::appPath("media/images/" + file); }

// Case matters: "a.png" is a picture, while "a.PNG" is shown as a text title.
bool isPictureFile(const std::string& v) {
  if (v.size() < 4) return false;
  const std::string ext = v.substr(v.size() - 4);
  return ext == ".png" || ext == ".jpg";
}

std::string firstBreak(const std::string& text) {
  std::string t = text;
  const size_t p = t.find("nnn");
  // Only the first match is replaced: "onennntwonnn" becomes "one", a line break and "twonnn".
  if (p != std::string::npos) t.replace(p, 3, "\n");
  return t;
}

// ---- the frame ----

ActivityFrame::ActivityFrame(SlideValue value, const FrameRow& row) : SlideObject(std::move(value)), row_(row) {}

std::string ActivityFrame::titleValue() const {
  return row_.title.fromElement ? childText(xml(), "title") : attrOf(xml(), "title");
}

eng::ChannelPtr ActivityFrame::playFile(const std::string& file) {
  const std::string path = row_.soundPath ? row_.soundPath(file) : mediaSoundPath(file);
  return eng::SoundSystem::current().play(path);
}

// step is a member function without arguments, called through this, so an activity's override of
// onFeedBackComplete runs.
template <class F>
void ActivityFrame::onComplete(const eng::ChannelPtr& ch, F step) {
  ch->whenComplete(shared_from_this(), [this, step] { (this->*step)(); });
}

// The order matters: readItems comes first because hasItems decides whether the instruction plays,
// and the fixed parts must stand before the first item is shown.
void ActivityFrame::onStageReady() {
  W = float(stage()->stageWidth());
  H = float(stage()->stageHeight());
  bg = eng::Quad::make(W, H, 0xFFFFFF);
  bg->setVisible(false);
  bg->setName("bg");
  addChild(bg);
  content_ = std::make_shared<eng::Container>();
  content_->setName("con");
  addChild(content_);
  readItems();
  // A missing instruction is only noted in noInstruction_ here. The step that follows it shows
  // listenAgain and plays the item's sound, so it has to wait until the widgets and the first item
  // exist.
  if (hasItems()) startInstruction();
  prepareFixedStuff();
  if (!hasItems()) return;
  showItem(true);
  // Nothing to wait for: the first item goes on as it would after an instruction.
  if (noInstruction_) instructionEnded(false);
}

void ActivityFrame::showItem(bool first) {
  // Hidden before the hook runs, so the activity can still show a face for the new item.
  if (row_.faces.hiddenAtNewItem) {
    if (happy) happy->setVisible(false);
    if (sad) sad->setVisible(false);
  }
  if (first) showFirstItem();
  else showNextItem();
}

void ActivityFrame::onOptionTouch(const std::shared_ptr<eng::Node>& option, OptionHandler handler) {
  std::weak_ptr<eng::Node> weakSelf = weak_from_this();
  std::weak_ptr<eng::Node> weakOption = option;
  option->on(eng::kTouch, [weakSelf, weakOption, handler = std::move(handler)](eng::Event& e) {
    auto self = weakSelf.lock();
    auto n = weakOption.lock();
    // Something else may keep a disposed activity alive, so a successful lock alone does not mean
    // that it may still act.
    if (self && n && !self->isDisposed()) handler(static_cast<eng::TouchEvent&>(e), *n);
  });
}

void ActivityFrame::startInstruction() {
  if (!row_.start.plays) return;
  const std::string s = attrOf(xml(), "sound");
  if (s.empty()) {
    noInstruction_ = row_.start.goesOnWithoutSound;
    return;
  }
  titleSound = playFile(s);
  slotInstruction_ = true;
  if (titleSound->failed()) {
    // A file that cannot be loaded never ends; the mascot is not asked to speak over silence.
    noInstruction_ = true;
    return;
  }
  cancelReact();
  if (row_.start.completes) onComplete(titleSound, &ActivityFrame::onTitleSoundComplete);
  if (row_.start.reaction != Reaction::None)
    askMascot(row_.start.reaction == Reaction::Speak ? "speak" : nullptr, row_.start.delay);
}

void ActivityFrame::onTitleSoundComplete() { instructionEnded(true); }

void ActivityFrame::instructionEnded(bool afterSound) {
  // Without a sound no "speak" was requested at the start, so there is nothing to stop.
  if (afterSound && row_.start.stopSpeakAtEnd) sendStopSpeak();
  onInstructionEnded();
}

void ActivityFrame::onInstructionEnded() {
  // An item without a sound leaves listenAgain hidden, since a press on it would have nothing to
  // play.
  if (!row_.start.itemSoundAtEnd || itemSound().empty()) return;
  if (listenAgain) listenAgain->setVisible(true);
  playSound();
}

// The end of a replay from the title. Unlike the end of the first instruction, it does not go on
// to the item's sound.
void ActivityFrame::onSoundComplete() {
  if (row_.titleTouch.stopSpeakAtEnd) sendStopSpeak();
}

void ActivityFrame::prepareFixedStuff() {
  const float rowH = row_.title.rowHeight.of(W, H);
  titleContainer = ui::LayoutGroup::horizontal(W / 20);
  titleContainer->setName("titleContainer");
  // For a text title this leaves equal margins: with W = 800 the row starts at 10, is 780 wide and
  // ends 10 before the right edge.
  titleContainer->setBoxSize(W - W / 40, rowH);
  titleContainer->setHorizontalAlign(ui::HAlign::Left);
  const std::string value = titleValue();
  if (isPictureFile(value)) {
    title = ui::ImageLoader::make();
    title->setName("title");
    title->setBoxHeight(rowH);
    title->setSource(picturePath(value));
    titleContainer->addChild(title);
    setTitleHandler(*title, false);
  } else {
    // The empty child makes the layout put one gap before the text, 40 pixels with W = 800.
    if (row_.title.gapBeforeText) titleContainer->addChild(eng::Quad::make(0, 0));
    eng::TextFormat f;
    f.font = row_.title.font;
    f.size = std::ceil(H / 22);
    f.color = 0x000000;
    f.italic = true;
    f.wordWrap = true;
    f.autoSize = eng::TextAutoSize::Height;
    // The height of 0 is only a start: the text grows downwards as its lines wrap at two thirds of
    // the stage width.
    titleText = eng::Text::make(2 * W / 3, 0, value, f);
    titleText->setName("titleText");
    titleContainer->addChild(titleText);
    // Only a text title moves the row, and titleRowBottom follows: with H = 600 and a row height
    // of H / 6 it gives 7.5 + 100 = 107.5.
    titleContainer->setPosition(W / 80, H / 80);
    setTitleHandler(*titleText, false);
  }
  if (row_.faces.created) {
    // Hidden faces keep their places in the row: the sad face shows one place further right.
    for (auto* face : {&happy, &sad}) {
      // Named after their textures: the mascot's clips are "happy" and "sad".
      *face = namedStoreImage(face == &happy ? "happyFace" : "sadFace");
      (*face)->setWidth(W / 18);
      (*face)->setHeight(W / 18);
      (*face)->setVisible(false);
      titleContainer->addChild(*face);
    }
  }
  addChild(titleContainer);
  titleContainer->validate();

  // Computed even when the row has no listenAgain button, because the score may still be placed
  // relative to it.
  float laY = row_.listenAgain.y.of(W, H);
  if (row_.listenAgain.created) {
    listenAgain = namedStoreImage("listenAgain");
    const float h = row_.listenAgain.height.of(W, H);
    // A picture without height would mean a division by zero. Otherwise one 150 high that should
    // be 75 high gets the scale 0.5, and its width shrinks alike.
    if (listenAgain->height() > 0) listenAgain->setScale(h / listenAgain->height());
    listenAgain->setPosition(row_.listenAgain.x.of(W, H), laY);
    listenAgain->setVisible(false);
    std::weak_ptr<eng::Node> weak = weak_from_this();
    listenAgain->on(eng::kTouch, [weak](eng::Event& e) {
      auto self = std::static_pointer_cast<ActivityFrame>(weak.lock());
      if (self && !self->isDisposed()) self->onListen(static_cast<eng::TouchEvent&>(e));
    });
    addChild(listenAgain);
  }

  const auto& s = row_.score;
  if (s.kind != ScoreKind::None) {
    // belowTitleRow wins over yFromListenAgain, which is on by default. With the default row and H
    // = 600 the score stands at 100 - 36 = 64.
    const float base = s.belowTitleRow ? titleRowBottom() : s.yFromListenAgain ? laY : 0;
    const float x = s.x.of(W, H), y = base + s.y.of(W, H);
    // The text's size when there is no box; a box replaces it with its own measured size, so that
    // the centred text sits in its middle.
    float bw = W / 5, bh = H / 10;
    if (s.kind == ScoreKind::Box) {
      scoreFrame = std::make_shared<ScoreFrame>();
      scoreFrame->setName("scoreFrame");
      scoreFrame->setPosition(x, y);
      addChild(scoreFrame);  // measures itself now that it is on the stage
      bw = scoreFrame->width();
      bh = scoreFrame->height();
    }
    eng::TextFormat f;
    f.font = s.font;
    f.size = s.textSize.of(W, H);
    f.color = 0x282828;
    f.hAlign = s.kind == ScoreKind::Box ? eng::HAlign::Center : eng::HAlign::Left;
    f.vAlign = eng::VAlign::Center;
    scoreTitle = eng::Text::make(bw, bh, s.startText, f);
    scoreTitle->setName("scoreTitle");
    scoreTitle->setPosition(x, y);
    addChild(scoreTitle);
  }

  if (row_.check.created) {
    check = namedStoreImage("check");
    const float h = row_.check.height.of(W, H);
    if (check->height() > 0) {
      // Taken from the unscaled height, so this comes before setScale. The position then means the
      // middle of the left edge: height 0.1 H and y 0.9 H with H = 600 give a button from 510 to
      // 570.
      if (row_.check.pivotLeftMiddle) check->setPivot(0, check->height() / 2);
      check->setScale(h / check->height());
    }
    check->setPosition(row_.check.x.of(W, H), row_.check.y.of(W, H));
    check->setVisible(row_.check.shownAtStart);
    addChild(check);
  }
}

std::string ActivityFrame::picturePath(const std::string& file) const {
  return row_.picturePath ? row_.picturePath(file) : mediaPicturePath(file);
}

// Needs W and H, so it can be called from the hooks that onStageReady runs but not from a
// constructor.
std::shared_ptr<ReadPicture> ActivityFrame::addReadPicture(float buttonY) {
  const std::string file = ReadPicture::fileOf(xml());
  if (file.empty()) return nullptr;
  auto picture = std::make_shared<ReadPicture>(picturePath(file), row_.title.rowHeight.of(W, H), buttonY);
  addChild(picture);
  return picture;
}

// Uses the row's planned height, not the measured one, so a long wrapped title does not push down
// what is placed below it.
float ActivityFrame::titleRowBottom() const {
  return (titleContainer ? titleContainer->y() : 0) + row_.title.rowHeight.of(W, H);
}

// prompt is fixed when the handler is set and decides whether touches play promptSound or the
// slide's instruction.
void ActivityFrame::setTitleHandler(eng::Node& object, bool prompt) {
  std::weak_ptr<eng::Node> weakSelf = weak_from_this();
  std::weak_ptr<eng::Node> weakObj = object.weak_from_this();
  object.on(eng::kTouch, [weakSelf, weakObj, prompt](eng::Event& e) {
    auto self = std::static_pointer_cast<ActivityFrame>(weakSelf.lock());
    auto obj = weakObj.lock();
    if (self && obj && !self->isDisposed()) self->onTitleOver(static_cast<eng::TouchEvent&>(e), *obj, prompt);
  });
}

// For the mouse even a finished sound fills the slot until titleLeft empties it, so a resting
// pointer does not start the instruction again.
bool ActivityFrame::slotEmpty(bool finger) const {
  if (!titleSound) return true;
  return finger && !titleSound->playing();
}

void ActivityFrame::glow(eng::Node& n) {
  // Touch events keep coming while the pointer moves, so an existing filter is kept instead of
  // making a new one each time.
  if (!n.filter()) n.setFilter(eng::GlowFilter::make(0xFFFFFF, 20, 1));
}

void ActivityFrame::unglow(eng::Node& n) { n.setFilter(nullptr); }

void ActivityFrame::onTitleOver(eng::TouchEvent& e, eng::Node& object, bool prompt) {
  const auto& tt = row_.titleTouch;
  const eng::Touch* t = e.getTouch(&object);
  if (!t) {
    titleLeft();
    unglow(object);
    return;
  }
  const bool finger = !t->mouse;
  // Must come before the beganOnly test, which would return on this phase and leave the glow on.
  if (finger && t->phase == eng::TouchPhase::Ended) {
    unglow(object);
    return;
  }
  // Tested before the glow, so in such a row a hovering mouse brings neither glow nor sound.
  if (tt.beganOnly && t->phase != eng::TouchPhase::Began) return;
  if (tt.glow) glow(object);
  if (finger && t->phase != eng::TouchPhase::Began) return;
  if (!tt.plays || !hasItems()) return;  // an activity without items stays silent
  const std::string s = prompt ? promptSound() : attrOf(xml(), "sound");
  if (s.empty()) return;
  // A mouse gets here on each event over the title, so the filled slot is what keeps the sound
  // from restarting with every move.
  if (tt.gatedBySlot && !slotEmpty(finger)) return;
  titleSound = !prompt && tt.soundPath ? eng::SoundSystem::current().play(tt.soundPath(s)) : playFile(s);
  // Lets stopInstruction tell a replayed instruction from a prompt's sound, which it must leave
  // playing.
  slotInstruction_ = !prompt;
  if (prompt) {
    // The prompt's own sound: no mascot and no completion step.
    cancelReact();
    return;
  }
  if (tt.cancelBeforeReact) cancelReact();
  onComplete(titleSound, &ActivityFrame::onSoundComplete);
  if (tt.reaction != Reaction::None && !titleSound->failed())
    askMascot(tt.reaction == Reaction::Speak ? "speak" : nullptr, tt.delay, tt.cancelBeforeReact);
}

void ActivityFrame::titleLeft() {
  const TitleLeave leave = row_.titleTouch.leave;
  // Once the slot is emptied, further events without a touch end here and send no second
  // "stopSpeak".
  if (leave == TitleLeave::Nothing || !titleSound) return;
  titleSound->stop();
  titleSound.reset();
  if (leave == TitleLeave::StopEmptyCancelStopSpeak) {
    cancelReact();
    sendStopSpeak();
  }
  onSoundsStopped();
}

void ActivityFrame::onListen(eng::TouchEvent& e) {
  if (e.getTouch(listenAgain.get(), eng::TouchPhase::Began)) playSound();
}

void ActivityFrame::playSound() {
  // Comes before playFile, or it would silence the new sound as well.
  eng::SoundSystem::current().stopAll();
  const std::string s = itemSound();
  if (!s.empty()) rSound = playFile(s);
  cancelReact();
  onSoundsStopped();
}

void ActivityFrame::speakReact() { send(MascotReaction::REACT); }

void ActivityFrame::cancelReact() {
  if (reactCall_) reactCall_->cancel();
  reactCall_.reset();
}

// reactType is set at once but "react" goes out only after the delay. With cancelFirst false,
// reactCall_ lets go of the earlier call, and cancelReact then reaches only the new one.
void ActivityFrame::askMascot(const char* reactType, double delay, bool cancelFirst) {
  if (cancelFirst) cancelReact();
  if (reactType) MascotReaction::reactType = reactType;
  reactCall_ = delayedCall(delay, [this] { speakReact(); });
}

void ActivityFrame::sendStopSpeak() { send(MascotReaction::STOPSPEAK); }

void ActivityFrame::stopInstruction() {
  if (titleSound && slotInstruction_) titleSound->stop();
}

void ActivityFrame::feedback(bool right, bool setFaces) {
  const auto& fb = row_.feedback;
  // Every judged tap is a try: right, wrong, right shows "1/1", "1/2", "2/3". Rows that do not
  // count leave the score and its text to the activity.
  if (fb.counts) {
    tries++;
    if (right) score++;
    if (scoreTitle) scoreTitle->setText(std::to_string(score) + "/" + std::to_string(tries));
  }
  if (setFaces && happy && sad) {
    happy->setVisible(right);
    sad->setVisible(!right);
  }
  if (!fb.plays) return;
  if (fb.stopOthers) eng::SoundSystem::current().stopAll();
  // Matters when stopOthers is off: two quick taps would otherwise sound over each other.
  if (fb.ownChannel && feedbackSound) feedbackSound->stop();  // the previous feedback sound
  eng::ChannelPtr ch;
  if (fb.source == FeedbackSource::Store) {
    auto snd = StartPoint::assets ? StartPoint::assets->getSound(right ? "happySound" : "sadSound") : nullptr;
    ch = eng::SoundSystem::current().play(snd);
  } else {
    ch = playFile(right ? "happySound.mp3" : "sadSound.mp3");
  }
  if (fb.ownChannel) {
    feedbackSound = ch;
  } else {
    titleSound = ch;
    // The slot now holds feedback, so stopInstruction must not cut it off.
    slotInstruction_ = false;
  }
  // Done even when the row asks for no reaction, so that an older request does not go out during
  // the feedback.
  cancelReact();
  if (fb.completes) onComplete(ch, right ? &ActivityFrame::onFeedBackComplete : &ActivityFrame::onFeedBackComplete2);
  // Only None is told apart here: ReactOnly also sets "happy" or "sad".
  if (fb.reaction != Reaction::None) askMascot(right ? "happy" : "sad", 0.01);
}

void ActivityFrame::onFeedBackComplete() {
  if (row_.feedback.stopSpeakAfterHappy) sendStopSpeak();
  // A listener to "stopSpeak" may have disposed this object, and then no further item may be
  // shown.
  if (isDisposed()) return;
  // The frame keeps no item position. showNextItem has to advance it, so that hasNextItem becomes
  // false after the last item and "right" is sent.
  if (hasNextItem()) {
    showItem(false);
  } else {
    send("right");  // the player may dispose this object here: nothing follows
  }
}

void ActivityFrame::onFeedBackComplete2() { sendStopSpeak(); }

const eng::Touch* ActivityFrame::glowWhileTouched(eng::TouchEvent& e, eng::Node& node) {
  const eng::Touch* t = e.getTouch(&node);
  // A released mouse button keeps the glow, since the pointer is still on the node. A lifted
  // finger loses it, yet its touch is returned so that the caller can act on the end.
  if (!t || (!t->mouse && t->phase == eng::TouchPhase::Ended)) {
    unglow(node);
    return t;
  }
  glow(node);
  return t;
}

// soundPlayed lets the sound start once per contact, although events keep arriving during it. One
// flag and one channel serve all options.
void ActivityFrame::optionSoundStep(eng::TouchEvent& e, eng::Node& option, const std::string& sound) {
  const eng::Touch* t = e.getTouch(&option);
  if (!t) {
    unglow(option);
    soundPlayed = false;
    if (optionSound) optionSound->stop();
    return;
  }
  if (!t->mouse && t->phase == eng::TouchPhase::Ended) {
    // A lifted finger: the contact is over, the sound plays on.
    unglow(option);
    soundPlayed = false;
    return;
  }
  glow(option);
  if (soundPlayed) return;
  if (!sound.empty()) {
    optionSound = playFile(sound);
    // Only when a sound starts: a silent option leaves a pending mascot request alone.
    cancelReact();
  }
  soundPlayed = true;
}

}  // namespace quorvel
