#pragma once
// The bar across the top of the race screen: the track from start to finish, and a marker per
// runner in its colour and shape (from the runner palette the player chose) at how far along it
// is, the player's larger and drawn over the rest, so a player sees at a glance who leads.
#include <array>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/color.h"
#include "game/core/unit_color.h"

namespace Engine {
class Image;
class UIRect;
}  // namespace Engine
namespace Tolvane::Units {
class Level;
class BaseUnit;
}  // namespace Tolvane::Units
namespace Tolvane::Core {
class PlayerPreferences;
class RaceControl;
}  // namespace Tolvane::Core

namespace Tolvane::UI {

class RaceProgressBar : public Engine::Component {
 public:
  static constexpr std::size_t MARKERS = Core::RUNNER_COLOR_COUNT;

  struct Content {
    // The track; markers move along its width, anchored at its left end.
    Engine::Ref<Engine::UIRect> track;
    // One per runner; the last is the player's, so it is drawn over the others.
    std::array<Engine::Ref<Engine::Image>, MARKERS> markers;
    float markerSize = 48.0f;
    float playerMarkerSize = 72.0f;
  };
  const Content& GetContent() const { return _content; }
  void SetContent(Content content) { _content = std::move(content); }

  struct Entry {
    Core::UnitColor color = Core::UnitColor::Red;
    bool player = false;
    float progress = 0.0f;  // 0 at the start line, 1 at the finish line
  };
  // The runners of the current race, the player last; empty without a race.
  std::vector<Entry> Entries() const;

  void Inject(Engine::Injector& in) override;
  void OnFrame() override;

 private:
  void Follow(const Units::Level& level);
  float ProgressOf(const Units::BaseUnit& unit) const;

  Content _content;
  Core::RaceControl* _gameController = nullptr;
  Core::PlayerPreferences* _preferences = nullptr;  // null in scenes without the project scope
  Engine::Ref<Units::Level> _level;
  std::vector<Engine::Ref<Units::BaseUnit>> _units;  // the player last
  float _startZ = 0.0f;
  float _finishZ = 1.0f;
};

}  // namespace Tolvane::UI
