#pragma once
// Collision layers of the race. Spilled items bounce on the track on a layer of their own that
// never meets the runners' bodies, so a runner only ever reaches one through its trigger.
namespace Tolvane::InteractableObjects {

inline constexpr int UNITS_LAYER = 8;
inline constexpr int DROPPED_ITEMS_LAYER = 9;
// A spilled item's trigger, there for the runners alone: it never meets the track, the food or
// other spilled items, so items lying about cost nothing until a runner comes by.
inline constexpr int DROPPED_ITEM_TRIGGERS_LAYER = 10;

}  // namespace Tolvane::InteractableObjects
