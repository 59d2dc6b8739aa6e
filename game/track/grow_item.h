#pragma once
// A coloured item lying on a platform. Its platform's holder shows it while the runner of its
// colour is on the platform; a taken item grows back in place after the level's respawn delay.
//
// Inactive -> Spawn -> Growing (0.25 s) -> Available -> taken -> Flying -> waiting -> Spawn ...
// Despawn at any point shrinks it away and cancels a pending respawn.
#include <cstdint>

#include "engine/math/vector3.h"
#include "game/units/base_grow_item.h"

namespace Tolvane::Core {
class LevelConfig;
}  // namespace Tolvane::Core

namespace Tolvane::Track {

class GrowItem : public Units::BaseGrowItem {
 public:
  static constexpr float SPAWN_DURATION = 0.25f;
  static constexpr float DESPAWN_DURATION = 0.25f;

  // Injection: the level's respawn delay and the weight an item gives.
  void Construct(const Core::LevelConfig& gameConfig);

  // Fully grown and takeable.
  bool IsAvailable() const override { return _isAvailable; }
  // Taken by a unit of its colour below full weight, while available.
  bool TakeBy(Units::BaseUnit& unit) override;
  // Grows it anew from nothing at its place; cancels a pending respawn and any flight or growth.
  void Spawn();
  // Shrinks it away and switches it off; cancels a pending respawn and any flight or growth.
  void Despawn();
  bool IsRespawnPending() const { return _respawnPending; }

  void Inject(Engine::Injector& in) override;
  void OnCreate() override;
  void OnFrame() override;

 private:
  // The growth and the shrinking, played by the item itself (linear growth, eased shrinking).
  enum class Animation : std::uint8_t { None, Growing, Shrinking };

  void UpdateColor();
  void SpawnWithDelay();
  void StopEverything();
  void Animate(float deltaTime);

  bool _isAvailable = false;
  Engine::Vector3 _defaultPosition;
  Animation _animation = Animation::None;
  float _animationTime = 0.0f;
  Engine::Vector3 _animationFrom;
  std::uint64_t _animationFrame = 0;  // begun in this frame: it first moves in the next
  bool _respawnPending = false;
  float _respawnDelay = 5.0f;
  float _additiveWeight = 0.1f;
};

}  // namespace Tolvane::Track
