#include "engine/physics/physics_world.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/physics/bullet_math.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigid_body.h"

namespace Engine {

namespace {

// What the user pointer of a Bullet object is.
constexpr int BodyTag = 1;
constexpr int ColliderTag = 2;

// A new pair counts as touching when its deepest point is at most this far apart: Bullet reports
// resting contacts a hair apart as often as a hair inside. A touching pair stays touching while it is
// within StayDistance, so a body resting on the floor does not flicker in and out of contact.
constexpr float EnterDistance = 1e-3f;
constexpr float StayDistance = 1e-2f;

// Rays longer than this are cut, so that an endless ray stays finite in single precision.
constexpr float LongestRay = 1.0e5f;

std::uint64_t PairKey(std::uint32_t a, std::uint32_t b) { return (std::uint64_t{a} << 32) | b; }

void CheckLayer(int layer, const char* what) {
  if (layer < 0 || layer >= Collider::LayerCount) {
    throw std::out_of_range(std::string(what) + ": layer " + std::to_string(layer) + " is outside 0.." +
                            std::to_string(Collider::LayerCount - 1));
  }
}

bool IsIdentity(Quaternion q) { return q.x == 0.0f && q.y == 0.0f && q.z == 0.0f; }

// Destruction is asked for on the object or on one of its parents.
bool Doomed(const SceneObject& object) {
  for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) {
    if (t->GetSceneObject().IsDestroyPending()) return true;
  }
  return false;
}

}  // namespace

// Decides in the broadphase which pairs are worth Bullet's attention; everything else never meets.
class PhysicsWorld::PairFilter final : public btOverlapFilterCallback {
 public:
  explicit PairFilter(const PhysicsWorld& world) : _world(world) {}
  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
    const auto* a = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
    return _world.ShouldMeet(Describe(*a), Describe(*b));
  }

 private:
  const PhysicsWorld& _world;
};

// The closest hit, filtered by layer and trigger flag, remembering which part of a body was hit.
class PhysicsWorld::RayCallback final : public btCollisionWorld::ClosestRayResultCallback {
 public:
  RayCallback(const btVector3& from, const btVector3& to, std::uint32_t layerMask, bool includeTriggers)
      : ClosestRayResultCallback(from, to), _layerMask(layerMask), _includeTriggers(includeTriggers) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const Participant p = Describe(*static_cast<const btCollisionObject*>(proxy->m_clientObject));
    if (!p.hasShape || (_layerMask & (1u << p.layer)) == 0) return false;
    return _includeTriggers || !p.trigger;
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    // Compound shapes report the child they hit as the "triangle" index.
    childIndex = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    return ClosestRayResultCallback::addSingleResult(result, normalInWorldSpace);
  }

  int childIndex = -1;

 private:
  std::uint32_t _layerMask;
  bool _includeTriggers;
};

PhysicsWorld::PhysicsWorld() {
  _layerMasks.fill(AllLayers);
  // Bullet's default pools hold 4096 contact manifolds and pair algorithms each, 4 MB touched at
  // start-up; a track has a few hundred bodies, and past the pools Bullet allocates as it needs.
  btDefaultCollisionConstructionInfo pools;
  pools.m_defaultMaxPersistentManifoldPoolSize = 512;
  pools.m_defaultMaxCollisionAlgorithmPoolSize = 512;
  _configuration = std::make_unique<btDefaultCollisionConfiguration>(pools);
  _dispatcher = std::make_unique<btCollisionDispatcher>(_configuration.get());
  _broadphase = std::make_unique<btDbvtBroadphase>();
  _solver = std::make_unique<btSequentialImpulseConstraintSolver>();
  _world = std::make_unique<btDiscreteDynamicsWorld>(_dispatcher.get(), _broadphase.get(), _solver.get(),
                                                     _configuration.get());
  _world->setGravity(ToBullet(_gravity));
  // Static objects sleep and get their bounds updated only when they move (see WakeStatic).
  _world->setForceUpdateAllAabbs(false);
  _filter = std::make_unique<PairFilter>(*this);
  _world->getPairCache()->setOverlapFilterCallback(_filter.get());
  // Enough for the touching pairs of the largest levels (runners, pushed and spilled items on a
  // crowded platform), so none of them grows the lists mid-race.
  _touching.reserve(1024);
  _previous.reserve(1024);
  _events.reserve(64);
}

