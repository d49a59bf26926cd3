/*
 * Builds the home menu in two steps and stops its motion when an icon is tapped. onAddedToStage
 * lays out the landscape, logo, icons and green strip at once, then queues the clouds, plane,
 * bottom row and corner buttons for 0.1 s later. The clouds and plane are slotted in by the
 * background's child index, while the row and buttons go on top. The builders scale by w_ and h_,
 * so these are read from the stage first. An icon's REMOVETWEENS event leads to removeTweens,
 * which cancels what is queued or drifting.
 */
#include "screens/home_screen.h"

#include "app/start_point.h"
#include "engine/engine.h"
#include "engine/touch.h"
#include "objects/menus/home_icon.h"
#include "objects/menus/menu_widgets.h"
#include "objects/menus/mute_button.h"
#include "objects/player/player_widgets.h"
#include "objects/menus/social_media_button.h"
#include "objects/common/touch_util.h"
#include "ui/layout_group.h"

namespace quorvel {

namespace {

// The order is height, x, y: {0.2, 0.33, 0.37} on a 1280 by 800 stage gives an icon 160 high that
// ends at 422.4, 296.
struct IconPlace {
  const char* texture;
  float height, x, y;  // fractions of the stage height, width, height
};

// The unit icons fly in, in this order.
constexpr IconPlace kUnitIcons[] = {
    {"unit10Icon000", 0.2f, 0.33f, 0.37f}, {"unit11Icon000", 0.2f, 0.51f, 0.34f},
    {"unit12Icon000", 0.2f, 0.69f, 0.31f}, {"unit13Icon000", 0.2f, 0.87f, 0.34f},
    {"unit14Icon000", 0.2f, 0.48f, 0.54f}, {"unit15Icon000", 0.2f, 0.73f, 0.54f},
    {"unit16Icon000", 0.2f, 0.60f, 0.74f},
};
// These are placed at their final spot at once, with no fly-in.
constexpr IconPlace kStillIcons[] = {
    {"review3Icon00", 0.1f, 0.08f, 0.35f},
    {"review4Icon00", 0.1f, 0.07f, 0.44f},
    {"activitiesIcon00", 0.3f, 0.153f, 0.57f},
};

}  // namespace

// Built on the first call and kept until the program ends, so the returned reference stays valid.
// An entry with an empty url, like the last one, still reacts to touch but opens nothing.
const std::vector<HomeScreen::PageButton>& HomeScreen::pageButtons() {
  static const std::vector<PageButton> buttons = {
      {"site", "site", QUORVEL_SITE_CAPTION, "Sans Font", QUORVEL_SITE_URL},
      {"instagram", "instagram", QUORVEL_INSTAGRAM_CAPTION, "Sans Font", QUORVEL_INSTAGRAM_URL},
      {"facebook", "facebook", "Nuvak", "URW Font", QUORVEL_FACEBOOK_URL},
      {"youtube", "youtube", QUORVEL_YOUTUBE_CAPTION, "URW Font", QUORVEL_YOUTUBE_URL},
      {"whatsapp", "whatsappIcon", QUORVEL_PHONE_CAPTION, "Sans Font", ""},
  };
  return buttons;
}

void HomeScreen::onAddedToStage() {
  // Being added to a stage again must not build a second set of children.
  if (built_) return;
  built_ = true;
  setName(StartPoint::HOME_SCREEN);
  w_ = stageW();
  h_ = stageH();

  auto sky = namedStoreImage("activitySky");
  sky->setWidth(w_);
  sky->setHeight(h_);
  addChild(sky);
  background_ = namedStoreImage("homeBG");
  background_->setWidth(w_);
  background_->setHeight(h_);
  addChild(background_);
  auto logo = namedStoreImage("logo");
  if (logo->width() > 0) logo->setScale(0.12f * w_ / logo->width());
  logo->setPosition(10, 20);
  addChild(logo);
  buildIcons();
  auto strip = eng::Quad::make(w_, 0.07f * h_, 0x46B112);
  strip->setName("greenStrip");
  strip->setY(h_ - 0.07f * h_);
  addChild(strip);

  // Both calls are kept in pending_ so that leaving within the first 0.1 s can still cancel them.
  pending_.push_back(delayedCall(0.1, [this] { buildCloudsAndPlane(); }));
  pending_.push_back(delayedCall(0.1, [this] {
    buildBottomRow();
    buildCornerButtons();
  }));
}

// Each unit icon starts at its own x, at 0.2 of the height, small and transparent, then moves,
// grows and fades in over 0.5 s. Starts are 0.2 s apart, so the seven begin at 1.0 to 2.2 s and
// the last arrives at 2.7 s.
void HomeScreen::buildIcons() {
  double delay = 1.0;
  for (const auto& p : kUnitIcons) {
    auto icon = std::make_shared<HomeIcon>(p.texture, p.height * h_);
    addChild(icon);
    icon->setPosition(p.x * w_, 0.2f * h_);
    icon->setScale(0.1f);
    icon->setAlpha(0);
    icon->tween(0.5, eng::Ease::EaseOut)->moveTo(p.x * w_, p.y * h_).scaleTo(1).fadeTo(1).delay(delay);
    delay += 0.2;
    icons_.push_back(icon);
  }
  for (const auto& p : kStillIcons) {
    auto icon = std::make_shared<HomeIcon>(p.texture, p.height * h_);
    addChild(icon);
    icon->setPosition(p.x * w_, p.y * h_);
    icons_.push_back(icon);
  }
  for (auto& icon : icons_) icon->on(REMOVETWEENS, [this](eng::Event&) { removeTweens(); });
}

void HomeScreen::buildCloudsAndPlane() {
  // Both pass beneath the logo, the icons and the strip.
  size_t at = size_t(childIndex(background_.get())) + 1;
  clouds_ = namedStoreImage("activityClouds");
  if (clouds_->height() > 0) clouds_->setScale(0.17f * h_ / clouds_->height());
  clouds_->setPosition(0.5f * w_, 0);
  // The index moves on after the clouds, so the plane lands directly above them.
  addChildAt(clouds_, at++);
  cloudsTween_ = clouds_->tween(50, eng::Ease::Linear);
  cloudsTween_->to(eng::Tween::Prop::X, -clouds_->width()).onComplete([this] { cloudsCrossing(); });

  auto frames = StartPoint::assets ? StartPoint::assets->getTextures("plane000") : std::vector<eng::TexturePtr>{};
  plane_ = eng::Clip::make(std::move(frames), 12);
  plane_->setName("plane");
  if (plane_->width() > 0) plane_->setScale(w_ / 4.5f / plane_->width());
  plane_->setPosition(w_ + plane_->width(), 0.48f * h_);
  plane_->play();
  addChildAt(plane_, at);
  planeTween_ = plane_->tween(10, eng::Ease::Linear);
  planeTween_->to(eng::Tween::Prop::X, 0.35f * w_);
}

void HomeScreen::cloudsCrossing() {
  // From the first crossing on, the clouds enter from beyond the right edge.
  clouds_->setX(1.1f * w_);
  // The path is now 1.1 w plus the clouds' width instead of 0.5 w plus that width, still in 50 s,
  // so they drift faster than on the first crossing.
  cloudsTween_ = clouds_->tween(50, eng::Ease::Linear);
  cloudsTween_->to(eng::Tween::Prop::X, -clouds_->width()).repeat(10000);
}

void HomeScreen::buildBottomRow() {
  const float rowH = 0.05f * h_;
  bottomRow_ = ui::LayoutGroup::horizontal(0.045f * w_);
  bottomRow_->setName("bottomRow");
  bottomRow_->setBoxSize(w_, rowH);
  bottomRow_->setPadding(0, 0, 0, 0.02f * w_);
  bottomRow_->setVerticalAlign(eng::VAlign::Center);
  // This centres the row on the green strip: at height 800 the strip spans 744 to 800 and the row
  // 752 to 792.
  bottomRow_->setY(h_ - 1.2f * rowH);
  addChild(bottomRow_);
  for (const auto& pb : pageButtons()) {
    auto b = std::make_shared<SocialMediaButton>(pb.icon, pb.caption, pb.font);
    b->setName(pb.name);
    bottomRow_->addChild(b);  // builds itself: the row is on the stage
    b->alignPivotCenter();
    // The handler belongs to the button itself, so it captures a plain pointer; a shared one would
    // keep the button alive in a cycle.
    eng::Node* raw = b.get();
    const std::string url = pb.url;
    b->on(eng::kTouch, [raw, url](eng::Event& e) {
      auto& te = static_cast<eng::TouchEvent&>(e);
      raw->setScale(te.interactsWith(raw) ? 1.2f : 1.0f);
      // Acting on Began alone opens the page once per press, not again while the finger moves or
      // lifts.
      if (!url.empty() && te.getTouch(raw, eng::TouchPhase::Began)) {
        auto& open = eng::engine().openUrl;
        if (open) open(url);
      }
    });
    buttons_.push_back(b);
  }
  bottomRow_->layout();
}

void HomeScreen::buildCornerButtons() {
  const float side = h_ / 12;
  exit_ = namedStoreImage("exitButton");
  exit_->setWidth(side);
  exit_->setHeight(side);
  exit_->setPosition(w_ - 1.5f * side, h_ / 200);
  addChild(exit_);
  onTap(*exit_, quitCourse);

  mute_ = std::make_shared<MuteButton>();
  mute_->setName("muteButton");
  addChild(mute_);
  // The factor takes w / 20 as the button's unscaled size: on a 1280 by 800 stage it is 66.7 / 64,
  // about 1.04.
  mute_->setScale(side / (w_ / 20));
  mute_->setPosition(exit_->x() - 1.2f * side, h_ / 200);
  MuteButton* mute = mute_.get();
  onTap(*mute_, [mute] { menuMusic::toggle(*mute); });
  menuMusic::onEntry(*mute_);
}

void HomeScreen::removeTweens() {
  // An icon was tapped: the screen is being left, so what it still has pending stops too
  // (a tap can come before the clouds and the plane exist).
  for (auto& c : pending_) c->cancel();
  pending_.clear();
  if (clouds_) clouds_->removeTweens();
  if (cloudsTween_) cloudsTween_->cancel();
  if (plane_) plane_->removeTweens();
  if (planeTween_) planeTween_->cancel();
}

}  // namespace quorvel
