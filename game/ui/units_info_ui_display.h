#pragma once
// The name tags over the runners. A race start fills them (the player's name without a flag, a
// drawn name and flag for each bot); each frame then hangs every tag over its unit, larger as the
// unit is nearer, and hides it while the unit is behind the camera or beyond the distance limit.
// At most four tags are used; a tag without a unit stays hidden. Each tag shows its unit's weight
// and a short cue when its unit knocks another down; tags never cover one another and never
// leave the screen.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/time/sequence.h"
#include "game/core/unit_color.h"
#include "game/ui/unit_info_ui_element.h"
#include "game/ui/units_info_data.h"

namespace Engine {
class Camera;
}
namespace Tolvane::Core {
class PlayerPreferences;
}  // namespace Tolvane::Core
namespace Tolvane::Units {
class BaseUnit;
}  // namespace Tolvane::Units

namespace Tolvane::UI {

class UnitsInfoUIDisplay : public Engine::Component {
 public:
  static constexpr std::size_t UNITS_COUNT = Core::RUNNER_COLOR_COUNT;

  struct Content {
    std::shared_ptr<const UnitsInfoData> data;
    std::vector<Engine::Ref<UnitInfoUIElement>> elements;
    // From the camera, in world units: where a tag reaches its far size and disappears.
    float distance = 40.0f;
    Engine::Vector3 fromScale{0.5f, 0.5f, 0.5f};  // at `distance`
    Engine::Vector3 toScale{1.0f, 1.0f, 1.0f};    // at the camera
    // From a unit's position to the point its tag hangs at.
    Engine::Vector3 offset{0.0f, 2.4f, 0.0f};
  };
  const Content& GetContent() const { return _content; }
  void SetContent(Content content) { _content = std::move(content); }

  void SetPlayerName(std::string name) { _playerName = std::move(name); }
  const std::string& PlayerName() const { return _playerName; }

  // Fills the tags of the units in the race and follows them at the end of every frame.
  void StartUpdate();
  // Stops following and hides every tag.
  void StopUpdate();
  bool IsUpdating() const { return static_cast<bool>(_coroutine); }

  // Places, scales and shows or hides the tags now.
  void UpdateUI();

  void Inject(Engine::Injector& in) override;
  void OnCreate() override;

 private:
  void SetEnableForElements(bool enabled);
  // Moves the shown tags apart, the farther one up, until none covers another, and then keeps
  // each inside the screen.
  void SeparateTags(const Engine::Camera& camera);
  void GenerateTable();
  Engine::Sequence AutoUpdate();
  std::size_t TagCount() const;

  Content _content;
  Engine::SequenceHandle _coroutine;
  std::string _playerName;
  std::vector<Engine::Ref<Units::BaseUnit>> _units;
  std::vector<Engine::Connection> _knockDowns;
  std::array<Engine::Vector2, UNITS_COUNT>
      _tagPoints{};  // where each unit is seen, this frame  // one per unit, to its tag's cue
  // The camera may go before the tags do (a scene torn down, a camera swapped): a reference
  // that knows, and the main camera looked up again when it has.
  Engine::Ref<Engine::Camera> _camera;
  Core::PlayerPreferences* _preferences = nullptr;  // null in scenes without the project scope
};

}  // namespace Tolvane::UI
