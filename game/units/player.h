#pragma once
// The runner the player steers. A level holds exactly one; its win is the player's win.
#include "game/units/base_unit.h"

namespace Tolvane::InteractableObjects::Units {

class Player : public BaseUnit {
 public:
  // The finish score the boost roulette sets; unlike Weight it is not held to 0..1.
  float SpecialWeight() const { return _specialWeight; }
  void SetSpecialWeight(float weight) { _specialWeight = weight; }

 private:
  float _specialWeight = 0.0f;
};

}  // namespace Tolvane::InteractableObjects::Units
