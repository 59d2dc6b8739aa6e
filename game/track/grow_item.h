#pragma once
// A coloured item lying on a platform. Its platform's holder shows it while the runner of its
// colour is on the platform; a taken item grows back in place after the level's respawn delay.
//
// Inactive -> Spawn -> Growing (0.25 s) -> Available -> taken -> Flying -> waiting -> Spawn ...
// Despawn at any point shrinks it away and cancels a pending respawn.
#include "engine/math/vector3.h"
#include "engine/time/sequence.h"
#include "engine/tween/tween_handle.h"
#include "game/track/base_grow_item.h"

namespace Tolvane::CoreLogic {
class LevelConfig;
}

namespace Tolvane::InteractableObjects::Items::GrowItems {

class GrowItem : public BaseGrowItem {
 public:
  static constexpr float SPAWN_DURATION = 0.25f;
  static constexpr float DESPAWN_DURATION = 0.25f;

  // Injection: the level's respawn delay and the weight an item gives.
  void Construct(const CoreLogic::LevelConfig& gameConfig);

  // Fully grown and takeable.
  bool IsAvailable() const override { return _isAvailable; }
  // Taken by a unit of its colour below full weight, while available.
  bool TakeBy(Units::BaseUnit& unit) override;
  // Grows it anew from nothing at its place; cancels a pending respawn and any flight or growth.
  void Spawn();
  // Shrinks it away and switches it off; cancels a pending respawn and any flight or growth.
  void Despawn();
  bool IsRespawnPending() const { return static_cast<bool>(_respawn); }

  void Inject(Engine::Injector& in) override;
  void OnCreate() override;

 private:
  void UpdateColor();
  Engine::Sequence SpawnWithDelay();
  void StopEverything();

  bool _isAvailable = false;
  Engine::Vector3 _defaultPosition;
  Engine::TweenHandle _animation;
  Engine::SequenceHandle _respawn;
  float _respawnDelay = 5.0f;
  float _additiveWeight = 0.1f;
};

}  // namespace Tolvane::InteractableObjects::Items::GrowItems
