// Particle configurations (defaults for missing keys) and the emitter's simulation and drawing.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "engine/particles.h"
#include "tests/engine/gl_scene.h"

using namespace eng;

TEST(ParticleConfigTest, MissingOrUnreadableKeysTakeTheirDefaults) {
  const ParticleConfig d;  // the documented defaults
  auto all = ParticleConfig::parse("<emitter/>");
  ASSERT_TRUE(all);
  EXPECT_EQ(all->type, ParticleConfig::Type::Gravity);
  EXPECT_EQ(all->maxParticles, d.maxParticles);
  EXPECT_EQ(all->duration, -1);
  EXPECT_EQ(all->lifespan, d.lifespan);
  EXPECT_EQ(all->angle, 270);
  EXPECT_EQ(all->startSize, 20);
  EXPECT_EQ(all->endSize, 20);
  EXPECT_EQ(all->startColor.a, 1);
  EXPECT_EQ(all->startColorVar.a, 0);
  EXPECT_FALSE(all->additive);

  // End values missing: they follow the start values that are given.
  auto partial = ParticleConfig::parse(
      "<emitter type='radial' maxParticles='50' startSize='8' rotationStart='45' startColor='#FF000080'"
      " speed='fast' gravityY='' lifespan='2.5' blend='add' texture='spark'/>");
  ASSERT_TRUE(partial);
  EXPECT_EQ(partial->type, ParticleConfig::Type::Radial);
  EXPECT_EQ(partial->maxParticles, 50);
  EXPECT_EQ(partial->endSize, 8);
  EXPECT_EQ(partial->rotationEnd, 45);
  EXPECT_FLOAT_EQ(partial->endColor.r, 1);
  EXPECT_FLOAT_EQ(partial->endColor.g, 0);
  EXPECT_NEAR(partial->endColor.a, 128 / 255.0, 1e-6);
  EXPECT_EQ(partial->speed, d.speed) << "unreadable number";
  auto huge = ParticleConfig::parse("<emitter speed='1e39' duration='-1e300' gravityX='1e38'/>");
  ASSERT_TRUE(huge);
  EXPECT_EQ(huge->speed, d.speed) << "a number too large for a float";
  EXPECT_EQ(huge->duration, d.duration);
  EXPECT_FLOAT_EQ(huge->gravityX, 1e38f);
  EXPECT_EQ(partial->gravityY, d.gravityY) << "empty number";
  EXPECT_EQ(partial->lifespan, 2.5f);
  EXPECT_TRUE(partial->additive);
  EXPECT_EQ(partial->texture, "spark");

  struct Color {
    const char* text;
    bool ok;
    float r, a;
  };
  for (const Color& c : {Color{"#FF000080", true, 1, 128 / 255.f}, Color{"00ff00", true, 0, 1}, Color{"#FFF", false, 0, 0},
                         Color{"#GG0000FF", false, 0, 0}, Color{"", false, 0, 0}}) {
    auto col = parseParticleColor(c.text);
    EXPECT_EQ(col.has_value(), c.ok) << c.text;
    if (col && c.ok) {
      EXPECT_NEAR(col->r, c.r, 1e-6) << c.text;
      EXPECT_NEAR(col->a, c.a, 1e-6) << c.text;
    }
  }
  auto badColor = ParticleConfig::parse("<emitter startColor='#12'/>");
  ASSERT_TRUE(badColor);
  EXPECT_EQ(badColor->startColor.r, 1) << "malformed colour keeps the default";

  for (const char* bad : {"", "<emitter", "<fountain/>", "not xml"})
    EXPECT_FALSE(ParticleConfig::parse(bad)) << bad;
}

namespace {
struct ParticleSimTest : ::testing::Test {
  Engine engine{[] {
    Engine::Options o;
    o.withGraphics = false;
    o.virtualTime = true;
    o.virtualAudio = true;
    o.seed = 7;
    return o;
  }()};
  void run(ParticleSystem& ps, double seconds, double dt = 1.0 / 24) {
    for (double t = 0; t < seconds - 1e-9; t += dt) ps.advanceTime(dt);
  }
};
}  // namespace

