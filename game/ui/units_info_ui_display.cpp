#include "game/ui/units_info_ui_display.h"

#include <algorithm>

#include "engine/camera/camera.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/di/injector.h"
#include "engine/math/mathf.h"
#include "engine/ui/ui_rect.h"
#include "game/units/player.h"

namespace Tolvane::UI::Systems::UnitsInfoDisplay {

using InteractableObjects::Units::BaseUnit;
using InteractableObjects::Units::Player;

void UnitsInfoUIDisplay::Inject(Engine::Injector& in) { in.OptionalField(_camera); }

void UnitsInfoUIDisplay::OnCreate() {
  if (!_camera) _camera = Engine::Camera::Main(GetWorld());
  SetEnableForElements(false);
}

std::size_t UnitsInfoUIDisplay::TagCount() const { return std::min(_content.elements.size(), UNITS_COUNT); }

void UnitsInfoUIDisplay::SetEnableForElements(bool enabled) {
  for (std::size_t i = 0; i < _content.elements.size(); ++i) {
    // Tags past the four of a race never show.
    if (_content.elements[i]) _content.elements[i]->GetSceneObject().SetActive(enabled && i < UNITS_COUNT);
  }
}

void UnitsInfoUIDisplay::StartUpdate() {
  GenerateTable();
  SetEnableForElements(true);
  // Placed at once: the first update comes at the end of the frame, after it is drawn, and until
  // then each tag would show where the last race left it, mid-screen with no runner under it.
  UpdateUI();
  StopSequence(_coroutine);
  _coroutine = StartSequence(AutoUpdate());
}

void UnitsInfoUIDisplay::StopUpdate() {
  StopSequence(_coroutine);
  _coroutine = {};
  SetEnableForElements(false);
}

void UnitsInfoUIDisplay::GenerateTable() {
  std::vector<std::string> names;
  std::vector<Data::FlagPicture> flags;
  if (_content.data) {
    names = _content.data->GetNames(UNITS_COUNT - 1, GetWorld().GetRandom());
    flags = _content.data->GetFlags(UNITS_COUNT - 1, GetWorld().GetRandom());
  }
  _units.clear();
  for (BaseUnit* unit : GetWorld().FindAll<BaseUnit>()) _units.emplace_back(unit);
  std::size_t bot = 0;
  for (std::size_t i = 0; i < TagCount() && i < _units.size(); ++i) {
    UnitInfoUIElement* element = _content.elements[i].Get();
    if (!element) continue;
    if (dynamic_cast<Player*>(_units[i].Get())) {
      element->SetInfo(_playerName, nullptr);
    } else {
      element->SetInfo(bot < names.size() ? names[bot] : std::string(),
                       bot < flags.size() ? &flags[bot] : nullptr);
      ++bot;
    }
  }
}

Engine::Sequence UnitsInfoUIDisplay::AutoUpdate() {
  while (true) {
    co_await Engine::Wait::EndOfFrame();
    UpdateUI();
  }
}

void UnitsInfoUIDisplay::UpdateUI() {
  if (!_camera) _camera = Engine::Camera::Main(GetWorld());
  for (std::size_t i = 0; i < TagCount(); ++i) {
    UnitInfoUIElement* element = _content.elements[i].Get();
    if (!element) continue;
    const BaseUnit* unit = i < _units.size() ? _units[i].Get() : nullptr;
    if (!unit || !_camera) {
      element->GetSceneObject().SetActive(false);
      continue;
    }
    const Engine::Vector3 cameraPosition = _camera->Position();
    const Engine::Vector3 unitPosition = unit->GetTransform().Position();
    const float angle = Engine::Vector3::Angle(_camera->Forward(), unitPosition - cameraPosition);
    const float t =
        _content.distance > 0.0f
            ? Engine::Mathf::Clamp01(1.0f - Engine::Vector3::Distance(cameraPosition, unitPosition) /
                                                _content.distance)
            : 0.0f;
    const Engine::Vector3 p = _camera->WorldToScreenPoint(unitPosition + _content.offset);
    if (auto* rect = element->GetSceneObject().GetComponent<Engine::UIRect>())
      rect->SetScreenPosition({p.x, p.y});
    element->GetTransform().SetLocalScale(_content.fromScale + (_content.toScale - _content.fromScale) * t);
    element->GetSceneObject().SetActive(angle < 90.0f && t > 0.0f);
  }
}

}  // namespace Tolvane::UI::Systems::UnitsInfoDisplay
