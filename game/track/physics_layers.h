#pragma once
// Collision layers of the race. Spilled items bounce on the track on a layer of their own that
// never meets the runners' bodies, so a runner only ever reaches one through its trigger.
//
// Each runner colour has a layer of its own, and so has the gate in front of each colour's
// barricade: a gate stops every runner but the one of its colour, so the only way past a
// platform's end is over one's own barricade.
#include <cstdint>

#include "game/core/unit_color.h"

namespace Engine {
class PhysicsWorld;
}

namespace Tolvane::Track {

// A runner that belongs to no lane (the bare runners of small test scenes).
inline constexpr int UNITS_LAYER = 8;
inline constexpr int DROPPED_ITEMS_LAYER = 9;
// A spilled item's trigger, there for the runners alone: it never meets the track, the food or
// other spilled items, so items lying about cost nothing until a runner comes by.
inline constexpr int DROPPED_ITEM_TRIGGERS_LAYER = 10;
// Runners of the four colours, then the gates of the four colours, in UnitColor order.
inline constexpr int FIRST_RUNNER_LAYER = 11;
inline constexpr int RUNNER_LAYER_COUNT = static_cast<int>(Core::RUNNER_COLOR_COUNT);
inline constexpr int FIRST_GATE_LAYER = FIRST_RUNNER_LAYER + RUNNER_LAYER_COUNT;
// What keeps a runner that is not riding its barricade from walking through it: it stands just
// past the barricade's trigger and travels with its moving part.
inline constexpr int BARRICADE_BLOCK_LAYER = FIRST_GATE_LAYER + RUNNER_LAYER_COUNT;

constexpr int RunnerLayer(Core::UnitColor color) { return FIRST_RUNNER_LAYER + static_cast<int>(color); }
constexpr int GateLayer(Core::UnitColor color) { return FIRST_GATE_LAYER + static_cast<int>(color); }
constexpr bool IsRunnerLayer(int layer) {
  return layer == UNITS_LAYER || (layer >= FIRST_RUNNER_LAYER && layer < FIRST_RUNNER_LAYER + RUNNER_LAYER_COUNT);
}
// Every layer a runner's body may be on.
constexpr std::uint32_t RunnerLayersMask() {
  std::uint32_t mask = 1u << UNITS_LAYER;
  for (int i = 0; i < RUNNER_LAYER_COUNT; ++i) mask |= 1u << (FIRST_RUNNER_LAYER + i);
  return mask;
}

// Which race layers meet; the same every time, so any piece that depends on it may call it.
void SetUpRaceLayers(Engine::PhysicsWorld& physics);

}  // namespace Tolvane::Track
