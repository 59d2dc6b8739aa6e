/*
 * Fills one name tag: the name goes into the text, and a given flag is painted on three image
 * stripes whose anchors split the frame into thirds.
 */
#include "game/ui/unit_info_ui_element.h"

#include "engine/core/scene_object.h"
#include "engine/ui/ui_rect.h"

namespace Tolvane::UI::Systems::UnitsInfoDisplay {

void UnitInfoUIElement::SetInfo(const std::string& username, const Data::FlagPicture* flag) {
  if (_content.usernameText) _content.usernameText->SetText(username);
  if (!_content.flagImage) return;
  // A null flag only hides the frame; the stripes keep their old colours until the next flag
  // paints over them.
  _content.flagImage->GetSceneObject().SetActive(flag != nullptr);
  if (!flag) return;
  for (std::size_t i = 0; i < _content.stripes.size(); ++i) {
    Engine::Image* stripe = _content.stripes[i].Get();
    if (!stripe) continue;
    stripe->SetColor(flag->stripes[i]);
    if (auto* rect = stripe->GetSceneObject().GetComponent<Engine::UIRect>()) {
      const float from = static_cast<float>(i) / 3.0f;
      const float to = static_cast<float>(i + 1) / 3.0f;
      if (flag->vertical) {
        rect->SetAnchors({from, 0.0f}, {to, 1.0f});
      } else {
        // Stacked stripes count from the top: stripe 0 spans y from 2/3 to 1, stripe 2 from 0 to
        // 1/3.
        rect->SetAnchors({0.0f, 1.0f - to}, {1.0f, 1.0f - from});
      }
      rect->SetSizeDelta({0.0f, 0.0f});
    }
  }
}

bool UnitInfoUIElement::ShowsFlag() const {
  return _content.flagImage && _content.flagImage->GetSceneObject().ActiveSelf();
}

}  // namespace Tolvane::UI::Systems::UnitsInfoDisplay
