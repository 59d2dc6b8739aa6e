/*
 * Writes the chosen palette into the shared materials, so whatever renders with them changes
 * without being visited. Painting runs once at creation and again on each change of the
 * preference; without preferences the standard palette is used.
 */
#include "game/units/runner_paint.h"

#include "engine/di/injector.h"
#include "game/core/player_preferences.h"

namespace Tolvane::Units {

void RunnerPaint::Inject(Engine::Injector& in) { in.OptionalField(_preferences); }

void RunnerPaint::OnCreate() {
  Paint();
  if (_preferences) _coloursChanged = _preferences->Colours.Changed.Connect([this] { Paint(); });
}

void RunnerPaint::Paint() {
  const auto palette = _preferences ? _preferences->Colours.Value() : Core::ColourPalette::Standard;
  // The slot number is the UnitColor value itself, so the array's order must match the enum's.
  for (std::size_t c = 0; c < _content.materials.size(); ++c) {
    if (!_content.materials[c]) continue;
    // Keep the material's own alpha: only the hue and lightness belong to the palette.
    Engine::Color paint = Core::RunnerPalette::ColorOf(palette, static_cast<Core::UnitColor>(c));
    paint.a = _content.materials[c]->GetColor().a;
    _content.materials[c]->SetColor(paint);
  }
}

}  // namespace Tolvane::Units
