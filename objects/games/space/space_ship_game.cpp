#include "objects/games/space/space_ship_game.h"

#include <algorithm>

#include "app/lesson_content.h"
#include "app/start_point.h"
#include "objects/activities/frame/activity_frame.h"
#include "objects/common/store_image.h"
#include "objects/common/touch_util.h"
#include "ui/image_loader.h"

namespace quorvel {

namespace {
eng::ChannelPtr playStoreSound(const char* name, double volume = 1) {
  auto snd = StartPoint::assets ? StartPoint::assets->getSound(name) : nullptr;
  auto ch = eng::SoundSystem::current().play(snd);
  if (volume != 1) ch->setVolume(volume);
  return ch;
}
}  // namespace

size_t SpaceShipGame::readRounds() {
  attacks_.clear();
  for (auto a : xml().children("attack")) {
    Attack attack{attrOf(a, "main"), attrOf(a, "sound"), {}};
    for (auto op : a.children("op")) attack.ops.push_back({attrOf(op, "id"), textOf(op)});
    attacks_.push_back(std::move(attack));
  }
  return attacks_.size();
}

std::vector<GameOption> SpaceShipGame::roundOptions() { return shownOptions(attacks_[count].ops, "1", kShips); }
std::string SpaceShipGame::roundPrompt() const { return attacks_[count].main; }
std::string SpaceShipGame::roundSound() const { return attacks_[count].sound; }

size_t SpaceShipGameNew::readRounds() {
  pool = UnitWordPool::build();
  return pool.rounds();
}

std::vector<GameOption> SpaceShipGameNew::roundOptions() {
  std::vector<GameOption> out;
  for (auto& e : pool.options(count)) out.push_back({e.word, e.word});
  return out;
}

void SpaceShipGame::prepareGame() {
  const float barTop = bar.scoreBoard->y();
  gun = std::make_shared<SpaceGun>();
  gun->setName("gun");
  addChild(gun);
  gun->setPosition((bgW - gun->gunWidth()) / 2, barTop - gun->gunHeight());
  const float side = bgH / 4;
  pictureBox = ui::ImageLoader::make();
  pictureBox->setName("pictureBox");
  pictureBox->setBoxSize(side, side);
  pictureBox->setPosition(bgH / 20, barTop - side);
  pictureBox->setTouchable(false);
  addChild(pictureBox);
}

size_t SpaceShipGame::shotsInFlight() const {
  return size_t(std::count_if(shots_.begin(), shots_.end(), [](const Shot& s) { return s.flight->running(); }));
}

bool SpaceShipGame::roundOpen(size_t round) const {
  // A later round's shot never lands in an earlier round; a settled round judges nothing.
  return round < round_ || (round == round_ && !roundSettled_);
}

void SpaceShipGame::setUpRound() {
  if (stopped()) return;
  round_++;
  roundSettled_ = roundWon_ = false;
  options = roundOptions();
  startPrompt(roundSound());
  const std::string prompt = roundPrompt();
  if (isPictureFile(prompt)) {
    pictureBox->setSource(StartPoint::appPath("media/images/" + prompt));
    gun->title->setVisible(false);
  } else {
    gun->title->setText(prompt);
    gun->title->setVisible(true);
    pictureBox->setSource("");
  }
  prepareShips();
}

void SpaceShipGame::prepareShips() {
  for (auto& d : descents_) d->cancel();
  descents_.clear();
  for (auto& s : ships) {
    s->removeTweens();
    s->removeFromParent(true);
  }
  ships.clear();
  hit_.clear();
  // The ships reach the bottom together, 31 s after the setup (also a round without ships ends).
  if (descentEnd_) descentEnd_->cancel();
  descentEnd_ = later(kEnter + kSink, [this, round = round_] { descentEnded(round); });
  for (size_t i = 0; i < options.size(); i++) {
    auto ship = std::make_shared<SpaceShip>(options[i].label);
    ship->setName(options[i].id);
    addChild(ship);
    const float w = ship->shipWidth(), h = ship->shipHeight();
    // Anchored at its bottom centre, at a sixth, a half and five sixths of the width.
    ship->setPivot(w / 2, h);
    ship->setPosition(bgW * float(2 * i + 1) / 6, h);
    auto descent = eng::Sequence::create(ship);
    descent->move(ship, kEnter, eng::Ease::Linear, [h](eng::Tween& t) { t.to(eng::Tween::Prop::Y, 1.1f * h); })
        .move(ship, kSink, eng::Ease::Linear, [this](eng::Tween& t) { t.to(eng::Tween::Prop::Y, bgH); });
    descent->start();
    descents_.push_back(descent);
    std::weak_ptr<SpaceShip> weak = ship;
    onTap(*ship, [this, weak] {
      if (auto s = weak.lock()) onShipTap(s);
    });
    ships.push_back(ship);
  }
}

void SpaceShipGame::onShipTap(const std::shared_ptr<SpaceShip>& ship) {
  const State s = state();
  if (s == State::Stopped || s == State::Ended || s == State::Idle || !roundOpen(round_)) return;
  Shot shot{ship, ship->name(), rightId(), round_, eng::Sequence::create(shared_from_this())};
  auto bullet = std::make_shared<eng::Quad>(gun->gunWidth() / 10, gun->gunWidth() / 10, 0xFF0000);
  bullet->setName("bullet");
  bullet->setTouchable(false);
  const float gunX = ship->x() - gun->gunWidth() / 2;
  std::weak_ptr<SpaceShip> weakShip = ship;
  float lastBottom = ship->y();
  shot.flight->move(gun, kGunMove, eng::Ease::EaseOut, [gunX](eng::Tween& t) { t.to(eng::Tween::Prop::X, gunX); })
      .then([this, bullet] {
        bullet->setPosition(gun->x() + (gun->gunWidth() - bullet->width()) / 2, gun->y() - bullet->height());
        addChild(bullet);
        playStoreSound("bullet");
      })
      .move(bullet, kBulletFlight, eng::Ease::Linear, [weakShip, lastBottom](eng::Tween& t) {
        // Up to the ship's bottom as it stands now (where it stood, if it has gone).
        auto s = weakShip.lock();
        t.to(eng::Tween::Prop::Y, s && !s->isDisposed() ? s->y() : lastBottom);
      })
      .then([this, bullet, held = Shot{shot.ship, shot.shipId, shot.rightId, shot.round, nullptr}] {
        // The bullet goes, and the shot is judged by what it carries, not by the ship.
        bullet->removeFromParent(true);
        judge(held);
      });
  shots_.push_back(shot);
  std::erase_if(shots_, [](const Shot& s) { return s.flight->finished(); });
  shot.flight->start();
}

void SpaceShipGame::judge(const Shot& shot) {
  if (stopped() || !roundOpen(shot.round)) return;
  if (shot.shipId != shot.rightId) {
    countWrong();
    return;
  }
  auto ship = shot.ship.lock();
  const bool alreadyHit =
      std::any_of(hit_.begin(), hit_.end(), [&](const std::weak_ptr<SpaceShip>& h) { return h.lock() == ship; });
  // A right ship already hit, or one of a round that has moved on, counts nothing.
  if (alreadyHit || shot.round != round_ || roundWon_ || !ship || ship->isDisposed()) return;
  playStoreSound("explosion", 0.3);
  ship->setTouchable(false);
  hit_.push_back(ship);
  roundWon_ = true;
  countWin();
  ship->explode();
  std::weak_ptr<SpaceShip> weak = ship;
  later(kExplosion, [weak] {
    if (auto s = weak.lock()) s->stop();
  });
  if (count >= rounds) {
    // The last round: the ships stand still, and the question follows a second later.
    roundSettled_ = true;
    stopShips();
  }
  endCheck();
}

void SpaceShipGame::descentEnded(size_t round) {
  // The ships of a round already won or settled sink on to the bottom: nothing more happens.
  if (stopped() || round != round_ || roundWon_ || roundSettled_) return;
  roundSettled_ = true;
  if (count + 1 >= rounds) stopShips();
  roundLost();
}

void SpaceShipGame::stopShips() {
  if (descentEnd_) descentEnd_->cancel();
  for (auto& d : descents_) d->cancel();
  for (auto& s : ships) s->removeTweens();
}

void SpaceShipGame::onStopped() {
  for (auto& s : shots_) s.flight->cancel();
  shots_.clear();
  stopShips();
  for (auto& s : ships) s->stop();
}

}  // namespace quorvel
