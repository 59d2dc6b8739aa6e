#pragma once
// The mark of everything a runner can touch: rivals, platform holders, items and pickups. A unit
// that touches an object looks for this component and reacts by the object's kind.
#include "engine/core/component.h"

namespace Tolvane::Units {

class InteractableObject : public Engine::Component {};

}  // namespace Tolvane::Units