PhysicsWorld::~PhysicsWorld() {
  // When the engine shuts down the components outlive this system: take their objects out of the
  // Bullet world and forget them, so that neither side points at the other afterwards.
  for (RigidBody* body : _bodies) {
    if (body->_inWorld) _world->removeRigidBody(body->_body.get());
    body->_inWorld = false;
    body->_registered = false;
    body->_physics = nullptr;
  }
  for (Collider* collider : _colliders) {
    if (collider->_inWorld) _world->removeCollisionObject(collider->_object.get());
    collider->_inWorld = false;
    collider->_registered = false;
    collider->_physics = nullptr;
  }
  _world.reset();
  _solver.reset();
  _broadphase.reset();
  _dispatcher.reset();
  _configuration.reset();
  _filter.reset();
}

// ---------------------------------------------------------------- settings

void PhysicsWorld::SetGravity(Vector3 gravity) {
  _gravity = gravity;
  _world->setGravity(ToBullet(gravity));
  for (RigidBody* body : _bodies) ApplyGravity(*body);
}

void PhysicsWorld::ApplyGravity(RigidBody& body) const {
  body._body->setGravity(body._useGravity ? ToBullet(_gravity) : btVector3(0, 0, 0));
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
  CheckLayer(a, "PhysicsWorld::SetLayerCollision");
  CheckLayer(b, "PhysicsWorld::SetLayerCollision");
  const std::uint32_t before = _layerMasks[a];
  auto set = [collide](std::uint32_t& mask, int bit) {
    mask = collide ? (mask | (1u << bit)) : (mask & ~(1u << bit));
  };
  set(_layerMasks[a], b);
  set(_layerMasks[b], a);
  // Pairs already found were filtered under the old matrix.
  if (_layerMasks[a] != before) _readdAll = true;
}

bool PhysicsWorld::GetLayerCollision(int a, int b) const {
  CheckLayer(a, "PhysicsWorld::GetLayerCollision");
  CheckLayer(b, "PhysicsWorld::GetLayerCollision");
  return (_layerMasks[a] & (1u << b)) != 0;
}

// ---------------------------------------------------------------- pair rules

PhysicsWorld::Participant PhysicsWorld::Describe(const btCollisionObject& object) {
  Participant p;
  if (object.getUserIndex() == BodyTag) {
    const auto* body = static_cast<const RigidBody*>(object.getUserPointer());
    p.layer = body->_layer;
    p.hasShape = !body->_solids.empty();
    p.body = body;
    p.dynamic = !body->_isKinematic;
  } else if (object.getUserIndex() == ColliderTag) {
    const auto* collider = static_cast<const Collider*>(object.getUserPointer());
    p.layer = collider->_layer;
    p.trigger = collider->_isTrigger;
    p.body = collider->_body;
    p.dynamic = collider->_body && !collider->_body->_isKinematic;
  } else {
    p.hasShape = false;
  }
  return p;
}

bool PhysicsWorld::ShouldMeet(const Participant& a, const Participant& b) const {
  if (!a.hasShape || !b.hasShape) return false;
  if (a.body && a.body == b.body) return false;  // parts of one body
  if ((_layerMasks[a.layer] & (1u << b.layer)) == 0) return false;
  if (a.trigger || b.trigger) return a.body || b.body;
  return a.dynamic || b.dynamic;
}

// ---------------------------------------------------------------- registration

void PhysicsWorld::Register(Collider& collider) {
  if (collider._registered) return;
  collider._registered = true;
  collider._needsAttach = true;
  _colliders.push_back(&collider);
  _attachmentsDirty = true;
}

void PhysicsWorld::Unregister(Collider& collider) {
  if (!collider._registered) return;
  Detach(collider);
  collider._registered = false;
  std::erase(_colliders, &collider);
  ForgetPairs(collider);
}

void PhysicsWorld::Register(RigidBody& body) {
  if (body._registered) return;
  body._registered = true;
  body._shapeDirty = true;
  _bodies.push_back(&body);
  const SceneObject* object = &body.GetSceneObject();
  _bodyObjects.insert(std::lower_bound(_bodyObjects.begin(), _bodyObjects.end(), object), object);
  // Colliders below it now move with it.
  _attachmentsDirty = true;
}

