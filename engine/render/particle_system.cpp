/*
 * Emits bursts of particles into a pool of set size and moves them each frame. Live particles fill
 * the front of the pool, indices 0 to _alive - 1: Emit appends there, and Simulate fills a gap
 * with the last live one, so their order changes. Play starts a burst, and OnFrame drives
 * Simulate, which repeats bursts while looping.
 */
#include "engine/render/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace Engine {

ParticleSystem::ParticleSystem(ParticleBurst burst, int maxParticles) : _burst(burst) { SetMaxParticles(maxParticles); }

void ParticleSystem::SetMaxParticles(int count) {
  const std::size_t size = static_cast<std::size_t>(std::max(count, 0));
  _pool.resize(size);
  // Shrinking the pool drops the live particles past its new end.
  _alive = std::min(_alive, size);
}

void ParticleSystem::OnEnable() {
  if (_playOnEnable) Play();
}

void ParticleSystem::OnDisable() { Stop(true); }

void ParticleSystem::OnFrame() { Simulate(GetWorld().GetTime().FrameDeltaTime()); }

void ParticleSystem::Play() {
  _emitting = true;
  _untilNextBurst = std::max(_burst.interval, 0.01f);
  Emit();
  // A single burst stops emitting at once; its particles live on through Simulate.
  if (!_burst.looping) _emitting = false;
}

void ParticleSystem::Stop(bool clear) {
  _emitting = false;
  if (clear) _alive = 0;
}

void ParticleSystem::Simulate(float deltaTime) {
  if (!std::isfinite(deltaTime) || deltaTime <= 0.0f) return;
  const Vector3 fall = Vector3::Down() * (StandardGravity * _burst.gravity * deltaTime);
  for (std::size_t i = 0; i < _alive;) {
    Particle& p = _pool[i];
    p.age += deltaTime;
    if (p.age >= p.lifetime) {
      p = _pool[--_alive];  // the last one takes its place
      // No step forward: the particle moved in has not been aged yet.
      continue;
    }
    p.velocity += fall;
    p.position += p.velocity * deltaTime;
    ++i;
  }
  if (_emitting && _burst.looping) {
    _untilNextBurst -= deltaTime;
    const float interval = std::max(_burst.interval, 0.01f);
    // A long frame emits at most one burst: the pool could not hold more anyway.
    if (_untilNextBurst <= 0.0f) {
      // Keeps the beat after a late frame: with interval 1, -2.25 becomes -0.25 + 1 = 0.75.
      _untilNextBurst = std::fmod(_untilNextBurst, interval) + interval;
      Emit();
    }
  }
}

void ParticleSystem::Emit() {
  const Transform& t = GetTransform();
  const Vector3 origin = t.Position();
  const Quaternion rotation = t.Rotation();
  const int count = std::max(_burst.count, 0);
  for (int n = 0; n < count && _alive < _pool.size(); ++n) {
    Particle& p = _pool[_alive++];
    const Vector3 direction = rotation * RandomDirection();
    p.position = origin + direction * (_burst.radius * Random01());
    p.velocity = direction * _burst.speed;
    p.age = 0.0f;
    p.lifetime = std::max(_burst.lifetime, 1e-3f);
    p.size = _burst.size;
    p.color = _burst.color;
  }
}

float ParticleSystem::Random01() {
  // xorshift32: cheap, and repeatable from the seed.
  _random ^= _random << 13;
  _random ^= _random >> 17;
  _random ^= _random << 5;
  // The top 24 bits fit a float exactly, giving 0 up to but not including 1.
  return static_cast<float>(_random >> 8) * (1.0f / 16777216.0f);
}

Vector3 ParticleSystem::RandomDirection() {
  // Uniform over the spherical cap around +Y with the spread as its half-angle.
  const float spread = Mathf::Clamp(_burst.spreadAngle, 0.0f, 180.0f) * Mathf::Deg2Rad;
  // Equal steps of the cosine cover equal areas of the sphere; a spread of 90 degrees draws it
  // from 1 down towards 0.
  const float cosTheta = 1.0f - Random01() * (1.0f - std::cos(spread));
  const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
  const float phi = Random01() * 2.0f * Mathf::Pi;
  return {sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi)};
}

}  // namespace Engine
