// One physics step of a race in full swing: four runners on a platform crowded with 200 static
// trigger items, and 50 small dynamic items spilled in their way. The runners loop over the
// platform so that the measured steps keep entering triggers and pushing items about.
#include <benchmark/benchmark.h>

#include "bench/support/allocation_counter.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"

namespace {

constexpr float TrackLength = 40.0f;
constexpr float RunnerSpeed = 5.0f;

// Counts what a runner touches, as the game's contact dispatch would look at it.
class ContactCounter : public Engine::Component {
 public:
  int contacts = 0;
  void OnCollision(const Engine::Collision&) override { ++contacts; }
  void OnTriggerEnter(Engine::Collider&) override { ++contacts; }
};

// Runs along +Z and starts over at the end of the platform: the player steers by velocity, the
// bots move by their transforms.
class Runner : public Engine::Component {
 public:
  explicit Runner(bool byVelocity) : _byVelocity(byVelocity) {}
  void OnPhysicsStep() override {
    Engine::Transform& t = GetTransform();
    if (t.Position().z > TrackLength) t.SetPosition({t.Position().x, 0.0f, 0.0f});
    if (_byVelocity) {
      auto* body = GetSceneObject().GetComponent<Engine::RigidBody>();
      body->SetVelocity({0.0f, body->Velocity().y, RunnerSpeed});
    } else {
      t.Translate({0.0f, 0.0f, RunnerSpeed * Engine::Time::FixedStep}, Engine::Space::World);
    }
  }

 private:
  bool _byVelocity;
};

void BuildRace(Engine::World& world) {
  Engine::Scene& scene = world.ActiveScene();
  Engine::SceneObject& floor = scene.CreateObject("platform");
  floor.GetTransform().SetPosition({0.0f, -0.5f, TrackLength * 0.5f});
  floor.AddComponent<Engine::BoxCollider>(Engine::Vector3{12.0f, 1.0f, TrackLength + 4.0f});

  for (int i = 0; i < 4; ++i) {
    Engine::SceneObject& unit = scene.CreateObject("runner");
    unit.GetTransform().SetPosition({-4.5f + 3.0f * static_cast<float>(i), 0.0f, 0.0f});
    unit.AddComponent<Engine::CapsuleCollider>(0.4f, 1.8f).SetCenter({0.0f, 0.9f, 0.0f});
    unit.AddComponent<Engine::RigidBody>().SetConstraints(Engine::RigidBodyConstraints::FreezeRotation);
    unit.AddComponent<Runner>(i == 0);
    unit.AddComponent<ContactCounter>();
  }
  // Grow items: 10 rows of 20 across the platform.
  for (int i = 0; i < 200; ++i) {
    Engine::SceneObject& item = scene.CreateObject("grow item");
    item.GetTransform().SetPosition(
        {-5.7f + 0.6f * static_cast<float>(i % 20), 0.3f, 2.0f + 3.6f * static_cast<float>(i / 20)});
    item.AddComponent<Engine::BoxCollider>(Engine::Vector3{0.4f, 0.4f, 0.4f}).SetIsTrigger(true);
  }
  // Spilled items lying in the runners' lanes.
  for (int i = 0; i < 50; ++i) {
    Engine::SceneObject& item = scene.CreateObject("spilled item");
    item.GetTransform().SetPosition(
        {-4.5f + 3.0f * static_cast<float>(i % 4), 0.2f, 1.0f + 0.75f * static_cast<float>(i)});
    item.AddComponent<Engine::SphereCollider>(0.2f);
    item.AddComponent<Engine::RigidBody>().SetMass(0.2f);
  }
}

void BM_PhysicsStepOfARace(benchmark::State& state) {
  Engine::World world;
  BuildRace(world);
  // Settle: the items land and the runners get going.
  for (int i = 0; i < 50; ++i) world.RunFrame(Engine::Time::FixedStep);

  Bench::AllocationScope allocations;
  std::uint64_t steps = 0;
  for (auto _ : state) {
    world.RunFrame(Engine::Time::FixedStep);  // exactly one physics step
    ++steps;
  }
  int contacts = 0;
  for (auto* counter : world.FindAll<ContactCounter>()) contacts += counter->contacts;
  state.counters["allocs_per_step"] = static_cast<double>(allocations.Count()) / static_cast<double>(steps);
  state.counters["runner_contacts"] = contacts;
}
BENCHMARK(BM_PhysicsStepOfARace)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
