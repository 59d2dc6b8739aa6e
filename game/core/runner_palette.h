#pragma once
// How each runner colour looks: its paint in the standard palette and in the colour-blind one, and
// the shape that stands for it wherever the colour does (food, barricades, name tags, the progress
// bar), so no rule of the race is told by colour alone.
//
// The colour-blind palette gives the player's colour (Red) a light yellow and the rivals darker
// paints that stay apart under red-green colour blindness; the slots keep their names, since the
// rules and the saved data go by them.
#include <array>
#include <cstddef>
#include <string_view>

#include "engine/math/color.h"
#include "game/core/colour_palette.h"
#include "game/core/unit_color.h"

namespace Tolvane::Core {

enum class RunnerShape : int { Circle = 0, Triangle = 1, Square = 2, Diamond = 3 };

class RunnerPalette {
 public:
  static constexpr std::size_t RUNNER_COLOURS = RUNNER_COLOR_COUNT;  // Red, Blue, Green, Purple

  // By UnitColor.
  static constexpr std::array<Engine::Color, RUNNER_COLOURS> STANDARD{
      Engine::Color{0.93f, 0.20f, 0.18f}, Engine::Color{0.16f, 0.45f, 0.96f},
      Engine::Color{0.18f, 0.78f, 0.30f}, Engine::Color{0.62f, 0.30f, 0.93f}};
  static constexpr std::array<Engine::Color, RUNNER_COLOURS> COLOUR_BLIND{
      Engine::Color{1.00f, 0.90f, 0.30f}, Engine::Color{0.10f, 0.42f, 0.90f},
      Engine::Color{0.78f, 0.30f, 0.00f}, Engine::Color{0.30f, 0.22f, 0.25f}};
  static constexpr std::array<RunnerShape, RUNNER_COLOURS> SHAPES{
      RunnerShape::Circle, RunnerShape::Triangle, RunnerShape::Square, RunnerShape::Diamond};
  // The neutral colour of items any runner takes, in either palette.
  static constexpr Engine::Color COMMON{0.93f, 0.93f, 0.90f};

  static constexpr Engine::Color ColorOf(ColourPalette palette, UnitColor color) {
    const auto index = static_cast<std::size_t>(color);
    if (index >= RUNNER_COLOURS) return COMMON;
    return palette == ColourPalette::ColourBlind ? COLOUR_BLIND[index] : STANDARD[index];
  }
  // Common items have no shape of their own: they come back as the circle, which callers skip.
  static constexpr RunnerShape ShapeOf(UnitColor color) {
    const auto index = static_cast<std::size_t>(color);
    return index < RUNNER_COLOURS ? SHAPES[index] : RunnerShape::Circle;
  }
  // The interface's sprite for the shape.
  static constexpr std::string_view SpriteOf(RunnerShape shape) {
    switch (shape) {
      case RunnerShape::Triangle:
        return "shape_triangle";
      case RunnerShape::Square:
        return "shape_square";
      case RunnerShape::Diamond:
        return "shape_diamond";
      case RunnerShape::Circle:
        break;
    }
    return "circle";
  }
};

}  // namespace Tolvane::Core
