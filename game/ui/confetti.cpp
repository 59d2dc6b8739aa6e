#include "game/ui/confetti.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/scene_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/ui_rect.h"

namespace Tolvane::UI {

namespace {

// A number in [0, 1) from a piece's index and a salt, the same on every run.
float Share(std::size_t index, std::uint32_t salt) {
  std::uint32_t h = static_cast<std::uint32_t>(index) * 2654435761u ^ salt * 40503u;
  h ^= h >> 15;
  h *= 2246822519u;
  h ^= h >> 13;
  return static_cast<float>(h % 10000u) / 10000.0f;
}

}  // namespace

Confetti::Place Confetti::PlaceOf(std::size_t index, float seconds) const {
  // Pieces set off one after another over the first 0.6 s, and fall at their own pace; the
  // slowest leaves the bottom just as the shower ends.
  const float start = 0.6f * Share(index, 1);
  const float t = std::max(0.0f, seconds - start);
  const float fall = (_content.height + 100.0f) / (SECONDS - start) * (1.0f + 0.6f * Share(index, 2));
  const float x = (Share(index, 3) - 0.5f) * _content.width;
  const float sway = 30.0f + 60.0f * Share(index, 4);
  const float phase = 6.283f * Share(index, 5);
  const float spin = 5.0f + 6.0f * Share(index, 6);
  Place place;
  place.position = {x + sway * std::sin(phase + 3.0f * t), 60.0f - fall * t};
  place.flutter = 0.25f + 0.75f * std::fabs(std::cos(phase + spin * t));
  return place;
}

void Confetti::OnEnable() {
  if (_sizes.size() != _content.pieces.size()) {
    _sizes.clear();
    for (const auto& piece : _content.pieces)
      _sizes.push_back(piece ? piece->SizeDelta() : Engine::Vector2{});
  }
  _shower.Kill();
  ShowAt(0.0f);
  _shower = Engine::Tween::Float(GetSceneObject(), 0.0f, SECONDS, SECONDS, [this](float s) { ShowAt(s); });
  _shower.SetEase(Engine::Ease::Linear);
}

void Confetti::ShowAt(float seconds) {
  for (std::size_t i = 0; i < _content.pieces.size(); ++i) {
    Engine::UIRect* piece = _content.pieces[i].Get();
    if (!piece) continue;
    const Place place = PlaceOf(i, seconds);
    piece->SetAnchoredPosition(place.position);
    piece->SetSizeDelta({_sizes[i].x * place.flutter, _sizes[i].y});
  }
}

}  // namespace Tolvane::UI
