/*
 * Ties the scene graph's root to the engine and pauses the engine while the application is
 * inactive.
 */
#include "app/quorvel1t2nuvak.h"

#include "app/start_point.h"
#include "engine/engine.h"

namespace quorvel {

Quorvel1T2Nuvak::Quorvel1T2Nuvak() {
  auto& e = eng::engine();
  e.hooks().deactivate = [this] { onDeactivate(); };
  e.hooks().activate = [this] { onActivate(); };
  e.start();
  root_ = std::make_shared<StartPoint>();
  e.stage().addChild(root_);
}

Quorvel1T2Nuvak::~Quorvel1T2Nuvak() {
  if (!eng::Engine::exists()) return;
  auto& e = eng::engine();
  // Both hooks capture this, so they must be cleared before the object goes.
  e.hooks().deactivate = nullptr;
  e.hooks().activate = nullptr;
  if (root_) root_->dispose();
}

void Quorvel1T2Nuvak::onDeactivate() {
  // Repeated calls return here, so stop() and start() alternate and the stage hears each change
  // once.
  if (!active_) return;
  active_ = false;
  eng::engine().stop();
  eng::engine().stage().dispatch(DEACTIVATE);
}

void Quorvel1T2Nuvak::onActivate() {
  if (active_) return;
  active_ = true;
  eng::engine().start();
  eng::engine().stage().dispatch(ACTIVATE);
}

}  // namespace quorvel
