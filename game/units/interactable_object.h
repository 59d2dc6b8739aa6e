#pragma once
// The mark of everything a runner can touch: rivals, platform holders, items, barricades and
// scripted actions. A unit that touches an object hands itself to the object, and the object's
// own class decides what the touch does; money and keys act on their own triggers instead.
#include "engine/core/component.h"

namespace Tolvane::Units {

class BaseUnit;

class InteractableObject : public Engine::Component {
 public:
  // What `unit` touching this object does. Nothing, unless the kind of object says otherwise.
  virtual void OnTouchedBy(BaseUnit& unit) { (void)unit; }
};

}  // namespace Tolvane::Units
