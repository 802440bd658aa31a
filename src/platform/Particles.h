#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Json.h"
#include "platform/JsonInput.h"
#include "platform/Math.h"

namespace Platform {

// What a particle effect emits, as a template's "particles" member describes it. Lengths are in the
// node's units and angles in degrees (0 to the right, counter-clockwise).
struct ParticleSettings {
  // Seconds of emission; with `loop` the emission starts over after each period.
  float duration = 1;
  bool loop = false;
  // Particles per second while emitting, and bursts of `count` particles at `time` seconds.
  float rate = 0;
  struct Burst {
    float time;
    int count;
  };
  std::vector<Burst> bursts;
  int maxParticles = 100;
  Vec2 lifetime{1, 1};
  Vec2 speed{1, 1};
  float direction = 90;
  float spread = 360;
  // Particles start within this radius of the node.
  float radius = 0;
  float gravity = 0;
  // Size at birth (a random value in the range) and the factor it reaches at the end of life.
  Vec2 size{0.2f, 0.2f};
  float sizeAtEnd = 1;
  Vec2 rotation{0, 0};
  Vec2 angularVelocity{0, 0};
  // Colour over life, as (time 0 to 1, colour) keys.
  std::vector<std::pair<float, Color>> colors{{0, Color{}}, {1, Color{1, 1, 1, 0}}};
  // The picture of a particle (a resource path) and the draw order among the node's pictures.
  std::string image;
  int order = 10;

  // Reads the settings; fills `error` and returns false when there is no effect (no object, no
  // image). A member of the wrong type or out of its range is logged through `input` and keeps its
  // default.
  bool Read(const Json& json, std::string_view baseFolder, const JsonInput& input, std::string& error);
};

// A particle effect on a scene node. It plays from its beginning whenever its node is shown and
// stops when it is hidden; particles live in the node's space.
class ParticleEffect : public CloneableBehaviour<ParticleEffect> {
 public:
  struct Particle {
    Vec2 position;
    Vec2 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 1;
    float rotation = 0;
    float spin = 0;
  };

  ParticleSettings settings;

  void Play();
  void Stop();
  // Emitting, or particles still alive.
  bool IsPlaying() const;
  bool Animating() const override { return IsPlaying(); }
  const std::vector<Particle>& Particles() const { return particles_; }
  // The colour of a particle at its age.
  Color ColorAt(const Particle& particle) const;
  float SizeAt(const Particle& particle) const;
  // Advances the simulation by `dt` seconds.
  void Simulate(float dt);

 protected:
  void OnEnable() override { Play(); }
  void OnDisable() override { Stop(); }
  void Update() override;

 private:
  float Uniform(Vec2 range);
  void Emit(int count);

  std::vector<Particle> particles_;
  float time_ = 0;
  float emitCarry_ = 0;
  size_t nextBurst_ = 0;
  bool emitting_ = false;
  uint32_t random_ = 0x9E3779B9u;
};

}  // namespace Platform