void PhysicsWorld::Unregister(RigidBody& body) {
  if (!body._registered) return;
  RemoveBody(body);
  for (Collider* collider : _colliders) {
    if (collider->_body != &body) continue;
    RemoveOwnObject(*collider);
    collider->_body = nullptr;
    collider->_needsAttach = true;
  }
  body._solids.clear();
  body._body->setCollisionShape(body._emptyShape.get());
  body._compound.reset();
  body._usesCompound = false;
  body._registered = false;
  std::erase(_bodies, &body);
  const auto it = std::lower_bound(_bodyObjects.begin(), _bodyObjects.end(), &body.GetSceneObject());
  if (it != _bodyObjects.end() && *it == &body.GetSceneObject()) _bodyObjects.erase(it);
  _attachmentsDirty = true;
}

void PhysicsWorld::ColliderSettingsChanged(Collider& collider, bool kindChanged) {
  if (!collider._registered) return;
  collider._needsAttach = true;
  _attachmentsDirty = true;
  if (kindChanged) ForgetPairs(collider);
}

void PhysicsWorld::BodyFlagsChanged(RigidBody& body) {
  // Re-adding the body makes the broadphase judge its pairs again.
  if (body._registered) body._shapeDirty = true;
}

// ---------------------------------------------------------------- bringing Bullet up to date

void PhysicsWorld::Synchronize() {
  if (_readdAll) ReaddEverything();
  if (!_attachmentsDirty) {
    for (const Collider* collider : _colliders) {
      if (collider->GetTransform().Parent() != collider->_parentSeen) {
        _attachmentsDirty = true;
        break;
      }
    }
  }
  if (_attachmentsDirty) ResolveAttachments();

  for (RigidBody* body : _bodies) {
    // A body at rest that nothing moved (most of a level's) is left as it is.
    const std::uint64_t stamp = PartsStamp(*body);
    if (!body->_shapeDirty && stamp == body->_partsStamp && !SolidShapesDirty(*body)) continue;
    if (body->_shapeDirty || BodyPartsChanged(*body)) {
      RebuildBody(*body);
      continue;
    }
    body->_partsStamp = stamp;
    const Transform& t = body->GetTransform();
    const Vector3 position = t.Position();
    const Quaternion rotation = t.Rotation();
    if (position != body->_position || rotation != body->_rotation) PushBodyPose(*body, position, rotation);
  }
  // Siblings come one after the other (a wall's bricks, a platform's items): their parent's chain
  // is read once for them all. Nothing here moves a transform.
  const Transform* parent = nullptr;
  std::uint64_t parentStamp = 0;
  for (Collider* collider : _colliders) {
    if (!collider->_inWorld) continue;
    const Transform& t = collider->GetTransform();
    if (t.Parent() != parent || !parent) {
      parent = t.Parent();
      parentStamp = parent ? parent->PoseStamp() : 0;
    }
    SyncOwnObject(*collider, t.PoseStampUnder(parentStamp));
  }
}

void PhysicsWorld::ResolveAttachments() {
  _attachmentsDirty = false;
  for (Collider* collider : _colliders) {
    RigidBody* body = FindBody(*collider);
    if (!collider->_needsAttach && body == collider->_body &&
        collider->GetTransform().Parent() == collider->_parentSeen) {
      continue;
    }
    Detach(*collider);
    Attach(*collider, body);
  }
}

RigidBody* PhysicsWorld::FindBody(const Collider& collider) const {
  // Every collider of a level is looked at each time one comes or goes: only the objects known to
  // carry a body have their components searched.
  for (const Transform* t = &collider.GetTransform(); t; t = t->Parent()) {
    if (!std::binary_search(_bodyObjects.begin(), _bodyObjects.end(), &t->GetSceneObject())) continue;
    for (const auto& component : t->GetSceneObject().Components()) {
      auto* body = dynamic_cast<RigidBody*>(component.get());
      if (body && body->_registered) return body;
    }
  }
  return nullptr;
}

void PhysicsWorld::Detach(Collider& collider) {
  if (RigidBody* body = collider._body) {
    auto& solids = body->_solids;
    if (const auto it = std::find(solids.begin(), solids.end(), &collider); it != solids.end()) {
      solids.erase(it);
      // At once: the collider's shape may be freed before the next step.
      RebuildBody(*body);
    }
  }
  RemoveOwnObject(collider);
  collider._body = nullptr;
  collider._needsAttach = true;
}

