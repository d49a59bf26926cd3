/*
 * Plays a lesson as a series of slides, with the index tagNum_ as the current place. A move
 * changes the index, then setTag() reads that slide's type and text and showTag() replaces what is
 * on the stage, guided by the type's row in the slide table. Games mode builds the lesson at once,
 * while lesson mode waits for an intro clip to load or fail. The controls must exist before any
 * move, because moves and showTag() set their visibility. slideSerial_ and left_ tell delayed
 * calls that the slide has changed or the screen is being left.
 */
#include "screens/content_screen.h"

#include <cctype>
#include <cmath>

#include "app/start_point.h"
#include "engine/engine.h"
#include "engine/sound.h"
#include "engine/text.h"
#include "objects/menus/menu_widgets.h"
#include "objects/player/mascot.h"
#include "objects/player/player_widgets.h"
#include "objects/player/video_slide.h"
#include "objects/player/slide_object.h"
#include "objects/common/touch_util.h"
#include "platform/clip.h"
#include "ui/layout_group.h"

namespace quorvel {

namespace {
std::string upperFirst(std::string s) {
  // The cast is needed because toupper() is undefined for negative values, which a plain char can
  // hold for bytes above 127.
  if (!s.empty()) s[0] = char(std::toupper(static_cast<unsigned char>(s[0])));
  return s;
}
bool isReviewUnit(const std::string& id) { return id == "review3" || id == "review4"; }
}  // namespace

// Splits the number off the end of the id: two characters as a rule, one for the two review units.
// "unit12" becomes "Unit 12" and "review3" becomes "Review 3".
std::string ContentScreen::unitTitle(const std::string& id) {
  if (id.empty()) return "";
  size_t numLen = isReviewUnit(id) ? 1 : 2;
  // Has no number, so it must return before the split, which would give "Activiti es".
  if (id == "activities") return upperFirst(id);
  if (id.size() < numLen) return upperFirst(id);
  std::string word = id.substr(0, id.size() - numLen), number = id.substr(id.size() - numLen);
  return upperFirst(word + " " + number);
}

std::string ContentScreen::lessonTitle(const std::string& unitId, const std::string& lessonId) {
  std::string t = lessonId;
  if (t == "revision") t = "";
  else if (t == "lesson 23") t = "lessons 2-3";
  else if (t == "lesson 45") t = "lessons 4-5";
  if (isReviewUnit(unitId)) t = "";
  t = upperFirst(t);
  // "Activity" has 8 letters, so "activity12" becomes "Activity 12". The size test avoids a
  // trailing space after the bare word, and an exception from insert() on a shorter title.
  if (unitTitle(unitId) == "Activities" && t.size() > 8) t.insert(8, " ");
  return t;
}

void ContentScreen::onAddedToStage() {
  if (built_) return;
  built_ = true;
  w_ = stageW();
  h_ = stageH();
  games_ = StartPoint::isShowingGames;

  // Backgrounds and the sun just above the lowest one.
  if (games_) {
    bg_ = namedStoreImage("dictionaryBG");
    bg_->setWidth(w_);
    bg_->setHeight(h_);
    addChild(bg_);
  } else {
    bg0_ = namedStoreImage("contentBG0");
    bg0_->setWidth(w_);
    bg0_->setHeight(h_);
    addChild(bg0_);
    bg_ = namedStoreImage("contentBG");
    bg_->setWidth(w_);
    bg_->setHeight(h_);
    bg_->setVisible(false);
    addChild(bg_);
  }
  sun_ = std::make_shared<TheSun>();
  sun_->setName("sun");
  // In lesson mode index 1 puts the sun between the two backgrounds and moves bg_ up to 2; in
  // games mode it lies above the single background.
  addChildAt(sun_, 1);
  sun_->setPosition(0.5f * w_, 0.1f * h_);
  float sunW = sun_->width();
  // Dividing by the current scale gives the unscaled width, so the result is 0.3 of the stage
  // whatever the scale was. A sun 200 wide at scale 2 is 100 unscaled; on a stage 1000 wide it
  // gets scale 3.
  if (sunW > 0) sun_->setScale(0.3f * w_ / (sunW / sun_->scaleX()));
  // buildLesson() shows it in lesson mode; in games mode it stays hidden.
  sun_->setVisible(false);

  showWidth_ = 0.8f * w_;
  doc_ = StartPoint::assets ? StartPoint::assets->getXml("quorvel1") : nullptr;
  dataShow_ = std::make_shared<eng::Container>();
  dataShow_->setName("dataShow");
  const eng::Vec2 area = contentAreaOrigin(float(w_), float(h_));
  dataShow_->setPosition(area.x, area.y);
  addChild(dataShow_);
  content_ = std::make_unique<LessonContent>(doc_, StartPoint::unitID, StartPoint::lessonID);
  // Zero slides are allowed: the controls are still built, and showTag() stops before making a
  // slide.
  chNum_ = content_->slideCount();

  if (games_) {
    buildLesson();
    return;
  }
  // Lesson mode: one second, then the intro clip over everything; one second after it has
  // loaded the lesson is built. A clip that cannot be loaded leaves no child stuck: the lesson
  // is built one second after the failure is known.
  delayedCall(1.0, [this] {
    introClip_ = platform::ClipLoader::create();
    std::weak_ptr<Node> weak = weak_from_this();
    introClip_->on(platform::ClipLoader::kLoaded, [this, weak](eng::Event&) {
      // Tested before any member is touched, since loading may end after the screen has gone.
      if (!weak.lock() || isDisposed()) return;
      if (auto clip = introClip_->clip()) {
        clip->setPosition(0, 0);
        clip->setSize(w_ + 0.055f * w_, h_ + 0.08f * h_);
        eng::engine().stage().overlay()->addChild(clip);
      }
      delayedCall(1.0, [this] {
        if (introClip_) introClip_->unload();
        introClip_.reset();
        buildLesson();
      });
    });
    introClip_->on(platform::ClipLoader::kFailed, [this, weak](eng::Event&) {
      if (!weak.lock() || isDisposed()) return;
      // The loader is released in the delayed call, once its own event handler has returned, and
      // not from inside that handler.
      delayedCall(1.0, [this] {
        introClip_.reset();
        buildLesson();
      });
    });
    introClip_->load("Dovrin7");
  });
}

// The order counts: showTag() uses the play/pause button made by buildControls(), and
// showFirstSlide() needs the type read by setTag().
void ContentScreen::buildLesson() {
  if (!games_) {
    bg_->setVisible(true);
    sun_->setVisible(true);
    buildSideBar();
  }
  buildControls();
  setTag();
  showFirstSlide();
}

void ContentScreen::showFirstSlide() {
  if (chNum_ > 0 && type_ == "swf") {
    // A first clip slide shows after a second, unless the child has moved on by then.
    const uint64_t serial = slideSerial_;
    delayedCall(1.0, [this, serial] {
      if (serial == slideSerial_ && !left_) showTag();
    });
  } else {
    showTag();
  }
  forward_->setVisible(chNum_ > 1);
}

void ContentScreen::buildSideBar() {
  const size_t n = content_->parts().size();
  sideBar_ = ui::LayoutGroup::vertical(h_ / 80);
  sideBar_->setName("sideBar");
  // Up to four parts share a fixed height of 4.5 ninths of the stage; beyond that each part adds a
  // ninth. At height 900 that is 450 for three parts and 600 for six.
  const float barH = n > 4 ? h_ / 9 * float(n) : h_ / 9 * 4.5f;
  sideBar_->setBoxSize(w_ / 7, barH);
  sideBar_->setBackground(ui::Skin::image(StartPoint::assets ? StartPoint::assets->getTexture("sideBar") : nullptr));
  sideBar_->setHorizontalAlign(eng::HAlign::Center);
  sideBar_->setVerticalAlign(eng::VAlign::Center);
  auto ids = content_->partIds();
  for (size_t i = 0; i < ids.size(); i++) {
    auto label = std::make_shared<SideLabel>("partButton" + std::to_string(i + 1), ids[i]);
    // The name must be the part id: updateLabels() finds the current label by comparing the two.
    label->setName(ids[i]);
    labels_.push_back(label);
    sideBar_->addChild(label);
    onTap(*label, [this, i] { jumpToPart(i); });
  }
  addChild(sideBar_);
  if (!labels_.empty()) {
    // The first slide is shown without updateLabels(), so its label is lit here.
    labels_[0]->glow();
    labels_[0]->setScale(1.1f);
  }
  sideBar_->validate();
  // Starts wholly above the top edge, then slides down into view.
  sideBar_->setPosition(0.015f * w_, -barH);
  sideBar_->tween(1.0, eng::Ease::Linear)->to(eng::Tween::Prop::Y, 0.166f * h_);
}

void ContentScreen::buildControls() {
  const float side = h_ / 14;
  // 1-2. Exit, home and back to lessons, at the top right.
  exit_ = namedStoreImage("exitButton");
  exit_->setWidth(side);
  exit_->setHeight(side);
  exit_->setPosition(w_ - 1.5f * side, h_ / 200);
  addChild(exit_);
  home_ = namedStoreImage("homeButton");
  home_->setWidth(side);
  home_->setHeight(side);
  home_->setPosition(exit_->x() - 1.3f * side, h_ / 200);
  addChild(home_);
  backToLessons_ = namedStoreImage("backToLessons");
  backToLessons_->setHeight(side);
  // setHeight() changed the vertical scale alone; copying it to the horizontal one keeps the
  // picture's proportions.
  backToLessons_->setScaleX(backToLessons_->scaleY());
  backToLessons_->setPosition(exit_->x() - 2.6f * side, h_ / 200);
  addChild(backToLessons_);
  // Hidden for the review units, and in games mode unless the child came from the lessons.
  backToLessons_->setVisible(!(isReviewUnit(StartPoint::unitID) || (games_ && !StartPoint::isFromLessons)));
  onTap(*exit_, quitCourse);
  onTap(*home_, [this] { leave(StartPoint::HOME_SCREEN); });
  onTap(*backToLessons_, [this] {
    leave(StartPoint::unitID == "activities" ? StartPoint::ACTIVITY_SCREEN : StartPoint::LESSONS_SCREEN);
  });

  // 3-4. Unit and lesson titles.
  auto frame = std::make_shared<TitleFrame>();
  frame->setName("titleFrame");
  frame->setPosition(w_ / 50, h_ / 250);
  addChild(frame);
  eng::TextFormat uf;
  uf.font = "Sans Font";
  uf.bold = true;
  uf.size = std::ceil(w_ / 38);
  uf.color = 0xFFDE00;
  uf.autoSize = eng::TextAutoSize::Width;
  unitTitle_ = eng::Text::make(0, h_ / 10, unitTitle(StartPoint::unitID), uf);
  unitTitle_->setName("unitTitle");
  unitTitle_->setPosition(w_ / 40, h_ / 200);
  addChild(unitTitle_);
  eng::TextFormat lf = uf;
  lf.size = std::ceil(w_ / 46);
  lf.color = 0xFFFFFF;
  lf.autoSize = eng::TextAutoSize::None;
  // The unit title sizes itself to its text, so the lesson title can follow it. At stage width
  // 1200 and a title 200 wide, the lesson title starts at 30 + 200 + 20 = 250.
  const float utW = unitTitle_->width();
  lessonTitle_ = eng::Text::make(2 * utW, h_ / 10, lessonTitle(StartPoint::unitID, StartPoint::lessonID), lf);
  lessonTitle_->setName("lessonTitle");
  lessonTitle_->setPosition(unitTitle_->x() + utW + w_ / 60, h_ / 100);
  addChild(lessonTitle_);

  // 5. The bottom row.
  const float rowH = h_ / 14, rowW = showWidth_ - showWidth_ / 6;
  bottomRow_ = ui::LayoutGroup::horizontal(rowH / 2);
  bottomRow_->setName("bottomRow");
  bottomRow_->setBoxSize(rowW, rowH);
  bottomRow_->setHorizontalAlign(eng::HAlign::Center);
  bottomRow_->setVerticalAlign(eng::VAlign::Center);
  back_ = namedStoreImage("backwardButton");
  refresh_ = namedStoreImage("refreshButton");
  forward_ = namedStoreImage("forwardButton");
  for (auto& b : {back_, refresh_, forward_}) {
    b->setWidth(rowH);
    b->setHeight(rowH);
    bottomRow_->addChild(b);
  }
  playPause_ = std::make_shared<PlayPauseButton>();
  playPause_->setName("playPauseButton");
  bottomRow_->addChild(playPause_);
  addChild(bottomRow_);
  for (auto& p : {playPause_->play, playPause_->pause}) {
    p->setWidth(rowH);
    p->setHeight(rowH);
  }
  bottomRow_->setPosition((w_ - rowW) / 2, h_ - 1.2f * rowH);
  bottomRow_->validate();
  back_->setVisible(false);
  playPause_->setVisible(false);
  forward_->setVisible(chNum_ > 1);
  onTap(*back_, [this] { goBack(); });
  onTap(*refresh_, [this] { refresh(); });
  onTap(*forward_, [this] { goForward(); });
  onTap(*playPause_, [this] { onPlayPauseTap(); });

  // 6. The mascot, hidden.
  mascot_ = std::make_shared<Mascot>();
  mascot_->setName("mascot");
  addChild(mascot_);

  // 7. The logo.
  logo_ = namedStoreImage("logo");
  setWidthKeepingAspect(*logo_, 0.12f * w_);
  logo_->setPosition(10, h_ - logo_->height() - 10);
  logo_->setVisible(!games_);
  addChild(logo_);
}

// Reads the slide without showing it, which lets showFirstSlide() delay the showing.
void ContentScreen::setTag() {
  type_ = content_->slideType(tagNum_);
  slideText_ = content_->slideText(tagNum_);
}

// Works from the slide index, because a part can span several slides and the arrows may cross from
// one part into the next.
void ContentScreen::updateLabels() {
  if (games_ || labels_.empty()) return;
  const std::string part = content_->partIdOf(tagNum_);
  for (auto& l : labels_) {
    bool current = l->name() == part;
    if (current) l->glow();
    else l->unglow();
    l->setScale(current ? 1.1f : 1.0f);
  }
  if (sideBar_) sideBar_->validate();
}

void ContentScreen::updateArrows() {
  back_->setVisible(tagNum_ > 0);
  // Adding 1 on the left avoids chNum_ - 1, which would wrap round for an empty lesson. With three
  // slides, index 0 shows forward, 1 shows both arrows and 2 shows back.
  forward_->setVisible(chNum_ > 0 && tagNum_ + 1 < chNum_);
}

void ContentScreen::goForward() {
  // A slide's "right" event also ends up here, so on the last slide it changes nothing.
  if (chNum_ == 0 || tagNum_ + 1 >= chNum_) return;
  tagNum_++;
  updateLabels();
  updateArrows();
  setTag();
  showTag();
}

void ContentScreen::goBack() {
  if (tagNum_ == 0) return;
  tagNum_--;
  updateLabels();
  updateArrows();
  setTag();
  showTag();
}

// Builds the same slide afresh, which restarts it from its beginning state.
void ContentScreen::refresh() {
  setTag();
  showTag();
}

void ContentScreen::jumpToPart(size_t label) {
  for (auto& l : labels_) {
    l->unglow();
    l->setScale(1);
  }
  if (label < labels_.size()) {
    labels_[label]->glow();
    labels_[label]->setScale(1.1f);
  }
  if (sideBar_) sideBar_->validate();
  // The target may lie past the last slide and is then cut back: with 12 slides, 12 becomes 11.
  // The test for zero slides must come before the subtraction, which is unsigned.
  size_t target = content_->jumpIndex(label);
  if (chNum_ == 0) return;
  tagNum_ = std::min(target, chNum_ - 1);
  updateArrows();
  playPause_->setVisible(false);
  setTag();
  showTag();
}

void ContentScreen::teardownGame() {
  if (slide_ && slideRow_) tearDownGame(*slideRow_, *slide_);
}

// Null when no slide is up, its row is not a video box or the object is of another class, so
// callers test the result.
VideoSlide* ContentScreen::currentVideo() const {
  return slideRow_ && slideRow_->placement == Placement::VideoBox ? dynamic_cast<VideoSlide*>(slide_.get()) : nullptr;
}

void ContentScreen::onPlayPauseTap() {
  if (auto* v = currentVideo()) v->togglePlay();
}

void ContentScreen::dropSlide() {
  // Must run while slide_ and slideRow_ are still set, as the teardown needs both.
  teardownGame();
  if (slide_) {
    slide_->removeFromParent(true);
    // The slide may be replacing itself from inside its own call ("right"): its memory goes
    // after this frame; it is inert from now on.
    eng::engine().releaseLater(slide_);
  }
  slide_.reset();
  slideRow_ = nullptr;
}

void ContentScreen::showTag() {
  if (left_) return;
  // Counts every showing, even a refresh of the same slide, so that a pending first showing is
  // dropped.
  slideSerial_++;
  // 1. Every sound stops.
  if (eng::SoundSystem::exists()) eng::SoundSystem::current().stopAll();
  // 2-6. The game teardown, then the slide (a video, clip or picture among them) and
  // everything else of the content area go.
  dropSlide();
  // Clears the content area alone. A slide placed on the whole screen is a child of this screen
  // instead, and dropSlide() has already removed it.
  dataShow_->removeChildren(true);

  // 7. Mascot and play/pause button by the new type's row.
  const SlideType* row = findSlideType(type_);
  if (row && row->hidesMascot) hideMissZelvi();
  // An unknown type has no row: the button is hidden, the area stays empty and the function ends
  // below.
  playPause_->setVisible(row && row->placement == Placement::VideoBox);

  // 8. The new slide: made, added, sized, then listened to.
  if (!row || !row->build || chNum_ == 0) return;
  auto obj = row->build(SlideValue::fromText(slideText_));
  if (!obj) return;
  slide_ = obj;
  slideRow_ = row;
  switch (row->placement) {
    case Placement::Screen:
      // The margins match on both sides: at width 1366 the slide starts at 25 and is 1316 wide,
      // leaving 25 on the right.
      obj->setPosition(w_ / 54.64f, h_ / 13);
      addChild(obj);
      obj->setWidth(w_ - w_ / 27.32f);
      obj->setHeight(h_ - h_ / 6);
      break;
    // These placements get no size here.
    case Placement::VideoBox:
    case Placement::OverArea:
    case Placement::OwnSize:
      dataShow_->addChild(obj);
      break;
    case Placement::ReadingBox:
      dataShow_->addChild(obj);
      obj->setWidth(showWidth_);
      obj->setHeight(h_ - h_ / 16);
      break;
    case Placement::Area:
      dataShow_->addChild(obj);
      obj->setWidth(showWidth_);
      obj->setHeight(h_ - h_ / 6);
      break;
  }
  // Relies on slide_ and slideRow_ being set above, since currentVideo() reads both.
  if (auto* v = currentVideo()) v->attachButton(playPause_);
  // Listening starts last, so an event sent while the slide is being added or sized cannot move
  // the lesson on.
  if (row->events.right) obj->on("right", [this](eng::Event&) { goForward(); });
  if (row->events.react) obj->on(REACT, [this](eng::Event&) { reactMissZelvi(); });
  if (row->events.stopSpeak) obj->on(STOPSPEAK, [this](eng::Event&) { stopSpeak(); });
}

void ContentScreen::leave(const char* screenId) {
  // From here the player and its slide are inert: the slide goes with everything it has
  // pending, and nothing scheduled by the player shows a slide or plays the mascot any more
  // while the screen slides away.
  left_ = true;
  if (eng::SoundSystem::exists()) eng::SoundSystem::current().stopAll();
  dropSlide();
  // Comes after the slide has been dropped, so its teardown runs before the next screen is asked
  // for.
  openScreen(screenId, false);
}

void ContentScreen::hideMissZelvi() {
  if (mascot_) mascot_->hide();
}

void ContentScreen::reactMissZelvi() {
  // Unlike stopSpeak(), this would start something new, so it is refused once the screen is being
  // left.
  if (mascot_ && !left_) mascot_->react(reactType);
}

void ContentScreen::stopSpeak() {
  if (mascot_) mascot_->stopSpeak();
}

void ContentScreen::onDispose() {
  if (introClip_) introClip_->unload();
  introClip_.reset();
  // With slide_ empty, currentVideo() gives null too, so a late tap on play/pause does nothing.
  slide_.reset();
}

}  // namespace quorvel
