#pragma once
// Makes the rim round the player's own tokens (on its food and its barricades) breathe: the rim's
// shared material eases from white to a soft grey and back, so the player's marks catch the eye
// among the rivals' still ones. With reduced flashes the pulse is slower and shallower.
#include <memory>

#include "engine/core/component.h"
#include "engine/math/color.h"
#include "engine/render/material.h"

namespace Tolvane::Core {
class PlayerPreferences;
}  // namespace Tolvane::Core

namespace Tolvane::Units {

class MarkPulse : public Engine::Component {
 public:
  // Seconds for one bright-dim-bright cycle, and the lightness the rim dims to at the cycle's
  // middle (1 is no pulse).
  static constexpr float PERIOD = 1.4f;
  static constexpr float DIMMEST = 0.55f;
  static constexpr float SOFT_PERIOD = 3.0f;
  static constexpr float SOFT_DIMMEST = 0.85f;

  struct Content {
    std::shared_ptr<Engine::Material> rim;
  };
  void SetContent(Content content) { _content = std::move(content); }

  // The rim's lightness factor `seconds` into the pulse.
  static float Lightness(double seconds, bool soft);

  void Inject(Engine::Injector& in) override;
  void OnCreate() override;
  void OnFrame() override;

 private:
  Content _content;
  Engine::Color _full;  // the rim's own colour, at the top of the pulse
  Core::PlayerPreferences* _preferences = nullptr;  // null in scenes without the project scope
};

}  // namespace Tolvane::Units
