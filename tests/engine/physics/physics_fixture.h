#pragma once
// Small physics scenes driven through the real frame loop, and a component that writes down every
// contact its object hears of.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"

namespace Engine::PhysicsTesting {

// Logs "self hit other" for collisions and "self entered other" for triggers.
class ContactLog : public Component {
 public:
  explicit ContactLog(std::vector<std::string>& log) : _log(log) {}
  void OnCollision(const Collision& collision) override {
    _log.push_back(Name() + " hit " + collision.sceneObject.Name());
    last = {collision.point, collision.normal, collision.relativeVelocity};
  }
  void OnTriggerEnter(Collider& other) override { _log.push_back(Name() + " entered " + other.Name()); }

  struct Details {
    Vector3 point, normal, relativeVelocity;
  } last;

 private:
  std::vector<std::string>& _log;
};

// Moves its object every physics step: a kinematic body by its transform, a dynamic one by velocity
// (keeping the vertical speed), as the runners move.
class Driver : public Component {
 public:
  explicit Driver(Vector3 velocity) : velocity(velocity) {}
  void OnPhysicsStep() override {
    RigidBody* body = GetSceneObject().GetComponent<RigidBody>();
    if (body && !body->IsKinematic()) {
      body->SetVelocity({velocity.x, body->Velocity().y, velocity.z});
    } else {
      GetTransform().Translate(velocity * GetWorld().GetTime().FixedDeltaTime(), Space::World);
    }
  }
  Vector3 velocity;
};

enum class Kind { Static, Kinematic, Dynamic };

inline const char* KindName(Kind kind) {
  switch (kind) {
    case Kind::Static:
      return "static";
    case Kind::Kinematic:
      return "kinematic";
    case Kind::Dynamic:
      return "dynamic";
  }
  return "?";
}

struct PhysicsTest : ::testing::Test {
  World world;
  std::vector<std::string> log;

  Scene& scene() { return world.ActiveScene(); }
  PhysicsWorld& physics() { return world.Get<PhysicsWorld>(); }

  SceneObject& Object(const std::string& name, Vector3 position) {
    SceneObject& o = scene().CreateObject(name);
    o.GetTransform().SetPosition(position);
    o.AddComponent<ContactLog>(log);
    return o;
  }
  // A static floor whose top face is at y = 0.
  SceneObject& Floor() {
    SceneObject& o = Object("floor", {0, -0.5f, 0});
    o.AddComponent<BoxCollider>(Vector3{40, 1, 40});
    return o;
  }
  // A sphere of radius 0.5 of the given kind, without gravity.
  SceneObject& Ball(const std::string& name, Vector3 position, Kind kind, bool trigger = false) {
    SceneObject& o = Object(name, position);
    o.AddComponent<SphereCollider>(0.5f).SetIsTrigger(trigger);
    if (kind != Kind::Static) {
      auto& body = o.AddComponent<RigidBody>();
      body.SetIsKinematic(kind == Kind::Kinematic);
      body.SetUseGravity(false);
    }
    return o;
  }
  // A runner: an upright capsule standing on its feet (the object's origin), turning never.
  SceneObject& Unit(const std::string& name, Vector3 feet, Kind kind) {
    SceneObject& o = Object(name, feet);
    o.AddComponent<CapsuleCollider>(0.5f, 2.0f).SetCenter({0, 1, 0});
    auto& body = o.AddComponent<RigidBody>();
    body.SetIsKinematic(kind == Kind::Kinematic);
    body.SetConstraints(RigidBodyConstraints::FreezeRotation);
    return o;
  }

  void Run(int frames) {
    for (int i = 0; i < frames; ++i) world.RunFrame(0.02f);
  }
  int Count(const std::string& entry) const {
    return static_cast<int>(std::count(log.begin(), log.end(), entry));
  }
};

}  // namespace Engine::PhysicsTesting
