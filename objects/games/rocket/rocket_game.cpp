#include "objects/games/rocket/rocket_game.h"

#include "app/start_point.h"
#include "objects/activities/frame/draw_shuffle.h"
#include "objects/common/touch_util.h"

namespace quorvel {

GameRow rows::rocketGames(const char* className) {
  GameRow r;
  r.className = className;
  r.background = "rocketGameBG";
  r.bgWidth = {1 - 1.f / 14, 0};
  r.bgHeight = {0, 1 - 1.f / 6};
  r.time.shown = true;
  r.nextRoundDelay = 0.5;
  return r;
}

size_t RocketGame::readRounds() {
  launches_.clear();
  for (auto l : xml().children("launch")) {
    Launch launch{attrOf(l, "main"), attrOf(l, "sound"), {}};
    for (auto op : l.children("op")) launch.ops.push_back({attrOf(op, "id"), textOf(op)});
    launches_.push_back(std::move(launch));
  }
  return launches_.size();
}

std::vector<RocketGame::Option> RocketGame::roundOptions() {
  // More options than rockets: the right one is kept among the three shown.
  return shownOptions(launches_[count].ops, "1", kRockets);
}

std::string RocketGame::roundPrompt() const { return launches_[count].main; }
std::string RocketGame::roundSound() const { return launches_[count].sound; }

void RocketGame::setUpRound() {
  options = roundOptions();
  bar.setPrompt(roundPrompt());
  startPrompt(roundSound());
  prepareRockets();
}

void RocketGame::prepareRockets() {
  for (auto& r : rockets) r->removeFromParent(true);
  rockets.clear();
  shakes_.clear();
  // Side by side, centred at a quarter, a half and three quarters of the background (fewer
  // rockets share the width alike), their tops at 0.4 of its height.
  const size_t n = options.size();
  for (size_t i = 0; i < n; i++) {
    auto r = std::make_shared<Rocket>(options[i].label);
    r->setName(options[i].id);
    addChild(r);
    r->setPosition(bgW * float(i + 1) / float(n + 1) - r->rocketWidth() / 2, 0.4f * bgH);
    Rocket* raw = r.get();
    onTap(*r, [this, raw] { onRocketTap(*raw); });
    rockets.push_back(r);
  }
}

void RocketGame::onRocketTap(Rocket& r) {
  const State s = state();
  if (s == State::Running && isRight(r)) {
    countWin();
    r.setTouchable(false);
    r.launch();
    fly(r);
    if (launchSound) launchSound->stop();
    launchSound = eng::SoundSystem::current().play(StartPoint::assets ? StartPoint::assets->getSound("rocketLaunch") : nullptr);
  } else if (s == State::Running || s == State::Won) {
    countWrong();
    shakeIt(r);
  }
}

void RocketGame::fly(Rocket& r) {
  // After a second on the pad, straight up at constant speed until its top is two rocket
  // heights above the top edge.
  Rocket* raw = &r;
  r.tween(2, eng::Ease::Linear)
      ->delay(1)
      .to(eng::Tween::Prop::Y, -2 * r.rocketHeight())
      .onComplete([this, raw] {
        raw->stop();
        endCheck();
      });
}

void RocketGame::shakeIt(eng::Node& obj) {
  // A shake under way starts again from where the object rests.
  float base = obj.y();
  std::erase_if(shakes_, [](const Shake& s) { return s.node.expired() || s.tween->finished(); });
  for (auto& s : shakes_)
    if (s.node.lock().get() == &obj) base = s.baseY;
  std::erase_if(shakes_, [&](const Shake& s) { return s.node.lock().get() == &obj; });
  obj.removeTweens();
  obj.setY(base);
  auto t = obj.tween(0.5, eng::Ease::Linear);
  t->to(eng::Tween::Prop::Y, base - obj.height() / 6).reverse(true).repeat(2);
  shakes_.push_back({obj.weak_from_this(), base, t});
}

void RocketGame::onStopped() {
  if (launchSound) launchSound->stop();
  for (auto& r : rockets) {
    r->removeTweens();
    r->stop();
  }
}

size_t RocketGameNew::readRounds() {
  pool = UnitWordPool::build();
  return pool.rounds();
}

std::vector<RocketGame::Option> RocketGameNew::roundOptions() {
  std::vector<Option> out;
  for (auto& e : pool.options(count)) out.push_back({e.word, e.word});
  return out;
}

}  // namespace quorvel
