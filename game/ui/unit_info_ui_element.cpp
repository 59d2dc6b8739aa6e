/*
 * Fills in a unit's label: name, striped flag, weight bar, knock cue and runner badge. Each part
 * of the content is optional and is skipped when missing. The knock cue is a countdown that
 * ShowKnockCue starts and Advance runs down, so Advance has to be called regularly for the cue to
 * disappear.
 */
#include "game/ui/unit_info_ui_element.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/math/mathf.h"
#include "engine/ui/ui_rect.h"
#include "game/core/runner_palette.h"
#include "game/ui/unicode_text.h"

namespace Tolvane::UI {

void UnitInfoUIElement::SetInfo(const std::string& username, const FlagPicture* flag) {
  if (_content.usernameText) {
    _content.usernameText->SetText(username);
    _content.usernameText->SetFontSize(NameFontSizeFor(username));
  }
  // A cue still running from earlier must not carry over to the new name.
  _knockCueLeft = 0.0f;
  if (_content.knockCue) _content.knockCue->SetActive(false);
  if (!_content.flagImage) return;
  _content.flagImage->GetSceneObject().SetActive(flag != nullptr);
  if (!flag) return;
  for (std::size_t i = 0; i < _content.stripes.size(); ++i) {
    Engine::Image* stripe = _content.stripes[i].Get();
    if (!stripe) continue;
    stripe->SetColor(flag->stripes[i]);
    if (auto* rect = stripe->GetSceneObject().GetComponent<Engine::UIRect>()) {
      // Each stripe covers one third of the flag: stripe 1 runs from 1/3 to 2/3.
      const float from = static_cast<float>(i) / 3.0f;
      const float to = static_cast<float>(i + 1) / 3.0f;
      if (flag->vertical) {
        rect->SetAnchors({from, 0.0f}, {to, 1.0f});
      } else {
        // Counted from the upper end, so stripe 0 gets 2/3 to 1 on the y axis.
        rect->SetAnchors({0.0f, 1.0f - to}, {1.0f, 1.0f - from});
      }
      rect->SetSizeDelta({0.0f, 0.0f});
    }
  }
}

float UnitInfoUIElement::NameFontSizeFor(const std::string& username) const {
  const float full = _content.nameFontSize;
  const auto characters = static_cast<float>(GraphemeCount(username));
  // Avoids a division by zero for an empty name, and treats a width of zero or less as no limit.
  if (_content.nameWidth <= 0.0f || characters <= 0.0f) return full;
  // The estimate gives each grapheme the same advance, so twice as many characters halve the size.
  // The clamp below never enlarges a short name beyond the full size and stops shrinking a long
  // one at the SMALLEST_NAME share.
  const float fitting = _content.nameWidth / (characters * CHARACTER_ADVANCE);
  return std::clamp(fitting, full * SMALLEST_NAME, full);
}

void UnitInfoUIElement::SetWeight(float weight) {
  _weight = Engine::Mathf::Clamp01(weight);
  if (Engine::UIRect* fill = _content.weightFill.Get()) {
    Engine::Vector2 size = fill->SizeDelta();
    size.x = _content.weightBarWidth * _weight;
    fill->SetSizeDelta(size);
    // Half the width as x keeps the left edge of a fill placed by its centre still: a bar width of
    // 100 at weight 0.25 gives width 25 and x 12.5.
    fill->SetAnchoredPosition({size.x * 0.5f, fill->AnchoredPosition().y});
  }
}

void UnitInfoUIElement::ShowKnockCue() {
  // A second knock restarts the full time instead of adding to it.
  _knockCueLeft = KNOCK_CUE_SECONDS;
  if (_content.knockCue) _content.knockCue->SetActive(true);
}

void UnitInfoUIElement::Advance(float deltaTime) {
  // With no cue running there is nothing to count, so the cue is switched off once, on the call
  // that uses up the time.
  if (_knockCueLeft <= 0.0f) return;
  _knockCueLeft -= deltaTime;
  if (_knockCueLeft <= 0.0f && _content.knockCue) _content.knockCue->SetActive(false);
}

bool UnitInfoUIElement::ShowsFlag() const {
  return _content.flagImage && _content.flagImage->GetSceneObject().ActiveSelf();
}

void UnitInfoUIElement::SetRunner(Core::UnitColor color, Core::ColourPalette palette) {
  Engine::Image* shape = _content.shape.Get();
  if (!shape) return;
  using Core::RunnerPalette;
  // Colours from RUNNER_COLOURS upwards belong to no runner: their badge is hidden and the shape
  // keeps its last sprite and colour.
  const bool runner = static_cast<std::size_t>(color) < RunnerPalette::RUNNER_COLOURS;
  if (Engine::SceneObject* badge = _content.shapeBadge.Get()) badge->SetActive(runner);
  if (!runner) return;
  shape->SetSprite(Engine::Sprite{std::string(RunnerPalette::SpriteOf(RunnerPalette::ShapeOf(color)))});
  shape->SetColor(RunnerPalette::ColorOf(palette, color));
}

}  // namespace Tolvane::UI
