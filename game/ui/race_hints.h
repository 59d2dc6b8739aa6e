#pragma once
// The first race's hints: on a record that has never finished a race, level 1 teaches its rules
// one short line at a time, each at the moment it matters and each gone once the player has done
// it. A hint shown is remembered at once in the player's preferences, so none comes twice, even
// when the race is left or the game closed before it was done.
#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"

namespace Engine {
class SceneObject;
class Text;
}  // namespace Engine
namespace Tolvane::Core {
class GameDataRepository;
class GameTexts;
class PlayerPreferences;
class RaceControl;
}  // namespace Tolvane::Core
namespace Tolvane::Units {
class Level;
class Player;
}  // namespace Tolvane::Units
namespace Tolvane::Track {
class GrowItem;
}  // namespace Tolvane::Track
namespace Tolvane::UI {
class ScreensController;

enum class HintType : int { Drag = 0, OwnColour = 1, HoldOnBarricade = 2, Heavier = 3 };
inline constexpr std::size_t HINT_TYPE_COUNT = 4;
inline constexpr std::array<std::string_view, HINT_TYPE_COUNT> HINT_TYPE_NAMES{"Drag", "OwnColour",
                                                                               "HoldOnBarricade", "Heavier"};
// Keys of the game's texts.
inline constexpr std::array<std::string_view, HINT_TYPE_COUNT> HINT_TEXTS{"hint_drag", "hint_own_colour",
                                                                          "hint_hold", "hint_heavier"};
constexpr std::string_view ToString(HintType type) { return HINT_TYPE_NAMES[static_cast<std::size_t>(type)]; }

class RaceHints : public Engine::Component {
 public:
  // The level that teaches.
  static constexpr int TEACHING_LEVEL = 1;
  // The drag hint is done once the player has run this far from where it started, in metres.
  static constexpr float DRAG_DONE_DISTANCE = 1.5f;
  // Food of the player's colour this near (metres) brings its hint.
  static constexpr float FOOD_NEAR_DISTANCE = 9.0f;

  struct Content {
    Engine::Ref<Engine::SceneObject> panel;
    Engine::Ref<Engine::Text> text;
    // Shown with the drag hint only.
    Engine::Ref<Engine::SceneObject> hand;
  };
  const Content& GetContent() const { return _content; }
  void SetContent(Content content) { _content = std::move(content); }

  std::optional<HintType> Shown() const { return _shown; }
  // Whether this game shows hints in the race now running.
  bool Teaching() const;

  void Inject(Engine::Injector& in) override;
  void OnCreate() override;
  void OnFrame() override;

 private:
  void Follow(Units::Level* level);
  std::optional<HintType> Due() const;
  bool Done(HintType type) const;
  bool Seen(HintType type) const;
  bool FoodNear() const;
  void Show(std::optional<HintType> type);

  Content _content;
  Core::RaceControl* _gameController = nullptr;
  Core::GameDataRepository* _data = nullptr;
  Core::PlayerPreferences* _preferences = nullptr;
  ScreensController* _screens = nullptr;
  const Core::GameTexts* _texts = nullptr;
  Engine::Ref<Units::Level> _level;
  Engine::Ref<Units::Player> _player;
  std::vector<Engine::Ref<Track::GrowItem>> _food;
  Engine::Vector3 _start;
  std::optional<HintType> _shown;
  float _weightAtShow = 0.0f;
  float _handPhase = 0.0f;
};

}  // namespace Tolvane::UI
