/*
 * Reads emitter descriptions from XML, then simulates and draws the particles they describe. A
 * parsed ParticleConfig is handed to a ParticleSystem, start() opens emission, and the frame
 * listener set up in onAddedToStage() drives advanceTime(), which first ages the living particles
 * through step() and then creates new ones through spawn(). Random picks happen at birth only:
 * spawn() turns start and end values into rates per second, and step() just applies them. render()
 * and localRect() read the resulting list without changing it. The emission state is emitting_,
 * emitLeft_ and emitDebt_, which start() sets together.
 */
#include "engine/particles.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/assets.h"
#include "engine/clock.h"
#include "engine/engine.h"
#include "engine/renderer.h"

namespace eng {

namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;
// Bounds both the memory reserved by the constructor and the births possible in one frame for any
// parsed configuration.
constexpr int kMaxParticlesCap = 10000;

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

float readFloat(const pugi::xml_node& n, const char* name, float fallback) {
  pugi::xml_attribute a = n.attribute(name);
  if (!a) return fallback;
  const char* s = a.value();
  char* end = nullptr;
  // strtod stops at the first character it cannot use, so "12px" reads as 12, while "abc" leaves
  // end at s and gives the fallback.
  double v = std::strtod(s, &end);
  // A number too large for a float is as unreadable as no number.
  if (end == s || !std::isfinite(float(v))) return fallback;
  return float(v);
}

ParticleColor readColor(const pugi::xml_node& n, const char* name, ParticleColor fallback) {
  pugi::xml_attribute a = n.attribute(name);
  if (!a) return fallback;
  return parseParticleColor(a.value()).value_or(fallback);
}

// Clamping comes first because colour variances can push a component outside 0..1. Rounds to
// nearest: 0.5 becomes 127.5 and then 128.
uint8_t toByte(float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

std::optional<ParticleColor> parseParticleColor(const std::string& text) {
  std::string t = text;
  if (!t.empty() && t[0] == '#') t.erase(0, 1);
  // The leading # is optional. Six digits fill only r, g and b and leave alpha at 1, so "#FF8000"
  // gives 1, 0.502, 0, 1.
  if (t.size() != 6 && t.size() != 8) return std::nullopt;
  float c[4] = {1, 1, 1, 1};
  for (size_t i = 0; i < t.size() / 2; i++) {
    int hi = hexDigit(t[2 * i]), lo = hexDigit(t[2 * i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    c[i] = float(hi * 16 + lo) / 255.0f;
  }
  return ParticleColor{c[0], c[1], c[2], c[3]};
}

std::optional<ParticleConfig> ParticleConfig::parse(const std::string& xml) {
  pugi::xml_document doc;
  if (!doc.load_buffer(xml.data(), xml.size())) return std::nullopt;
  pugi::xml_node e = doc.child("emitter");
  if (!e) return std::nullopt;
  ParticleConfig c;
  c.texture = e.attribute("texture").as_string();
  c.type = std::string(e.attribute("type").as_string()) == "radial" ? Type::Radial : Type::Gravity;
  // Rounded, then limited: 99.6 gives 100 and -5 gives 0, a count for which start() does not begin
  // emitting.
  c.maxParticles = std::clamp(int(std::lround(readFloat(e, "maxParticles", float(c.maxParticles)))), 0, kMaxParticlesCap);
  c.duration = readFloat(e, "duration", float(c.duration));
  c.lifespan = std::max(0.0f, readFloat(e, "lifespan", c.lifespan));
  c.lifespanVar = readFloat(e, "lifespanVar", c.lifespanVar);
  c.sourceVarX = readFloat(e, "sourceVarX", c.sourceVarX);
  c.sourceVarY = readFloat(e, "sourceVarY", c.sourceVarY);
  c.speed = readFloat(e, "speed", c.speed);
  c.speedVar = readFloat(e, "speedVar", c.speedVar);
  c.angle = readFloat(e, "angle", c.angle);
  c.angleVar = readFloat(e, "angleVar", c.angleVar);
  c.gravityX = readFloat(e, "gravityX", c.gravityX);
  c.gravityY = readFloat(e, "gravityY", c.gravityY);
  c.radialAccel = readFloat(e, "radialAccel", c.radialAccel);
  c.radialAccelVar = readFloat(e, "radialAccelVar", c.radialAccelVar);
  c.tangentialAccel = readFloat(e, "tangentialAccel", c.tangentialAccel);
  c.tangentialAccelVar = readFloat(e, "tangentialAccelVar", c.tangentialAccelVar);
  c.maxRadius = readFloat(e, "maxRadius", c.maxRadius);
  c.maxRadiusVar = readFloat(e, "maxRadiusVar", c.maxRadiusVar);
  c.minRadius = readFloat(e, "minRadius", c.minRadius);
  c.rotatePerSecond = readFloat(e, "rotatePerSecond", c.rotatePerSecond);
  c.rotatePerSecondVar = readFloat(e, "rotatePerSecondVar", c.rotatePerSecondVar);
  c.startSize = readFloat(e, "startSize", c.startSize);
  c.startSizeVar = readFloat(e, "startSizeVar", c.startSizeVar);
  // The fallback is the startSize just read, not the member's default, so startSize="8" alone
  // keeps particles at 8. rotationEnd and endColor depend on their start values in the same way,
  // so each start must be read before its end.
  c.endSize = readFloat(e, "endSize", c.startSize);
  c.endSizeVar = readFloat(e, "endSizeVar", c.endSizeVar);
  c.rotationStart = readFloat(e, "rotationStart", c.rotationStart);
  c.rotationStartVar = readFloat(e, "rotationStartVar", c.rotationStartVar);
  c.rotationEnd = readFloat(e, "rotationEnd", c.rotationStart);
  c.rotationEndVar = readFloat(e, "rotationEndVar", c.rotationEndVar);
  c.startColor = readColor(e, "startColor", c.startColor);
  c.startColorVar = readColor(e, "startColorVar", c.startColorVar);
  c.endColor = readColor(e, "endColor", c.startColor);
  c.endColorVar = readColor(e, "endColorVar", c.endColorVar);
  c.additive = std::string(e.attribute("blend").as_string()) == "add";
  return c;
}

std::optional<ParticleConfig> ParticleConfig::parseFile(const std::string& path) {
  pugi::xml_document doc;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return std::nullopt;
  std::string text;
  char buf[8192];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
  std::fclose(f);
  return parse(text);
}

// ---------------------------------------------------------------- ParticleSystem

ParticleSystem::ParticleSystem(ParticleConfig config, TexturePtr texture)
    : config_(std::move(config)), texture_(std::move(texture)) {
  setTouchable(false);
  particles_.reserve(size_t(config_.maxParticles));
}

std::shared_ptr<ParticleSystem> ParticleSystem::fromStore(const AssetStore& store, const std::string& configName,
                                                          const std::string& textureName) {
  ParticleConfigPtr cfg = store.getParticleConfig(configName);
  if (!cfg) return nullptr;
  TexturePtr tex = store.getTexture(textureName.empty() ? cfg->texture : textureName);
  // The configuration is copied into the system, while the texture stays shared.
  return make(*cfg, std::move(tex));
}

void ParticleSystem::onAddedToStage() {
  // The listener is created once and kept when the node leaves the stage; the stage() test inside
  // it pauses the simulation until the node is added again.
  if (!ticker_) {
    // The listener is owned by this object, so it holds a weak pointer: a strong one would let the
    // system keep itself alive. Locking it also keeps the system alive for the length of the call.
    std::weak_ptr<Node> weak = weak_from_this();
    ticker_ = onEnterFrame([this, weak](double dt) {
      auto self = weak.lock();
      if (self && stage()) advanceTime(dt);
    });
  }
}

void ParticleSystem::start(double seconds) {
  emitting_ = config_.maxParticles > 0;
  emitLeft_ = seconds;
  // Living particles stay; only the emission state restarts, without a fraction of a birth left
  // from an earlier run.
  emitDebt_ = 0;
}

void ParticleSystem::stop(bool clearParticles) {
  emitting_ = false;
  emitDebt_ = 0;
  if (clearParticles) particles_.clear();
}

float ParticleSystem::spread(float value, float var) {
  // Without a variance no random number is drawn. Otherwise random() is mapped to -1..1: value
  // 100, var 20 and a draw of 0.75 give 110. The sign of var does not change the range.
  if (var == 0) return value;
  return value + var * float(Engine::current().random() * 2.0 - 1.0);
}

bool ParticleSystem::spawn() {
  const ParticleConfig& c = config_;
  float life = spread(c.lifespan, c.lifespanVar);
  // Every rate below is divided by life, so this test must come before them. The caller has
  // already paid for the birth, so a failed one is not retried.
  if (life <= 0) return false;
  Particle p{};
  p.age = 0;
  p.life = life;
  p.x = spread(emitterX_, c.sourceVarX);
  p.y = spread(emitterY_, c.sourceVarY);
  // The start point is the emitter itself, without the source variance, and stays fixed for life.
  // In gravity mode radial acceleration therefore points away from where the emitter stood at
  // birth.
  p.startX = emitterX_;
  p.startY = emitterY_;
  float angle = spread(c.angle, c.angleVar) * kDegToRad;
  float speed = spread(c.speed, c.speedVar);
  p.velX = std::cos(angle) * speed;
  p.velY = std::sin(angle) * speed;
  p.radialAccel = spread(c.radialAccel, c.radialAccelVar);
  p.tangentialAccel = spread(c.tangentialAccel, c.tangentialAccelVar);
  p.emitRadius = spread(c.maxRadius, c.maxRadiusVar);
  // Reaches minRadius exactly at the end of life: from 100 to 0 over 2 seconds is -50 per second.
  p.emitRadiusDelta = (c.minRadius - p.emitRadius) / life;
  p.emitRotation = angle;
  p.emitRotationDelta = spread(c.rotatePerSecond, c.rotatePerSecondVar) * kDegToRad;
  // Radial particles start on their circle, which replaces the position picked with the source
  // variance.
  if (c.type == ParticleConfig::Type::Radial) {
    p.x = emitterX_ + std::cos(p.emitRotation) * p.emitRadius;
    p.y = emitterY_ + std::sin(p.emitRotation) * p.emitRadius;
  }
  // Sizes are clamped before the rate is taken, so the change is spread over the whole life
  // between two drawable sizes.
  float startSize = std::max(0.0f, spread(c.startSize, c.startSizeVar));
  float endSize = std::max(0.0f, spread(c.endSize, c.endSizeVar));
  p.size = startSize;
  p.sizeDelta = (endSize - startSize) / life;
  float rotStart = spread(c.rotationStart, c.rotationStartVar) * kDegToRad;
  float rotEnd = spread(c.rotationEnd, c.rotationEndVar) * kDegToRad;
  p.rotation = rotStart;
  p.rotationDelta = (rotEnd - rotStart) / life;
  auto pick = [&](const ParticleColor& v, const ParticleColor& var) {
    return ParticleColor{spread(v.r, var.r), spread(v.g, var.g), spread(v.b, var.b), spread(v.a, var.a)};
  };
  ParticleColor s = pick(c.startColor, c.startColorVar), e = pick(c.endColor, c.endColorVar);
  p.color = s;
  p.colorDelta = {(e.r - s.r) / life, (e.g - s.g) / life, (e.b - s.b) / life, (e.a - s.a) / life};
  particles_.push_back(p);
  return true;
}

void ParticleSystem::step(Particle& p, float dt) {
  // A newborn's catch-up time can exceed its life in a long frame. Cutting it stops the particle
  // at its end values, and the next advanceTime() drops it.
  dt = std::min(dt, p.life - p.age);
  p.age += dt;
  if (config_.type == ParticleConfig::Type::Radial) {
    p.emitRotation += p.emitRotationDelta * dt;
    p.emitRadius += p.emitRadiusDelta * dt;
    // Computed from the emitter's present position, so radial particles follow a moved emitter;
    // gravity particles do not.
    p.x = emitterX_ + std::cos(p.emitRotation) * p.emitRadius;
    p.y = emitterY_ + std::sin(p.emitRotation) * p.emitRadius;
  } else {
    float dx = p.x - p.startX, dy = p.y - p.startY;
    // The lower limit avoids dividing by zero at the start point. There dx and dy are 0, so the
    // direction is 0 too and only gravity acts.
    float dist = std::max(0.01f, std::sqrt(dx * dx + dy * dy));
    float rx = dx / dist, ry = dy / dist;
    // Tangential acceleration is perpendicular to the radial one.
    float ax = config_.gravityX + rx * p.radialAccel - ry * p.tangentialAccel;
    float ay = config_.gravityY + ry * p.radialAccel + rx * p.tangentialAccel;
    p.velX += ax * dt;
    p.velY += ay * dt;
    p.x += p.velX * dt;
    p.y += p.velY * dt;
  }
  p.size = std::max(0.0f, p.size + p.sizeDelta * dt);
  p.rotation += p.rotationDelta * dt;
  p.color.r += p.colorDelta.r * dt;
  p.color.g += p.colorDelta.g * dt;
  p.color.b += p.colorDelta.b * dt;
  p.color.a += p.colorDelta.a * dt;
}

void ParticleSystem::advanceTime(double dtIn) {
  if (dtIn <= 0) return;
  const float dt = float(dtIn);
  // Age the living particles and drop the dead ones (order kept: it is the drawing order).
  size_t out = 0;
  for (size_t i = 0; i < particles_.size(); i++) {
    Particle& p = particles_[i];
    // A particle whose life ends within this frame is dropped without a last step. Survivors are
    // moved down over the gaps in place.
    if (p.age + dt >= p.life) continue;
    step(p, dt);
    particles_[out++] = p;
  }
  particles_.resize(out);

  if (!emitting_) return;
  double window = dtIn;
  bool ends = false;
  // A negative emitLeft_ means endless. With 0.01 s left and a frame of 0.025 s, only 0.01 s
  // emits. The subtraction may then turn emitLeft_ negative, so every path out with ends set must
  // call stop(), or emission would become endless.
  if (emitLeft_ >= 0) {
    if (emitLeft_ <= dtIn) {
      window = emitLeft_;
      ends = true;
    }
    emitLeft_ -= dtIn;
  }
  // No particle can live: nothing to emit (the rate below would be enormous).
  if (config_.lifespan + std::fabs(config_.lifespanVar) <= 0) {
    emitDebt_ = 0;
    if (ends) stop();
    return;
  }
  // At this rate births balance deaths when maxParticles are alive: 100 particles living 2 seconds
  // need 50 births per second.
  const double rate = config_.maxParticles / std::max(0.001, double(config_.lifespan));
  // Fractions of a birth carry over between frames. At 100 per second a frame of 0.025 s owes 2.5:
  // two are born, aged 0.015 s and 0.005 s, and 0.5 remains. With room for one, the debt first
  // falls to 1.5 and only the birth aged 0.005 s happens.
  emitDebt_ += window * rate;
  if (emitDebt_ >= 1.0) {
    // One frame spawns at most the free places; what is owed beyond them is dropped, so a short
    // life with a high rate costs at most maxParticles spawns a frame.
    const double owed = std::floor(emitDebt_);
    const size_t room = particles_.size() < size_t(config_.maxParticles) ? size_t(config_.maxParticles) - particles_.size() : 0;
    const size_t n = size_t(std::min(owed, double(room)));
    emitDebt_ -= owed - double(n);  // the latest births of the window are the ones kept
    for (size_t k = 0; k < n; k++) {
      emitDebt_ -= 1.0;
      // A particle born earlier in this step has already lived part of it.
      double born = emitDebt_ / rate;
      if (spawn() && born > 0) step(particles_.back(), float(born));
    }
  }
  if (ends) stop();
}

Rect ParticleSystem::localRect() const {
  if (particles_.empty()) return {emitterX_, emitterY_, 0, 0};
  // Starts from the first particle's centre rather than from zero, so the local origin is not
  // drawn into the box.
  float x0 = particles_[0].x, y0 = particles_[0].y, x1 = x0, y1 = y0;
  for (const Particle& p : particles_) {
    float h = p.size / 2;
    x0 = std::min(x0, p.x - h);
    y0 = std::min(y0, p.y - h);
    x1 = std::max(x1, p.x + h);
    y1 = std::max(y1, p.y + h);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

void ParticleSystem::render(Renderer& r, const RenderState& state) {
  // The width test protects the division below, and leaving here comes before pushBlend(), so push
  // and pop stay paired.
  if (!texture_ || particles_.empty() || texture_->width() <= 0) return;
  const float aspect = texture_->height() / texture_->width();
  const float u0 = texture_->u0(), v0 = texture_->v0(), u1 = texture_->u1(), v1 = texture_->v1();
  const Matrix& m = state.matrix;
  // Pushed once around the whole loop, since a change of blend mode flushes the renderer's batch.
  if (config_.additive) r.pushBlend(BlendMode::Add);
  Vertex v[4];
  for (const Particle& p : particles_) {
    const float hw = p.size / 2, hh = p.size * aspect / 2;
    if (hw <= 0) continue;
    const float a = std::clamp(p.color.a, 0.0f, 1.0f) * state.alpha;
    if (a <= 0) continue;
    // Colours are premultiplied, as the renderer's blend functions expect. Red 1 with particle
    // alpha 0.5 and state alpha 0.5 gives 64 for both red and alpha.
    const uint8_t bytes[4] = {toByte(p.color.r * a), toByte(p.color.g * a), toByte(p.color.b * a), toByte(a)};
    uint32_t rgba;
    // Copying bytes keeps r, g, b, a in memory order on any machine, which is how the vertex
    // attribute reads them.
    std::memcpy(&rgba, bytes, 4);
    const float c = std::cos(p.rotation), s = std::sin(p.rotation);
    // Corners run top left, top right, bottom left, bottom right, the order the renderer's index
    // buffer joins into two triangles; the texture coordinates must match it.
    const float cx[4] = {-hw, hw, -hw, hw}, cy[4] = {-hh, -hh, hh, hh};
    const float us[4] = {u0, u1, u0, u1}, vs[4] = {v0, v0, v1, v1};
    for (int i = 0; i < 4; i++) {
      // Rotates the corner about the particle's centre in local space before the node's matrix
      // applies. The 1.0f below is q: textured, without perspective.
      Vec2 local{p.x + cx[i] * c - cy[i] * s, p.y + cx[i] * s + cy[i] * c};
      Vec2 g = m.apply(local);
      v[i] = {g.x, g.y, us[i], vs[i], 1.0f, rgba};
    }
    r.drawQuad(texture_->glId(), v);
  }
  if (config_.additive) r.popBlend();
}

}  // namespace eng
