#pragma once
// The physics system: a Bullet world advanced once per engine physics step, and the contact events
// the game reacts to.
//
// Each step: poses the game set on transforms are pushed into Bullet, Bullet advances one fixed
// step, simulated bodies write their poses back, and the touching pairs are read from the contact
// manifolds. A pair that touches now and did not in the previous step is an enter event:
//  - collision: two solid colliders, at least one on a dynamic (non-kinematic) body;
//  - trigger: at least one trigger, and a rigid body (kinematic or not) on at least one side.
// Static against static never meets. Events are gathered during the step and delivered after it,
// ordered by the creation order of the two colliders, to the active components of both objects
// (and of the body's object when a collider sits on a child of its body).
#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/system.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/physics/collider.h"
#include "engine/physics/raycast_hit.h"

class btDbvtBroadphase;
class btCollisionDispatcher;
class btCollisionObject;
class btPersistentManifold;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btSequentialImpulseConstraintSolver;

namespace Engine {

class RigidBody;
class SceneObject;

class PhysicsWorld final : public System {
 public:
  static constexpr std::uint32_t AllLayers = 0xffffffffu;

  PhysicsWorld();
  ~PhysicsWorld() override;

  Vector3 Gravity() const { return _gravity; }
  void SetGravity(Vector3 gravity);

  // Whether colliders on layers a and b meet at all (both ways; every pair meets by default).
  void SetLayerCollision(int a, int b, bool collide);
  bool GetLayerCollision(int a, int b) const;

  // The nearest collider along the ray within maxDistance, on a layer in layerMask. The scene as the
  // game left it is used: transforms moved since the last step count.
  std::optional<RaycastHit> Raycast(Vector3 origin, Vector3 direction,
                                    float maxDistance = std::numeric_limits<float>::infinity(),
                                    std::uint32_t layerMask = AllLayers, bool includeTriggers = true);

  void PhysicsStep(float fixedStep) override;

  // What the last step had to look at, for tests and benchmarks to count.
  struct StepCounts {
    int bodies = 0;       // rigid bodies in the simulation
    int awakeBodies = 0;  // of those, awake after the step
    int manifolds = 0;    // Bullet's contact manifolds with points, each read after the step
    int carried = 0;      // of those, pairs that slept through the step, taken as they were
    int touching = 0;     // touching pairs after the step
  };
  const StepCounts& LastStep() const { return _lastStep; }

 private:
  friend class Collider;
  friend class RigidBody;
  class PairFilter;
  class RayCallback;

  // How the pair rules see one Bullet object.
  struct Participant {
    int layer = 0;
    bool trigger = false;
    bool hasShape = true;
    const RigidBody* body = nullptr;
    bool dynamic = false;
  };
  struct Pose {
    Vector3 position;
    Quaternion rotation;
  };
  // One touching pair, colliders ordered by creation.
  struct Contact {
    std::uint64_t key;
    Collider* a;
    Collider* b;
    float distance;
    Vector3 point;
    Vector3 normalOnB;  // from b towards a
  };
  struct Event {
    Ref<Collider> a;
    Ref<Collider> b;
    bool trigger;
    Vector3 point;
    Vector3 normalOnB;
    Vector3 velocityA;
    Vector3 velocityB;
  };

  // Called by the components.
  std::uint32_t NextSequence() { return ++_lastSequence; }
  void Register(Collider& collider);
  void Unregister(Collider& collider);
  void Register(RigidBody& body);
  void Unregister(RigidBody& body);
  // A trigger flag or layer changed; a collider that changes kind starts its contacts afresh.
  void ColliderSettingsChanged(Collider& collider, bool kindChanged);
  void BodyFlagsChanged(RigidBody& body);
  void ApplyGravity(RigidBody& body) const;

  // The pair rules, shared by the broadphase filter and the ray queries.
  static Participant Describe(const btCollisionObject& object);
  bool ShouldMeet(const Participant& a, const Participant& b) const;

  // Bringing Bullet up to date with the scene.
  void Synchronize();
  void ResolveAttachments();
  RigidBody* FindBody(const Collider& collider) const;
  void Detach(Collider& collider);
  void Attach(Collider& collider, RigidBody* body);
  void AddOwnObject(Collider& collider);
  void RemoveOwnObject(Collider& collider);
  // Static objects sleep; one that moved is awake for the next step so that it meets sleeping bodies.
  void WakeStatic(Collider& collider);
  // `stamp` is the collider's transform's PoseStamp.
  void SyncOwnObject(Collider& collider, std::uint64_t stamp);
  void SyncOwnPose(Collider& collider);
  void RebuildShape(Collider& collider, Vector3 lossyScale);
  void RebuildBody(RigidBody& body);
  void AddBody(RigidBody& body);
  void RemoveBody(RigidBody& body);
  bool BodyPartsChanged(const RigidBody& body) const;
  static std::uint64_t PartsStamp(const RigidBody& body);
  // Asleep now and at the start of the step (or fixed and carried by nothing awake).
  static bool RestedThroughStep(const btCollisionObject& object);
  // Last step's contact of the two parts a manifold joins, when they touched then.
  const Contact* RestingContact(const btPersistentManifold& manifold) const;
  static bool SolidShapesDirty(const RigidBody& body);
  static Pose RelativePose(const Collider& collider, const RigidBody& body);
  void PushBodyPose(RigidBody& body, Vector3 position, Quaternion rotation);
  void ReaddEverything();

  // After the step.
  void WriteBack();
  void CollectContacts();
  void FindNewPairs();
  void Deliver();
  Collider* ColliderOf(const btCollisionObject* object, int childIndex) const;
  void DeliverTo(Collider& self, Collider& other, const Event& event, bool selfIsA);
  static bool Touchable(const Collider& collider);
  void ForgetPairs(const Collider& collider);

  Vector3 _gravity{0.0f, -9.81f, 0.0f};
  std::array<std::uint32_t, Collider::LayerCount> _layerMasks;

  std::unique_ptr<btDefaultCollisionConfiguration> _configuration;
  std::unique_ptr<btCollisionDispatcher> _dispatcher;
  std::unique_ptr<btDbvtBroadphase> _broadphase;
  std::unique_ptr<btSequentialImpulseConstraintSolver> _solver;
  std::unique_ptr<btDiscreteDynamicsWorld> _world;
  std::unique_ptr<PairFilter> _filter;

  std::vector<Collider*> _colliders;  // registered: enabled, on active objects
  std::vector<RigidBody*> _bodies;
  std::vector<const SceneObject*> _bodyObjects;  // the objects of _bodies, sorted, for FindBody
  std::vector<Collider*> _wokenStatics;  // static objects awake for one step because they moved
  bool _attachmentsDirty = false;
  bool _readdAll = false;
  std::uint32_t _lastSequence = 0;

  std::vector<Contact> _touching;  // this step's pairs, sorted by key
  std::vector<Contact> _previous;  // the previous step's
  std::vector<Event> _events;
  StepCounts _lastStep;
};

}  // namespace Engine
