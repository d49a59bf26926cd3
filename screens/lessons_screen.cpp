/*
 * Shows a unit's lessons as icons that slide in and, when the unit is not listed in
 * StartPoint::existingUnits, covers them while a DownloadManager finds out where its media are.
 * The manager answers with one of three events: the cover is removed, the download screen opens,
 * or the unavailable text appears. Ways off the menu go through the base class's removeTweens,
 * which calls onLeave here and silences the manager. After that, left() is true, and choose and
 * onAvailable do nothing.
 */
#include "screens/lessons_screen.h"

#include <algorithm>
#include <cmath>

#include "app/download_manager.h"
#include "app/start_point.h"
#include "app/unit_download.h"
#include "engine/text.h"
#include "engine/trace.h"
#include "objects/menus/lets_board.h"
#include "objects/menus/menu_widgets.h"
#include "objects/menus/mute_button.h"
#include "objects/common/touch_util.h"
#include "ui/image_loader.h"

namespace quorvel {

namespace {

// Top-left corners of the six places, as fractions of the stage width and height.
constexpr float kPlaces[LessonsScreen::PLACES][2] = {
    {0.03f, 0.46f}, {0.18f, 0.45f}, {0.35f, 0.40f}, {0.52f, 0.35f}, {0.67f, 0.25f}, {0.82f, 0.30f},
};

// The units whose lessons end with a song besides the review and the board's two lessons.
bool endsWithFour(const std::string& unit) { return unit == "unit10" || unit == "unit13" || unit == "unit15"; }

}  // namespace

// Without assets doc_ stays null; iconLessons then returns no ids and the review icon takes the
// first place.
LessonsScreen::LessonsScreen() {
  setName(StartPoint::LESSONS_SCREEN);
  doc_ = StartPoint::assets ? StartPoint::assets->getXml("quorvel1") : nullptr;
}

// Defined here because the header only declares DownloadManager, and destroying the unique_ptr
// needs the complete type.
LessonsScreen::~LessonsScreen() = default;

bool LessonsScreen::asking() const { return manager_ && manager_->probing(); }

// A unit with 8 lessons gets 5 icons, or 4 if it is unit10, unit13 or unit15. With 9 lessons in
// another unit, 6 remain, so five are shown and the excess is traced. The size check before the
// subtraction keeps a short list from wrapping round to a huge unsigned count.
std::vector<std::string> LessonsScreen::iconLessons(const XmlDoc& doc, const std::string& unitId) {
  std::vector<std::string> ids;
  if (!doc) return ids;
  auto lessons = LessonContent::lessonsOf(doc, unitId);
  const size_t trailing = endsWithFour(unitId) ? 4 : 3;
  const size_t n = lessons.size() > trailing ? lessons.size() - trailing : 0;
  for (size_t i = 0; i < n && ids.size() < PLACES - 1; i++) ids.push_back(attrOf(lessons[i], "id"));
  if (n > PLACES - 1)
    eng::trace("lessons menu: %s has %zu lessons for %zu places; the first %zu are shown", unitId.c_str(), n,
            PLACES - 1, PLACES - 1);
  return ids;
}

// The order of the calls matters: buildBack sets w_ and h_ and creates the sun picture that
// riseSun and startClouds rely on, and children added later lie above earlier ones.
void LessonsScreen::onAddedToStage() {
  if (built_) return;
  built_ = true;
  buildBack();

  // The unit's picture, bottom left, from the application folder.
  const float picH = 0.25f * h_;
  unitPicture_ = ui::ImageLoader::make("media/images/" + StartPoint::unitID + ".png");
  unitPicture_->setName("unitPicture");
  unitPicture_->setBoxHeight(picH);
  unitPicture_->setAlign(ui::HAlign::Left, ui::VAlign::Top);
  unitPicture_->setPosition(0.01f * w_, h_ - 0.01f * w_ - picH);
  addChild(unitPicture_);

  buildIcons();
  buildBoard();
  buildBridge(0.7f * w_, 0);
  riseSun();
  keep(delayedCall(0.1, [this] { startClouds(); }));
  checkAvailability();
  // Above the busy layer, so they stay usable while it covers the menu.
  buildCornerButtons();
}

// The clip waits left of the stage and slides to its place in 1 s, each place starting 0.2 s after
// the one before. On a 1280 by 800 stage, place 2 goes from x -256 to 448 at y 320, starting at
// 1.4 s. The place must be below PLACES, since it indexes kPlaces unchecked.
std::shared_ptr<eng::Clip> LessonsScreen::enter(const std::string& sequence, const std::string& name, size_t place) {
  auto clip = menuClip(sequence, 12);
  clip->setName(name);
  if (clip->width() > 0) clip->setScale(w_ / 6 / clip->width());
  const float x = kPlaces[place][0] * w_, y = kPlaces[place][1] * h_;
  clip->setPosition(-1.2f * clip->width(), y);
  addChild(clip);
  auto t = clip->tween(1.0, eng::Ease::EaseOut);
  t->moveTo(x, y).delay(1.0 + 0.2 * double(place));
  keep(t);
  playWhileTouched(*clip);
  onTap(*clip, [this, name] { choose(name); });
  return clip;
}

void LessonsScreen::buildIcons() {
  size_t place = 0;
  for (const std::string& id : iconLessons(doc_, StartPoint::unitID)) {
    // "lesson 23" uses the sequence "lesson23Icon000".
    icons_.push_back(enter("lesson" + (id.size() > 7 ? id.substr(7) : std::string()) + "Icon000", id, place++));
  }
  // The review icon follows the last lesson directly; as iconLessons returns at most five ids, its
  // index is at most 5.
  review_ = enter("reviewIcon000", "Review", place);
}

// The board hangs just above the stage, waits 1.8 s and drops in over 1 s, so it rests at 2.8 s.
void LessonsScreen::buildBoard() {
  board_ = std::make_shared<LetsBoard>();
  board_->setName("LetsBoard");
  addChild(board_);  // builds itself: the screen is on the stage
  if (board_->width() > 0) board_->setScale(0.18f * w_ / board_->width());
  board_->setPosition(100, -board_->height());
  board_->on(REMOVETWEENS, [this](eng::Event&) { removeTweens(); });
  auto t = board_->tween(1.0, eng::Ease::Linear);
  t->to(eng::Tween::Prop::Y, 0).delay(1.8);
  keep(t);
}

// The first choice marks the menu as left, so a second tap cannot open another player.
void LessonsScreen::choose(const std::string& lessonID) {
  if (left()) return;
  removeTweens();
  openLessonPlayer(lessonID, true);
}

void LessonsScreen::checkAvailability() {
  const auto& have = StartPoint::existingUnits;
  if (std::find(have.begin(), have.end(), StartPoint::unitID) != have.end()) return;

  busyQuad_ = eng::Quad::make(w_, h_, 0xFFFFFF);
  busyQuad_->setName("busyLayer");
  busyQuad_->setAlpha(0.6f);  // still takes every touch meant for what lies beneath
  addChild(busyQuad_);
  auto frames = StartPoint::assets ? StartPoint::assets->getTextures("pi00") : std::vector<eng::TexturePtr>{};
  busyClip_ = eng::Clip::make(std::move(frames), 30);
  busyClip_->setName("busyClip");
  const float side = 0.15f * h_;
  busyClip_->setWidth(side);
  busyClip_->setHeight(side);
  busyClip_->setPosition((w_ - side) / 2, (h_ - side) / 2);
  busyClip_->play();
  addChild(busyClip_);
  eng::TextFormat f;
  f.font = StartPoint::COMIC_SANS_FONT;
  f.italic = true;
  f.size = std::ceil(w_ / 36);
  f.color = 0x000000;
  f.hAlign = eng::HAlign::Center;
  unavailable_ = eng::Text::make(w_, 1.6f * f.size, UNAVAILABLE_TEXT, f);
  unavailable_->setName("unavailableText");
  // This puts the text above the clip: at 1280 by 800 it spans 268 to 325.6, and the clip begins
  // at 340.
  unavailable_->setY(h_ / 2 - side / 2 - 2 * f.size);
  unavailable_->setVisible(false);
  addChild(unavailable_);

  manager_ = std::make_unique<DownloadManager>(unitDownloadConfig());
  manager_->tieTo(weak_from_this());
  manager_->on(DownloadManager::EXISTS, [this](eng::Event&) { onExists(); });
  manager_->on(DownloadManager::AVAILABLE, [this](eng::Event&) { onAvailable(); });
  manager_->on(DownloadManager::UNAVAILABLE, [this](eng::Event&) { onUnavailable(); });
  // The layers and handlers must be in place before this call, or an immediate answer would find
  // nothing to remove or nobody listening.
  manager_->select();  // "exists" comes inside the call
}

// The manager is not released here, because its select() may still be running further up the call
// stack.
void LessonsScreen::onExists() {
  for (eng::NodePtr n : {eng::NodePtr(busyQuad_), eng::NodePtr(busyClip_), eng::NodePtr(unavailable_)})
    if (n) n->removeFromParent(true);
  busyQuad_.reset();
  busyClip_.reset();
  unavailable_.reset();
}

// The removeTweens call also detaches the manager's handlers through onLeave, before the next
// screen opens.
void LessonsScreen::onAvailable() {
  if (left()) return;
  menuMusic::stopForPlayer();
  removeTweens();
  openScreen(StartPoint::DOWNLOAD_SCREEN, true);
}

void LessonsScreen::onUnavailable() {
  // The white layer stays: only exit, home and mute, above it, lead on.
  if (busyClip_) {
    busyClip_->removeFromParent(true);
    busyClip_.reset();
  }
  if (unavailable_) unavailable_->setVisible(true);
}

void LessonsScreen::onLeave() {
  // A late answer changes nothing: no screen switch, no change to the music.
  if (manager_) {
    // Handlers go first, so nothing raised during the cancel can reach this screen. There is no
    // manager when the unit was already in the list.
    manager_->offAll();
    manager_->cancel();
  }
}

void LessonsScreen::onDispose() {
  // The handlers hold a plain this, so the manager goes before the base class takes the screen
  // apart.
  manager_.reset();
  MenuScreen::onDispose();
}

}  // namespace quorvel
