#pragma once
// Bursts of small particles (a puff when an item is eaten, sparks), simulated headless in the
// frame so the renderer only draws them: each particle has a world position, a velocity, an age
// and the burst's size and colour. Particles live in a fixed pool (MaxParticles), so a playing
// system allocates nothing once it is set up; a burst larger than the free room is cut short.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/component.h"
#include "engine/math/vector3.h"
#include "engine/math/color.h"

namespace Engine {

struct ParticleBurst {
  int count = 12;
  float lifetime = 0.6f;   // seconds
  float speed = 3.0f;      // world units per second at emission
  float size = 0.15f;      // world units across
  Color color = Color::White();
  float gravity = 1.0f;    // times the standard 9.81 downwards
  // Half-angle in degrees of the cone around the object's up axis that particles leave in; 180
  // sends them every way.
  float spreadAngle = 35.0f;
  float radius = 0.0f;     // particles start within this distance of the object
  bool looping = false;    // emit again every `interval` seconds until stopped
  float interval = 1.0f;
};

struct Particle {
  Vector3 position;
  Vector3 velocity;
  float age = 0.0f;
  float lifetime = 1.0f;
  float size = 0.1f;
  Color color;
};

class ParticleSystem : public Component {
 public:
  static constexpr float StandardGravity = 9.81f;

  explicit ParticleSystem(ParticleBurst burst = {}, int maxParticles = 64);

  const ParticleBurst& Burst() const { return _burst; }
  void SetBurst(const ParticleBurst& burst) { _burst = burst; }
  int MaxParticles() const { return static_cast<int>(_pool.size()); }
  // Resizes the pool, keeping the particles alive that still fit.
  void SetMaxParticles(int count);
  // Starts playing as soon as the component is enabled.
  void SetPlayOnEnable(bool play) { _playOnEnable = play; }
  void SetSeed(std::uint32_t seed) { _random = seed ? seed : 1u; }

  // Emits one burst at once; a looping burst goes on emitting. Playing again while particles
  // fly emits a fresh burst beside them.
  void Play();
  // Stops emitting; the particles in flight finish their lives unless `clear` removes them.
  void Stop(bool clear = false);
  // Emitting, or particles still alive.
  bool IsPlaying() const { return _emitting || _alive > 0; }
  bool IsEmitting() const { return _emitting; }

  std::span<const Particle> Particles() const { return {_pool.data(), _alive}; }
  int AliveCount() const { return static_cast<int>(_alive); }

  // Ages and moves the particles and emits the looping bursts that are due; runs every frame.
  void Simulate(float deltaTime);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;

 private:
  void Emit();
  float Random01();
  Vector3 RandomDirection();

  ParticleBurst _burst;
  std::vector<Particle> _pool;  // the first _alive entries are alive
  std::size_t _alive = 0;
  bool _emitting = false;
  bool _playOnEnable = false;
  float _untilNextBurst = 0.0f;
  std::uint32_t _random = 0x9E3779B9u;
};

}  // namespace Engine
