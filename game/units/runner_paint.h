#pragma once
// Paints a level's runner-colour materials (shared by the runners, their food and their
// barricades) from the palette the player chose, when the level is made and again whenever the
// choice changes, so a switch in the settings shows at once on everything of that colour.
#include <array>
#include <memory>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/render/material.h"
#include "game/core/runner_palette.h"

namespace Tolvane::Core {
class PlayerPreferences;
}  // namespace Tolvane::Core

namespace Tolvane::Units {

class RunnerPaint : public Engine::Component {
 public:
  struct Content {
    // By UnitColor (Red, Blue, Green, Purple); a missing one is skipped.
    std::array<std::shared_ptr<Engine::Material>, Core::RunnerPalette::RUNNER_COLOURS> materials;
  };
  const Content& GetContent() const { return _content; }
  void SetContent(Content content) { _content = std::move(content); }

  void Inject(Engine::Injector& in) override;
  void OnCreate() override;

 private:
  void Paint();

  Content _content;
  Core::PlayerPreferences* _preferences = nullptr;  // null in scenes without the project scope
  Engine::Connection _coloursChanged;
};

}  // namespace Tolvane::Units
