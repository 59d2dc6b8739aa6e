#include "game/ui/units_info_ui_display.h"

#include <algorithm>
#include <array>
#include <span>

#include "engine/camera/camera.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/di/injector.h"
#include "engine/math/mathf.h"
#include "engine/ui/ui_rect.h"
#include "game/core/player_preferences.h"
#include "game/units/base_unit.h"

namespace Tolvane::UI {

using Units::BaseUnit;

void UnitsInfoUIDisplay::Inject(Engine::Injector& in) {
  Engine::Camera* camera = nullptr;
  in.OptionalField(camera);
  _camera = camera;
  in.OptionalField(_preferences);
}

void UnitsInfoUIDisplay::OnCreate() {
  // An injected camera wins over the world's main one. UpdateUI repeats this lookup for as long as
  // no camera has been found.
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
  _knockDowns.clear();
  SetEnableForElements(false);
}

void UnitsInfoUIDisplay::GenerateTable() {
  std::vector<std::string> names;
  std::vector<FlagPicture> flags;
  if (_content.data) {
    names = _content.data->GetNames(UNITS_COUNT - 1, GetWorld().GetRandom());
    flags = _content.data->GetFlags(UNITS_COUNT - 1, GetWorld().GetRandom());
  }
  _units.clear();
  _knockDowns.clear();
  for (BaseUnit* unit : GetWorld().FindAll<BaseUnit>()) _units.emplace_back(unit);
  for (std::size_t i = 0; i < TagCount() && i < _units.size(); ++i) {
    _knockDowns.push_back(_units[i]->KnockedDownOther.Connect([this, i](BaseUnit&) {
      if (UnitInfoUIElement* element = _content.elements[i].Get()) element->ShowKnockCue();
    }));
  }
  std::size_t bot = 0;
  const auto palette = _preferences ? _preferences->Colours.Value() : Core::ColourPalette::Standard;
  for (std::size_t i = 0; i < TagCount() && i < _units.size(); ++i) {
    UnitInfoUIElement* element = _content.elements[i].Get();
    if (!element) continue;
    element->SetRunner(_units[i]->Color(), palette);
    if (_units[i]->IsPlayer()) {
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
  Engine::Camera* camera = _camera.Get();
  // Every tag is placed before any is scaled, shown or hidden: a placement alone leaves the rest
  // of the layout as it is, while any other change has the next placement lay out the whole
  // screen again, which one tag after the other did several times a frame.
  for (std::size_t i = 0; i < TagCount(); ++i) {
    UnitInfoUIElement* element = _content.elements[i].Get();
    const BaseUnit* unit = i < _units.size() ? _units[i].Get() : nullptr;
    if (!element || !unit || !camera) continue;
    const Engine::Vector3 p =
        camera->WorldToScreenPoint(unit->GetTransform().Position() + _content.offset);
    if (auto* rect = element->GetSceneObject().GetComponent<Engine::UIRect>())
      rect->SetScreenPosition({p.x, p.y});
    _tagPoints[i] = {p.x, p.y};
  }
  for (std::size_t i = 0; i < TagCount(); ++i) {
    UnitInfoUIElement* element = _content.elements[i].Get();
    if (!element) continue;
    const BaseUnit* unit = i < _units.size() ? _units[i].Get() : nullptr;
    if (!unit || !camera) {
      element->GetSceneObject().SetActive(false);
      continue;
    }
    const Engine::Vector3 cameraPosition = camera->Position();
    const Engine::Vector3 unitPosition = unit->GetTransform().Position();
    const float angle = Engine::Vector3::Angle(camera->Forward(), unitPosition - cameraPosition);
    const float t =
        _content.distance > 0.0f
            ? Engine::Mathf::Clamp01(1.0f - Engine::Vector3::Distance(cameraPosition, unitPosition) /
                                                _content.distance)
            : 0.0f;
    element->GetTransform().SetLocalScale(_content.fromScale + (_content.toScale - _content.fromScale) * t);
    element->GetSceneObject().SetActive(angle < 90.0f && t > 0.0f);
    element->SetWeight(unit->Weight());
    element->Advance(GetWorld().GetTime().FrameDeltaTime());
  }
  if (camera) SeparateTags(*camera);
}

void UnitsInfoUIDisplay::SeparateTags(const Engine::Camera& camera) {
  struct Placed {
    Engine::UIRect* rect;
    Engine::Rect box;  // on the screen, in pixels
    float depth;
  };
  // On the stack: this runs every frame, and there are never more tags than runners.
  std::array<Placed, UNITS_COUNT> placed{};
  std::size_t count = 0;
  for (std::size_t i = 0; i < TagCount(); ++i) {
    UnitInfoUIElement* element = _content.elements[i].Get();
    if (!element || !element->GetSceneObject().ActiveSelf()) continue;
    auto* rect = element->GetSceneObject().GetComponent<Engine::UIRect>();
    const BaseUnit* unit = i < _units.size() ? _units[i].Get() : nullptr;
    if (!rect || !unit) continue;
    // The size laid out last (its scale included), around the point the unit is seen at.
    const Engine::Rect laid = rect->ScreenRect();
    const Engine::Vector2 centre = _tagPoints[i];
    const float w = laid.width;
    const float h = laid.height;
    const float depth = Engine::Vector3::Distance(camera.Position(), unit->GetTransform().Position());
    placed[count++] = {rect, {centre.x - w * 0.5f, centre.y - h * 0.5f, w, h}, depth};
  }
  const auto screenWidth = static_cast<float>(camera.PixelWidth());
  const auto screenHeight = static_cast<float>(camera.PixelHeight());
  const auto keepInside = [&](Engine::Rect& box) {
    if (screenWidth > box.width) box.x = std::clamp(box.x, 0.0f, screenWidth - box.width);
    if (screenHeight > box.height) box.y = std::clamp(box.y, 0.0f, screenHeight - box.height);
  };
  // A tag whose runner is seen wholly off the screen stays out there, where it is not seen (it is
  // not dragged to an edge); one cut by an edge is held inside. Inside first, so that tags held at
  // an edge are kept apart there too. The nearest keep their place, and those behind them make
  // way upwards (down, at the top of the screen).
  const auto offScreen = [&](const Placed& p) {
    return p.box.x + p.box.width < 0.0f || p.box.x > screenWidth || p.box.y + p.box.height < 0.0f ||
           p.box.y > screenHeight;
  };
  const auto first = placed.begin();
  const auto last = first + static_cast<std::ptrdiff_t>(count);
  const std::span<Placed> shown(first, std::remove_if(first, last, offScreen));
  for (Placed& p : shown) keepInside(p.box);
  // Nearest first: an insertion sort, for four at most, that keeps ties in their order.
  for (std::size_t i = 1; i < shown.size(); ++i) {
    for (std::size_t j = i; j > 0 && shown[j].depth < shown[j - 1].depth; --j)
      std::swap(shown[j], shown[j - 1]);
  }
  for (std::size_t i = 1; i < shown.size(); ++i) {
    Engine::Rect& b = shown[i].box;
    for (int pass = 0; pass < 2; ++pass) {
      for (std::size_t j = 0; j < i; ++j) {
        const Engine::Rect& a = shown[j].box;
        const bool across = b.x < a.x + a.width && a.x < b.x + b.width;
        const bool upDown = b.y < a.y + a.height && a.y < b.y + b.height;
        if (!across || !upDown) continue;
        const bool room = a.y + a.height + b.height <= screenHeight;
        b.y = room ? a.y + a.height : a.y - b.height;
      }
    }
    keepInside(b);
  }
  for (Placed& p : shown) {
    p.rect->SetScreenPosition({p.box.x + p.box.width * 0.5f, p.box.y + p.box.height * 0.5f});
  }
}

}  // namespace Tolvane::UI
