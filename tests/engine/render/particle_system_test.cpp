/*
 * Checks pooled particle bursts by counting live particles and comparing their motion with the
 * closed formula. A shared fixture places one emitter at (1, 2, 3); a test starts it with Play,
 * then advances time through the world's frame loop or with direct Simulate calls. Bursts, pool
 * limit, repetition, stopping and deactivation are all observed through the same alive count and
 * playing flags.
 */
#include "engine/render/particle_system.h"

#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace Engine {
namespace {

struct ParticleTest : ::testing::Test {
  World world;
  // Initialised from world, so it must stay declared after it.
  SceneObject& emitter = world.ActiveScene().CreateObject("puff");
  ParticleSystem& Make(ParticleBurst burst, int maxParticles = 64) {
    emitter.GetTransform().SetPosition({1, 2, 3});
    return emitter.AddComponent<ParticleSystem>(burst, maxParticles);
  }
};

TEST_F(ParticleTest, ABurstFliesUnderGravityAndDiesAfterItsLifetime) {
  ParticleSystem& puff =
      Make({.count = 8, .lifetime = 0.5f, .speed = 4.0f, .gravity = 1.0f, .spreadAngle = 0.0f});
  EXPECT_FALSE(puff.IsPlaying());
  puff.Play();
  EXPECT_EQ(puff.AliveCount(), 8);
  EXPECT_TRUE(puff.IsPlaying());
  EXPECT_FALSE(puff.IsEmitting());  // a single burst
  const float dt = 0.01f;
  for (int i = 0; i < 30; ++i) world.RunFrame(dt);  // the frame loop simulates it
  // Thirty frames of 0.01 s. Stepwise integration may miss the exact parabola by about g * t * dt
  // / 2, near 0.015 for g around 9.8, hence the 0.02 tolerance on height.
  const float t = 0.3f;
  for (const Particle& p : puff.Particles()) {
    EXPECT_NEAR(p.age, t, 1e-4f);
    EXPECT_NEAR(p.position.x, 1.0f, 1e-4f);  // no spread: straight up
    // Rising at 4 and falling at g: about 4t - g t^2 / 2 above the emitter.
    EXPECT_NEAR(p.position.y, 2.0f + 4.0f * t - 0.5f * ParticleSystem::StandardGravity * t * t, 0.02f);
  }
  // 55 frames in total make 0.55 s, past the 0.5 s lifetime.
  for (int i = 0; i < 25; ++i) world.RunFrame(dt);
  EXPECT_EQ(puff.AliveCount(), 0);
  EXPECT_FALSE(puff.IsPlaying());
}

TEST_F(ParticleTest, ThePoolIsFixedAndBurstsBeyondItAreCutShort) {
  ParticleSystem& puff = Make({.count = 25, .lifetime = 1.0f}, 10);
  // The address is compared again after simulation to show that the pool was not reallocated.
  const Particle* storage = puff.Particles().data();
  puff.Play();
  EXPECT_EQ(puff.AliveCount(), 10);
  puff.Play();  // no room left: nothing more
  EXPECT_EQ(puff.AliveCount(), 10);
  for (int i = 0; i < 5; ++i) puff.Simulate(0.1f);
  EXPECT_EQ(puff.Particles().data(), storage);
  puff.Stop(true);
  EXPECT_EQ(puff.AliveCount(), 0);
}

TEST_F(ParticleTest, ALoopingBurstRepeatsUntilStoppedAndTheLastOnesFinish) {
  ParticleSystem& puff = Make({.count = 2, .lifetime = 0.35f, .looping = true, .interval = 0.1f});
  puff.Play();
  EXPECT_TRUE(puff.IsEmitting());
  // Ages are now about 0.3, 0.2, 0.1 and 0, so four bursts of two live. One more step takes the
  // oldest to 0.4, past 0.35; the lifetime lies between steps so rounding cannot decide the count.
  for (int i = 0; i < 3; ++i) puff.Simulate(0.1f);  // three more bursts, none dead yet
  EXPECT_EQ(puff.AliveCount(), 8);
  puff.Stop();
  EXPECT_FALSE(puff.IsEmitting());
  puff.Simulate(0.1f);
  EXPECT_EQ(puff.AliveCount(), 6);  // the first burst is gone, no new one came
  EXPECT_TRUE(puff.IsPlaying());
  puff.Simulate(1.0f);
  EXPECT_FALSE(puff.IsPlaying());
}

TEST_F(ParticleTest, DeactivationClearsTheParticlesInFlight) {
  ParticleSystem& puff = Make({.count = 5, .lifetime = 2.0f});
  puff.Play();
  emitter.SetActive(false);
  EXPECT_EQ(puff.AliveCount(), 0);
  EXPECT_FALSE(puff.IsPlaying());
}

}  // namespace
}  // namespace Engine