TEST_F(ParticleSimTest, GravityEmitterFillsUpToItsMaximumAndDiesOutAfterStop) {
  auto cfg = *ParticleConfig::parse(
      "<emitter maxParticles='20' lifespan='1' speed='0' gravityY='100' sourceVarX='10' startSize='4'/>");
  auto ps = ParticleSystem::make(cfg, nullptr);
  ps->setEmitterPosition(50, 50);
  ps->start();
  run(*ps, 0.5);
  // Twenty per second of life: about ten after half a second.
  EXPECT_NEAR(double(ps->numParticles()), 10, 1);
  run(*ps, 3);
  EXPECT_LE(ps->numParticles(), 20u);
  EXPECT_GE(ps->numParticles(), 18u);
  for (const auto& p : ps->particles()) {
    EXPECT_GE(p.y, 50);  // falling (screen y grows downwards)
    EXPECT_LE(std::abs(p.x - 50), 10.001f);
  }
  ps->stop();
  EXPECT_FALSE(ps->emitting());
  run(*ps, 1.05);
  EXPECT_EQ(ps->numParticles(), 0u);
}

TEST_F(ParticleSimTest, TimedEmissionEndsByItselfAndRadialParticlesCloseIn) {
  auto cfg = *ParticleConfig::parse(
      "<emitter type='radial' maxParticles='10' lifespan='1' maxRadius='40' minRadius='0' rotatePerSecond='90'/>");
  auto ps = ParticleSystem::make(cfg, nullptr);
  ps->start(0.25);
  run(*ps, 0.5);
  EXPECT_FALSE(ps->emitting());
  size_t n = ps->numParticles();
  EXPECT_GE(n, 2u);
  EXPECT_LE(n, 3u);
  for (const auto& p : ps->particles()) {
    float r = std::hypot(p.x, p.y);
    EXPECT_NEAR(r, 40 * (1 - p.age / p.life), 0.01);
  }
}

// Random numbers one call drew from the engine's source (each spawn with a life variance
// draws for its life first).
template <class F>
size_t drawsDuring(Engine& e, F&& f) {
  std::mt19937 before = e.rng();
  f();
  size_t n = 0;
  while (!(before == e.rng()) && n < 100000000) {
    before();
    n++;
  }
  return n;
}

TEST_F(ParticleSimTest, OneFrameSpawnsAtMostTheFreePlacesWhateverTheRate) {
  struct Case {
    const char* name;
    const char* xml;
    size_t maxAlive;
  } cases[] = {
      // A life that rounds to nothing: a rate of 100 000 a second; each particle dies at once.
      {"tiny life", "<emitter maxParticles='100' lifespan='0.00001' lifespanVar='0.00001'/>", 100},
      // Long lives: the system fills up and stays full; the owed spawns are dropped.
      {"full system", "<emitter maxParticles='100' lifespan='0.001' lifespanVar='10'/>", 100},
      // No life at all: nothing is ever spawned, nothing is drawn for it.
      {"no life", "<emitter maxParticles='10000' lifespan='0' lifespanVar='0'/>", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto ps = ParticleSystem::make(*ParticleConfig::parse(c.xml), nullptr);
    ps->start();
    size_t most = 0;
    for (int frame = 0; frame < 48; frame++) {
      size_t draws = drawsDuring(engine, [&] { ps->advanceTime(1.0 / 24); });
      // Two 32-bit draws per number; one number per spawn attempt (its life).
      most = std::max(most, draws / 2);
      EXPECT_LE(ps->numParticles(), c.maxAlive);
    }
    EXPECT_LE(most, size_t(ps->config().maxParticles)) << "spawn attempts in one frame";
    if (c.maxAlive == 0) EXPECT_EQ(most, 0u);
    else EXPECT_GT(most, 0u);
  }
}

namespace {
struct ParticleDrawTest : gltest::GlScene {};
}  // namespace

TEST_F(ParticleDrawTest, ParticlesAreDrawnInTheirColourAtTheEmitterWithTheNodesTransform) {
  auto white = gltest::textureOf(4, 4, {0xFFFFFFFF});
  auto cfg = *ParticleConfig::parse(
      "<emitter maxParticles='5' lifespan='1' speed='0' startSize='16' startColor='#FF0000FF'/>");
  auto ps = ParticleSystem::make(cfg, white);
  ps->setEmitterPosition(20, 20);
  ps->setPosition(60, 40);  // the emitter lands at (80, 60) on the stage
  stage().addChild(ps);
  ps->start();
  engine->advance(0.5);
  ASSERT_GT(ps->numParticles(), 0u);
  shoot();
  EXPECT_TRUE(gltest::near(at(80, 60), 0xFF0000));
  EXPECT_TRUE(gltest::near(at(80, 75), 0xFFFFFF)) << "outside the 16 px square";
  EXPECT_TRUE(gltest::near(at(20, 20), 0xFFFFFF)) << "the node's position applies";
}
