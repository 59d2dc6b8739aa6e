#pragma once
// A barricade as the runner on it sees it: whose colour passes it, what kind it is, where it
// stands, and the steps of a passage that the runner drives. The track's barricade fills it in;
// touching one takes the runner onto it (BaseUnit::HandleBarricade).
#include "engine/math/vector3.h"
#include "game/core/barricade_type.h"
#include "game/core/unit_color.h"
#include "game/units/interactable_object.h"

namespace Engine {
class Transform;
}

namespace Tolvane::Units {

class BaseBarricade : public InteractableObject {
 public:
  virtual Core::UnitColor TargetUnitColor() const = 0;
  virtual Core::BarricadeType Type() const = 0;
  // Where a bot lines up before walking on; null when there is no such point.
  virtual Engine::Transform* NormalizePoint() const = 0;
  // World position of the moving part.
  virtual Engine::Vector3 Position() const = 0;

  virtual void PutUnit(BaseUnit& unit) = 0;
  virtual void Dispose(BaseUnit& unit) = 0;
  virtual void Move() = 0;
  virtual void UpdateUnitPosition(BaseUnit& unit) = 0;
  virtual void Complete(BaseUnit& unit) = 0;
  // The runner's clip has reached the moment the carrot comes out, or the wall bursts.
  virtual void PickCarrot() = 0;
  virtual void BurstWall() = 0;

  void OnTouchedBy(BaseUnit& unit) override;
};

}  // namespace Tolvane::Units
