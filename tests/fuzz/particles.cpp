// Fuzz target: the particle settings reader and the emitter it configures. What it reads is
// within bounds (finite numbers, a capped particle count, no negative life), and a second of
// emission at uneven frame steps keeps at most maxParticles alive.
#include <cmath>
#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/particles.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

std::unique_ptr<eng::Engine> g_engine;

bool finiteColor(const eng::ParticleColor& c) {
  return std::isfinite(c.r) && std::isfinite(c.g) && std::isfinite(c.b) && std::isfinite(c.a);
}

void checkConfig(const eng::ParticleConfig& c) {
  FUZZ_CHECK(c.maxParticles >= 0 && c.maxParticles <= 10000, "maxParticles %d", c.maxParticles);
  FUZZ_CHECK(std::isfinite(c.lifespan) && c.lifespan >= 0, "lifespan %g", c.lifespan);
  const float numbers[] = {c.lifespanVar, c.sourceVarX, c.sourceVarY, c.speed, c.speedVar, c.angle, c.angleVar,
                           c.gravityX, c.gravityY, c.radialAccel, c.radialAccelVar, c.tangentialAccel,
                           c.tangentialAccelVar, c.maxRadius, c.maxRadiusVar, c.minRadius, c.rotatePerSecond,
                           c.rotatePerSecondVar, c.startSize, c.startSizeVar, c.endSize, c.endSizeVar,
                           c.rotationStart, c.rotationStartVar, c.rotationEnd, c.rotationEndVar};
  for (float v : numbers) FUZZ_CHECK(std::isfinite(v), "a setting is %g", v);
  FUZZ_CHECK(std::isfinite(c.duration), "duration %g", c.duration);
  FUZZ_CHECK(finiteColor(c.startColor) && finiteColor(c.startColorVar) && finiteColor(c.endColor) &&
                 finiteColor(c.endColorVar),
             "a colour is not finite");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  eng::Engine::Options o;
  o.withGraphics = false;
  o.virtualTime = true;
  o.virtualAudio = true;
  o.seed = 1;
  g_engine = std::make_unique<eng::Engine>(o);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto cfg = eng::ParticleConfig::parse(std::string(reinterpret_cast<const char*>(data), size));
  if (!cfg) return 0;
  checkConfig(*cfg);
  g_engine->reseed(uint32_t(size) + 1);
  auto ps = eng::ParticleSystem::make(*cfg, nullptr);
  ps->setEmitterPosition(100, 100);
  ps->start();
  // About two seconds in frames of uneven length, the last third after the emission stopped.
  const double steps[] = {1.0 / 24, 1.0 / 60, 0.25, 1.0 / 24, 0.001, 0.1};
  for (int i = 0; i < 30; i++) {
    if (i == 20) ps->stop();
    ps->advanceTime(steps[i % 6]);
    FUZZ_CHECK(ps->numParticles() <= size_t(cfg->maxParticles), "%zu particles alive, at most %d",
               ps->numParticles(), cfg->maxParticles);
  }
  (void)ps->localRect();
  return 0;
}