void PhysicsWorld::Attach(Collider& collider, RigidBody* body) {
  collider._body = body;
  collider._needsAttach = false;
  collider._parentSeen = collider.GetTransform().Parent();
  if (body && !collider._isTrigger) {
    auto& solids = body->_solids;
    const auto at =
        std::lower_bound(solids.begin(), solids.end(), &collider,
                         [](const Collider* a, const Collider* b) { return a->_sequence < b->_sequence; });
    solids.insert(at, &collider);
    body->_shapeDirty = true;
  } else {
    AddOwnObject(collider);
  }
}

void PhysicsWorld::RebuildShape(Collider& collider, Vector3 lossyScale) {
  collider._shape = collider.CreateShape(lossyScale);
  collider._shapeScale = lossyScale;
  collider._shapeDirty = false;
}

void PhysicsWorld::AddOwnObject(Collider& collider) {
  const Transform& t = collider.GetTransform();
  const Vector3 scale = t.LossyScale();
  if (!collider._shape || collider._shapeDirty || scale != collider._shapeScale)
    RebuildShape(collider, scale);
  if (!collider._object) collider._object = std::make_unique<btCollisionObject>();
  btCollisionObject& object = *collider._object;
  object.setCollisionShape(collider._shape.get());
  object.setUserPointer(&collider);
  object.setUserIndex(ColliderTag);
  int flags = 0;
  if (collider._isTrigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  if (!collider._body) flags |= btCollisionObject::CF_STATIC_OBJECT;
  object.setCollisionFlags(flags);
  collider._position = t.TransformPoint(collider._center);
  collider._rotation = t.Rotation();
  object.setWorldTransform(ToBullet(collider._position, collider._rotation));
  _world->addCollisionObject(&object, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  collider._inWorld = true;
  if (collider._body) {
    object.forceActivationState(ACTIVE_TAG);
  } else {
    // A new static object is awake for its first step, so that it meets sleeping bodies too.
    object.forceActivationState(ISLAND_SLEEPING);
    WakeStatic(collider);
  }
}

void PhysicsWorld::RemoveOwnObject(Collider& collider) {
  if (!collider._inWorld) return;
  _world->removeCollisionObject(collider._object.get());
  collider._inWorld = false;
  std::erase(_wokenStatics, &collider);
}

void PhysicsWorld::WakeStatic(Collider& collider) {
  btCollisionObject& object = *collider._object;
  if (object.getActivationState() == ACTIVE_TAG) return;
  object.forceActivationState(ACTIVE_TAG);
  _wokenStatics.push_back(&collider);
}

void PhysicsWorld::SyncOwnObject(Collider& collider, std::uint64_t stamp) {
  btCollisionObject& object = *collider._object;
  // Most colliders of a level never move: nothing above them changed, nothing to tell Bullet.
  if (stamp != collider._poseStamp || collider._shapeDirty) {
    collider._poseStamp = stamp;
    SyncOwnPose(collider);
  }
  if (collider._body) {
    // A trigger carried by a body sleeps with it, so that resting neighbours do not keep
    // waking each other.
    const int state = collider._body->_body->isActive() ? ACTIVE_TAG : ISLAND_SLEEPING;
    if (object.getActivationState() != state) object.forceActivationState(state);
  }
}

void PhysicsWorld::SyncOwnPose(Collider& collider) {
  const Transform& t = collider.GetTransform();
  btCollisionObject& object = *collider._object;
  const Vector3 scale = t.LossyScale();
  bool moved = false;
  if (collider._shapeDirty || scale != collider._shapeScale) {
    _world->removeCollisionObject(&object);
    RebuildShape(collider, scale);
    object.setCollisionShape(collider._shape.get());
    _world->addCollisionObject(&object, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    moved = true;
  }
  const Vector3 position = t.TransformPoint(collider._center);
  const Quaternion rotation = t.Rotation();
  if (moved || position != collider._position || rotation != collider._rotation) {
    collider._position = position;
    collider._rotation = rotation;
    object.setWorldTransform(ToBullet(position, rotation));
    if (!collider._body) {
      WakeStatic(collider);
    } else {
      // Updates its broadphase bounds even while the body sleeps.
      _world->updateSingleAabb(&object);
    }
  }
}

PhysicsWorld::Pose PhysicsWorld::RelativePose(const Collider& collider, const RigidBody& body) {
  // Composed from local poses so that a moving body does not make the result jitter.
  Vector3 position = collider._center;
  Quaternion rotation = Quaternion::Identity();
  const Transform& top = body.GetTransform();
  for (const Transform* t = &collider.GetTransform(); t && t != &top; t = t->Parent()) {
    position = t->LocalPosition() + t->LocalRotation() * Vector3::Scale(t->LocalScale(), position);
    rotation = t->LocalRotation() * rotation;
  }
  return {Vector3::Scale(top.LossyScale(), position), rotation};
}

std::uint64_t PhysicsWorld::PartsStamp(const RigidBody& body) {
  std::uint64_t stamp = body.GetTransform().PoseStamp();
  for (const Collider* solid : body._solids) stamp = std::max(stamp, solid->GetTransform().PoseStamp());
  return stamp;
}

bool PhysicsWorld::SolidShapesDirty(const RigidBody& body) {
  return std::any_of(body._solids.begin(), body._solids.end(), [](const Collider* c) { return c->_shapeDirty; });
}

bool PhysicsWorld::BodyPartsChanged(const RigidBody& body) const {
  for (const Collider* solid : body._solids) {
    if (solid->_shapeDirty || solid->GetTransform().LossyScale() != solid->_shapeScale) return true;
    const Pose pose = RelativePose(*solid, body);
    if (pose.position != solid->_position || pose.rotation != solid->_rotation) return true;
  }
  return false;
}

void PhysicsWorld::RebuildBody(RigidBody& body) {
  body._partsStamp = 0;  // compared in full at the next step
  RemoveBody(body);
  for (Collider* solid : body._solids) {
    const Vector3 scale = solid->GetTransform().LossyScale();
    if (!solid->_shape || solid->_shapeDirty || scale != solid->_shapeScale) RebuildShape(*solid, scale);
    const Pose pose = RelativePose(*solid, body);
    solid->_position = pose.position;
    solid->_rotation = pose.rotation;
  }
  const auto& solids = body._solids;
  body._centerOfMass = solids.empty() ? Vector3::Zero() : solids.front()->_position;
  body._layer = solids.empty() ? 0 : solids.front()->_layer;

  // One part centred on the body is the body's shape itself; anything else is a compound.
  btCollisionShape* shape = body._emptyShape.get();
  std::unique_ptr<btCompoundShape> compound;
  if (solids.size() == 1 && IsIdentity(solids.front()->_rotation)) {
    shape = solids.front()->_shape.get();
  } else if (!solids.empty()) {
    compound = std::make_unique<btCompoundShape>(false, static_cast<int>(solids.size()));
    for (const Collider* solid : solids) {
      compound->addChildShape(ToBullet(solid->_position - body._centerOfMass, solid->_rotation),
                              solid->_shape.get());
    }
    shape = compound.get();
  }
  body._body->setCollisionShape(shape);
  body._compound = std::move(compound);
  body._usesCompound = body._compound != nullptr;
  body._shapeDirty = false;
  AddBody(body);
}

void PhysicsWorld::AddBody(RigidBody& body) {
  btRigidBody& rb = *body._body;
  rb.setUserPointer(&body);
  rb.setUserIndex(BodyTag);
  int flags = rb.getCollisionFlags() &
              ~(btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_STATIC_OBJECT);
  if (body._isKinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  rb.setCollisionFlags(flags);
  body.ApplyMass();
  body.ApplyMotionSettings();

  const Transform& t = body.GetTransform();
  PushBodyPose(body, t.Position(), t.Rotation());
  // A kinematic body's velocity comes from how far it moved since the last step; start from here.
  rb.setInterpolationWorldTransform(rb.getWorldTransform());
  _world->addRigidBody(&rb, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  ApplyGravity(body);
  // A kinematic body falls asleep like any other once it has stood still for a while (moving it
  // wakes it), so that a still one costs nothing against the static triggers and walls around it.
  rb.forceActivationState(ACTIVE_TAG);
  rb.setDeactivationTime(0);
  body._inWorld = true;
}

void PhysicsWorld::RemoveBody(RigidBody& body) {
  if (!body._inWorld) return;
  _world->removeRigidBody(body._body.get());
  body._inWorld = false;
}

void PhysicsWorld::PushBodyPose(RigidBody& body, Vector3 position, Quaternion rotation) {
  body._position = position;
  body._rotation = rotation;
  btRigidBody& rb = *body._body;
  const btTransform pose = ToBullet(position + rotation * body._centerOfMass, rotation);
  rb.setWorldTransform(pose);
  // Moved by the game: it must wake to notice its new surroundings. A dynamic body has no
  // interpolated motion; a kinematic one keeps its last pose there, to learn its velocity from.
  if (!body._isKinematic) rb.setInterpolationWorldTransform(pose);
  rb.activate(true);
}

void PhysicsWorld::ReaddEverything() {
  _readdAll = false;
  for (RigidBody* body : _bodies) {
    if (!body->_inWorld) continue;
    RemoveBody(*body);
    AddBody(*body);
  }
  for (Collider* collider : _colliders) {
    if (!collider->_inWorld) continue;
    RemoveOwnObject(*collider);
    AddOwnObject(*collider);
  }
}

// ---------------------------------------------------------------- the step

void PhysicsWorld::PhysicsStep(float fixedStep) {
  Synchronize();
  for (RigidBody* body : _bodies) {
    body->_velocityBeforeStep = FromBullet(body->_body->getLinearVelocity());
    body->_activeBeforeStep = body->_body->isActive();
  }
  // We drive the fixed step: no substeps, no interpolation.
  _world->stepSimulation(fixedStep, 0, fixedStep);
  WriteBack();
  // Statics the game moved count as awake for this step's contacts too.
  CollectContacts();
  for (Collider* collider : _wokenStatics) collider->_object->forceActivationState(ISLAND_SLEEPING);
  _wokenStatics.clear();
  FindNewPairs();
  Deliver();
}

void PhysicsWorld::WriteBack() {
  _lastStep = {};
  for (RigidBody* body : _bodies) {
    body->_steppedLast = false;
    if (!body->_inWorld) continue;
    ++_lastStep.bodies;
    const btRigidBody& rb = *body->_body;
    if (rb.isActive()) ++_lastStep.awakeBodies;
    if (body->_isKinematic || !rb.isActive()) continue;
    // What the body is drawn blending from until the next step. A pose the game set was pushed
    // in before this step, so a teleport starts the blend where it landed.
    body->_previousStepPosition = body->_position;
    body->_previousStepRotation = body->_rotation;
    body->_steppedLast = true;
    const btTransform& pose = rb.getWorldTransform();
    const Quaternion rotation = FromBullet(pose.getRotation());
    const Vector3 position = FromBullet(pose.getOrigin()) - rotation * body->_centerOfMass;
    Transform& t = body->GetTransform();
    t.SetPositionAndRotation(position, rotation);
    // Remember what the transform reads back, so that only the game's own moves look like moves.
    body->_position = t.Position();
    body->_rotation = t.Rotation();
  }
}

Collider* PhysicsWorld::ColliderOf(const btCollisionObject* object, int childIndex) const {
  if (!object) return nullptr;
  if (object->getUserIndex() == ColliderTag) return static_cast<Collider*>(object->getUserPointer());
  if (object->getUserIndex() != BodyTag) return nullptr;
  const auto* body = static_cast<const RigidBody*>(object->getUserPointer());
  if (body->_solids.empty()) return nullptr;
  if (!body->_usesCompound) return body->_solids.front();
  if (childIndex < 0 || childIndex >= static_cast<int>(body->_solids.size())) return nullptr;
  return body->_solids[static_cast<std::size_t>(childIndex)];
}

bool PhysicsWorld::RestedThroughStep(const btCollisionObject& object) {
  if (object.isActive()) return false;
  if (object.getUserIndex() == BodyTag) return !static_cast<const RigidBody*>(object.getUserPointer())->_activeBeforeStep;
  if (object.getUserIndex() != ColliderTag) return false;
  // An object of our own sleeps with the body that carries it, if any.
  const RigidBody* carrier = static_cast<const Collider*>(object.getUserPointer())->_body;
  return !carrier || !carrier->_activeBeforeStep;
}

const PhysicsWorld::Contact* PhysicsWorld::RestingContact(const btPersistentManifold& manifold) const {
  // The points of one manifold join the same two parts.
  const btManifoldPoint& point = manifold.getContactPoint(0);
  const Collider* a = ColliderOf(manifold.getBody0(), point.m_index0);
  const Collider* b = ColliderOf(manifold.getBody1(), point.m_index1);
  if (!a || !b || a == b) return nullptr;
  const std::uint64_t key =
      a->_sequence < b->_sequence ? PairKey(a->_sequence, b->_sequence) : PairKey(b->_sequence, a->_sequence);
  const auto it = std::lower_bound(_previous.begin(), _previous.end(), key,
                                   [](const Contact& c, std::uint64_t k) { return c.key < k; });
  return it != _previous.end() && it->key == key ? &*it : nullptr;
}

void PhysicsWorld::CollectContacts() {
  _touching.clear();
  const int manifolds = _dispatcher->getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* manifold = _dispatcher->getManifoldByIndexInternal(i);
    const int count = manifold->getNumContacts();
    if (count == 0) continue;
    ++_lastStep.manifolds;
    // Two objects that slept through the step were not looked at by Bullet, nor moved: they
    // touch as they did, and were judged then (a brick of an intact wall in its barricade's trigger).
    if (RestedThroughStep(*manifold->getBody0()) && RestedThroughStep(*manifold->getBody1())) {
      if (const Contact* kept = RestingContact(*manifold)) _touching.push_back(*kept);
      ++_lastStep.carried;
      continue;
    }
    const btTransform& pose0 = manifold->getBody0()->getWorldTransform();
    const btTransform& pose1 = manifold->getBody1()->getWorldTransform();
    // Bullet measured its points before it moved the bodies. A pair touches in this step if it did
    // then (a kinematic pusher, which moved before the step) or does where the step left the bodies
    // (a falling body the solver stopped right at the floor).
    int deepest = -1;
    float distance = 0.0f;
    btVector3 onA(0, 0, 0);
    btVector3 onB(0, 0, 0);
    for (int p = 0; p < count; ++p) {
      const btManifoldPoint& point = manifold->getContactPoint(p);
      const btVector3 nowOnA = pose0 * point.m_localPointA;
      const btVector3 nowOnB = pose1 * point.m_localPointB;
      const float now = (nowOnA - nowOnB).dot(point.m_normalWorldOnB);
      const float d = std::min(point.getDistance(), now);
      if (deepest >= 0 && d >= distance) continue;
      deepest = p;
      distance = d;
      onA = now <= point.getDistance() ? nowOnA : point.getPositionWorldOnA();
      onB = now <= point.getDistance() ? nowOnB : point.getPositionWorldOnB();
    }
    if (distance > StayDistance) continue;
    const btManifoldPoint& point = manifold->getContactPoint(deepest);
    Collider* a = ColliderOf(manifold->getBody0(), point.m_index0);
    Collider* b = ColliderOf(manifold->getBody1(), point.m_index1);
    if (!a || !b || a == b) continue;
    Vector3 normalOnB = FromBullet(point.m_normalWorldOnB);  // from body 1 towards body 0
    if (a->_sequence > b->_sequence) {
      std::swap(a, b);
      normalOnB = -normalOnB;
    }
    const Vector3 middle = FromBullet((onA + onB) * 0.5f);
    _touching.push_back({PairKey(a->_sequence, b->_sequence), a, b, distance, middle, normalOnB});
  }
  std::sort(_touching.begin(), _touching.end(), [](const Contact& x, const Contact& y) {
    return x.key != y.key ? x.key < y.key : x.distance < y.distance;
  });
  // Several manifolds may join the same two colliders; keep the deepest.
  _touching.erase(std::unique(_touching.begin(), _touching.end(),
                              [](const Contact& x, const Contact& y) { return x.key == y.key; }),
                  _touching.end());
}

void PhysicsWorld::FindNewPairs() {
  std::size_t kept = 0;
  std::size_t previous = 0;
  for (const Contact& contact : _touching) {
    while (previous < _previous.size() && _previous[previous].key < contact.key) ++previous;
    const bool wasTouching = previous < _previous.size() && _previous[previous].key == contact.key;
    if (!wasTouching) {
      if (contact.distance > EnterDistance) continue;
      const auto velocity = [](const Collider& c) {
        return c._body ? c._body->_velocityBeforeStep : Vector3::Zero();
      };
      _events.push_back({Ref<Collider>(contact.a), Ref<Collider>(contact.b),
                         contact.a->_isTrigger || contact.b->_isTrigger, contact.point, contact.normalOnB,
                         velocity(*contact.a), velocity(*contact.b)});
    }
    _touching[kept++] = contact;
  }
  _touching.resize(kept);
  std::swap(_touching, _previous);
  _lastStep.touching = static_cast<int>(_previous.size());
}

bool PhysicsWorld::Touchable(const Collider& collider) {
  return collider.IsActiveAndEnabled() && !Doomed(collider.GetSceneObject());
}

void PhysicsWorld::Deliver() {
  // Callbacks may disable, destroy or create colliders; each event checks its two colliders again
  // before it is handed out. Events of this step are already fixed, so new contacts wait a step.
  for (std::size_t i = 0; i < _events.size(); ++i) {
    const Event& event = _events[i];
    Collider* a = event.a.Get();
    Collider* b = event.b.Get();
    if (!a || !b || !Touchable(*a) || !Touchable(*b)) continue;
    DeliverTo(*a, *b, event, true);
    // The second side hears of the contact even if the first switched a collider off in its
    // callback; it is skipped only when its object is gone or going.
    a = event.a.Get();
    b = event.b.Get();
    if (!a || !b || !b->GetSceneObject().ActiveInHierarchy() || Doomed(b->GetSceneObject())) continue;
    DeliverTo(*b, *a, event, false);
  }
  _events.clear();
}

void PhysicsWorld::DeliverTo(Collider& self, Collider& other, const Event& event, bool selfIsA) {
  const Collision collision{other,
                            other.GetSceneObject(),
                            other._body,
                            event.point,
                            selfIsA ? event.normalOnB : -event.normalOnB,
                            selfIsA ? event.velocityB - event.velocityA : event.velocityA - event.velocityB};
  // The collider's own object, and the body's when the collider sits on a child of it.
  SceneObject* receivers[2] = {&self.GetSceneObject(), nullptr};
  if (self._body && &self._body->GetSceneObject() != receivers[0])
    receivers[1] = &self._body->GetSceneObject();
  for (SceneObject* receiver : receivers) {
    if (!receiver || Doomed(*receiver)) continue;
    const Ref<SceneObject> alive(receiver);
    const auto& components = receiver->Components();
    const std::size_t count = components.size();  // components added by a callback wait a step
    for (std::size_t c = 0; c < count && c < components.size(); ++c) {
      // A callback that loads a scene at once frees everything; stop touching it then.
      if (!alive || !event.a || !event.b) return;
      Component& component = *components[c];
      if (!component.IsActiveAndEnabled()) continue;
      if (event.trigger) {
        component.OnTriggerEnter(other);
      } else {
        component.OnCollision(collision);
      }
    }
  }
}

void PhysicsWorld::ForgetPairs(const Collider& collider) {
  const auto involves = [&collider](const Contact& c) { return c.a == &collider || c.b == &collider; };
  std::erase_if(_previous, involves);
  std::erase_if(_touching, involves);
}

// ---------------------------------------------------------------- queries

std::optional<RaycastHit> PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance,
                                                std::uint32_t layerMask, bool includeTriggers) {
  if (!(maxDistance > 0.0f) || direction.IsNearlyZero()) return std::nullopt;
  Synchronize();
  _world->updateAabbs();
  const float length = std::min(maxDistance, LongestRay);
  const btVector3 from = ToBullet(origin);
  const btVector3 to = ToBullet(origin + direction.Normalized() * length);
  RayCallback callback(from, to, layerMask, includeTriggers);
  _world->rayTest(from, to, callback);
  if (!callback.hasHit()) return std::nullopt;
  Collider* collider = ColliderOf(callback.m_collisionObject, callback.childIndex);
  if (!collider) return std::nullopt;
  RaycastHit hit;
  hit.collider = collider;
  hit.rigidBody = collider->_body;
  hit.point = FromBullet(callback.m_hitPointWorld);
  hit.normal = FromBullet(callback.m_hitNormalWorld).Normalized();
  hit.distance = callback.m_closestHitFraction * length;
  return hit;
}

}  // namespace Engine
