/*
 * Launches neutral items in a ring from a pool that is filled at the first frame and topped up by
 * AddToCache. Each spill moves switched-off items from the cache to a scratch list, creates what
 * is lacking, then places, activates and pushes them. Launched items leave the cache, so they can
 * be reused only after being handed back.
 */
#include "game/track/unit_grow_items_pusher.h"

#include <algorithm>
#include <cmath>

#include "engine/di/container.h"
#include "engine/di/injector.h"
#include "engine/math/mathf.h"
#include "engine/physics/rigid_body.h"
#include "game/units/level.h"

namespace Tolvane::Track {

namespace {
constexpr int RESERVED_ITEMS = 8;
constexpr float WARM_DEPTH = -60.0f;
constexpr float WARM_SECONDS = 0.1f;
}  // namespace

void UnitGrowItemsPusher::Inject(Engine::Injector& in) {
  _container = &in.GetContainer();
  in.OptionalField(_level);
}

void UnitGrowItemsPusher::OnCreate() {
  _cached.reserve(RESERVED_ITEMS);
  _pushing.reserve(RESERVED_ITEMS);
}

void UnitGrowItemsPusher::OnFirstFrame() {
  if (_content.warmItems <= 0) return;
  // Switched on for a moment far below the track, held still, so that the physics world has taken
  // each in once and the first knock-down builds nothing.
  const Engine::Vector3 below = GetTransform().Position() + Engine::Vector3{0.0f, WARM_DEPTH, 0.0f};
  // Items already cached count towards the target, so only the difference is built.
  while (static_cast<int>(_cached.size()) < _content.warmItems) {
    NeutralGrowItem& item = CreateItem();
    item.GetTransform().SetPosition(below);
    if (Engine::RigidBody* body = item.GetContent().rigidbody.Get()) body->SetIsKinematic(true);
    item.GetSceneObject().SetActive(true);
    _cached.emplace_back(&item);
  }
  // Until this runs the warmed items are active, and TakeFreeItems passes over active items, so a
  // spill in that time creates its own.
  CallAfter(WARM_SECONDS, [this] {
    for (const auto& ref : _cached) {
      if (NeutralGrowItem* item = ref.Get()) item->GetSceneObject().SetActive(false);
    }
  });
}

Engine::Vector3 UnitGrowItemsPusher::PushDirection(int index, int count) {
  // For index 1 of 4 the yaw is 90 degrees, which gives about (0.87, -0.5, 0). The count must not
  // be zero; Push returns early for that.
  const float yaw = (360.0f / static_cast<float>(count)) * static_cast<float>(index) * Engine::Mathf::Deg2Rad;
  const float pitch = PITCH_DEGREES * Engine::Mathf::Deg2Rad;
  return {std::cos(pitch) * std::sin(yaw), -std::sin(pitch), std::cos(pitch) * std::cos(yaw)};
}

void UnitGrowItemsPusher::Push(int count, float weight) {
  if (count <= 0) return;
  TakeFreeItems(count);
  while (static_cast<int>(_pushing.size()) < count) _pushing.push_back(&CreateItem());
  const Engine::Vector3 start = GetTransform().Position() + _content.offset;
  for (int i = 0; i < count; ++i) {
    NeutralGrowItem& item = *_pushing[static_cast<std::size_t>(i)];
    item.GetTransform().SetPosition(start);
    item.GetSceneObject().SetActive(true);
    item.Push(PushDirection(i, count) * _content.force, weight);
  }
  _pushing.clear();
}

// Accepts an item that is still active or already cached; TakeFreeItems sorts out both cases when
// it next looks for items.
void UnitGrowItemsPusher::AddToCache(NeutralGrowItem& item) { _cached.emplace_back(item); }

void UnitGrowItemsPusher::TakeFreeItems(int count) {
  _pushing.clear();
  // The predicate fills _pushing as it decides what to erase, and returning true removes the
  // entry. With count 2 and a cache of dead, A off, B on, A off, C off, D off, it picks A and C,
  // drops the dead entry and the second A, and leaves B and D.
  auto taken = [&](const Engine::Ref<NeutralGrowItem>& entry) {
    NeutralGrowItem* item = entry.Get();
    if (!item) return true;  // destroyed with its level: forget it
    if (static_cast<int>(_pushing.size()) >= count) return false;
    // An item lying on the track or flying to a taker is in play; an entry already picked stands
    // in the cache twice.
    if (item->GetSceneObject().ActiveSelf()) return false;
    if (std::find(_pushing.begin(), _pushing.end(), item) != _pushing.end()) return true;
    _pushing.push_back(item);
    return true;
  };
  _cached.erase(std::remove_if(_cached.begin(), _cached.end(), taken), _cached.end());
}

// The item is returned switched off and uncached; the caller decides whether it goes into the
// cache or straight into a spill.
UnitGrowItemsPusher::NeutralGrowItem& UnitGrowItemsPusher::CreateItem() {
  Engine::SceneObject* parent = _level ? &_level->GetSceneObject() : nullptr;
  auto& item = _container->InstantiateComponent<NeutralGrowItem>(_content.prefab, parent);
  item.SetTriggerColliderEnabled(false);
  item.GetSceneObject().SetActive(false);
  return item;
}

}  // namespace Tolvane::Track
