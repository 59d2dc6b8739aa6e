#pragma once
// Collision layers of the race. Spilled items bounce on the track on a layer of their own that
// never meets the runners' bodies, so a runner only ever reaches one through its trigger.
namespace Tolvane::InteractableObjects {

inline constexpr int UNITS_LAYER = 8;
inline constexpr int DROPPED_ITEMS_LAYER = 9;

}  // namespace Tolvane::InteractableObjects
