#pragma once
// Particle systems: an emitter configured by a small XML description, advanced by the frame
// clock, drawn as textured quads.
//
// The description is one element; every attribute is optional and takes the default shown:
//
//   <emitter
//     texture=""               name of a store texture (used when none is passed in code)
//     type="gravity"           "gravity" (particles fly and accelerate) or "radial" (they
//                              circle the emitter while their radius shrinks)
//     maxParticles="100"       particles alive at most; the emission rate is
//                              maxParticles / lifespan per second
//     duration="-1"            seconds of emission after start(); negative: until stop()
//     lifespan="1" lifespanVar="0"          seconds
//     sourceVarX="0" sourceVarY="0"         pixels around the emitter where particles start
//     speed="100" speedVar="0"              pixels per second            (gravity)
//     angle="270" angleVar="0"              degrees of the start direction; screen axes:
//                                           0 right, 90 down, 270 up
//     gravityX="0" gravityY="0"             pixels per second², y down   (gravity)
//     radialAccel="0" radialAccelVar="0"    away from the start point    (gravity)
//     tangentialAccel="0" tangentialAccelVar="0"                         (gravity)
//     maxRadius="100" maxRadiusVar="0"      start radius                 (radial)
//     minRadius="0"                         end radius                   (radial)
//     rotatePerSecond="0" rotatePerSecondVar="0"  degrees per second     (radial)
//     startSize="20" startSizeVar="0"       side of a particle in pixels
//     endSize=startSize endSizeVar="0"
//     rotationStart="0" rotationStartVar="0" rotationEnd=rotationStart rotationEndVar="0"
//                                           degrees of the particle's own rotation
//     startColor="#FFFFFFFF" startColorVar="#00000000"
//     endColor=startColor endColorVar="#00000000"   #RRGGBBAA (or #RRGGBB, alpha FF)
//     blend="normal"           "normal" or "add"
//   />
//
// A variance v turns a value x into a uniform pick in [x - v, x + v]; colour variances apply
// per component. Unreadable numbers take their default.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/node.h"

namespace eng {

class AssetStore;

struct ParticleColor {
  float r = 1, g = 1, b = 1, a = 1;
};

struct ParticleConfig {
  enum class Type { Gravity, Radial };
  std::string texture;
  Type type = Type::Gravity;
  int maxParticles = 100;
  double duration = -1;
  float lifespan = 1, lifespanVar = 0;
  float sourceVarX = 0, sourceVarY = 0;
  float speed = 100, speedVar = 0;
  float angle = 270, angleVar = 0;  // degrees
  float gravityX = 0, gravityY = 0;
  float radialAccel = 0, radialAccelVar = 0;
  float tangentialAccel = 0, tangentialAccelVar = 0;
  float maxRadius = 100, maxRadiusVar = 0, minRadius = 0;
  float rotatePerSecond = 0, rotatePerSecondVar = 0;  // degrees
  float startSize = 20, startSizeVar = 0, endSize = 20, endSizeVar = 0;
  float rotationStart = 0, rotationStartVar = 0, rotationEnd = 0, rotationEndVar = 0;  // degrees
  ParticleColor startColor, startColorVar{0, 0, 0, 0}, endColor, endColorVar{0, 0, 0, 0};
  bool additive = false;

  // Null when the text is not an XML document with an <emitter> root element.
  static std::optional<ParticleConfig> parse(const std::string& xml);
  static std::optional<ParticleConfig> parseFile(const std::string& path);
};
using ParticleConfigPtr = std::shared_ptr<const ParticleConfig>;

// Parses "#RRGGBBAA" or "#RRGGBB"; nullopt when malformed.
std::optional<ParticleColor> parseParticleColor(const std::string& text);

class ParticleSystem : public Node {
 public:
  // A null texture draws nothing (the simulation runs all the same).
  ParticleSystem(ParticleConfig config, TexturePtr texture);
  static std::shared_ptr<ParticleSystem> make(ParticleConfig config, TexturePtr texture) {
    return std::make_shared<ParticleSystem>(std::move(config), std::move(texture));
  }
  // From the store: the configuration `configName` with the texture `textureName` (or the
  // one the configuration names). Null when the store has no such configuration.
  static std::shared_ptr<ParticleSystem> fromStore(const AssetStore& store, const std::string& configName,
                                                   const std::string& textureName = "");

  const char* className() const override { return "ParticleSystem"; }
  const ParticleConfig& config() const { return config_; }
  const TexturePtr& texture() const { return texture_; }

  // Emits for `seconds` (negative: until stop(); no argument: the configured duration).
  void start(double seconds);
  void start() { start(config_.duration); }
  // Stops emitting; living particles finish their lives unless `clear`.
  void stop(bool clear = false);
  void clear() { particles_.clear(); }
  bool emitting() const { return emitting_; }
  size_t numParticles() const { return particles_.size(); }

  // The emitter in the system's own coordinates.
  float emitterX() const { return emitterX_; }
  float emitterY() const { return emitterY_; }
  void setEmitterX(float v) { emitterX_ = v; }
  void setEmitterY(float v) { emitterY_ = v; }
  void setEmitterPosition(float x, float y) { emitterX_ = x; emitterY_ = y; }

  // Runs the simulation by dt seconds (the frame clock calls it while on the stage).
  void advanceTime(double dt);

  void onAddedToStage() override;
  void render(Renderer& r, const RenderState& state) override;
  Rect localRect() const override;

  struct Particle {
    float x, y, startX, startY;
    float velX, velY;
    float radialAccel, tangentialAccel;
    float emitRadius, emitRadiusDelta, emitRotation, emitRotationDelta;
    float rotation, rotationDelta;
    float size, sizeDelta;
    ParticleColor color, colorDelta;
    float age, life;
  };
  const std::vector<Particle>& particles() const { return particles_; }

 private:
  float spread(float value, float var);  // uniform in [value - var, value + var]
  bool spawn();
  void step(Particle& p, float dt);

  ParticleConfig config_;
  TexturePtr texture_;
  std::vector<Particle> particles_;
  float emitterX_ = 0, emitterY_ = 0;
  bool emitting_ = false;
  double emitLeft_ = -1, emitDebt_ = 0;
  std::shared_ptr<FrameListener> ticker_;
};

}  // namespace eng
