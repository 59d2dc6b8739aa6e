#pragma once
// A computer-controlled runner. On each platform it collects items of its colour, nearest first,
// until it is full; then it lines up at its barricade's normalize point, walks onto the barricade
// and passes it. Run out of weight on a two-way barricade, it goes back to the normalize point and
// collects again. It walks by moving its transform straight at its target at the bots' speed.
#include "engine/core/ref.h"
#include "engine/math/vector3.h"
#include "game/units/base_unit.h"

namespace Tolvane::Units {

class Bot : public BaseUnit {
 public:
  enum class TargetType : int { Item = 0, NormalizePoint = 1, Barricade = 2 };
  // How near the normalize point counts as lined up.
  static constexpr float NORMALIZE_DISTANCE = 0.8f;

  TargetType Target() const { return _target; }
  Engine::Vector3 TargetPoint() const { return _targetPoint; }

  void OnFirstFrame() override;
  void OnPhysicsStep() override;

  // True when `from` and `to` are at most `max` apart.
  static bool CheckDistance(Engine::Vector3 from, Engine::Vector3 to, float max);

 protected:
  void HandleGrowItemsHolder(BasePlatformHolder& holder) override;
  void HandleGrowItem(BaseGrowItem& item) override;

 private:
  void HandleItemTarget();
  void HandleNormalizePointTarget();
  void HandleBarricadeTarget();
  void MoveBarricade();
  void MoveToTargetPoint();
  // Heads for the barricade's normalize point; with no barricade the bot keeps collecting.
  void GoToNormalizePoint();

  Engine::Vector3 _targetPoint;
  TargetType _target = TargetType::Item;
  bool _isReached = false;
  Engine::Ref<BasePlatformHolder> _lastHolder;
};

}  // namespace Tolvane::Units
