/*
 * Gives screens their shared behaviour: visibility follows the scene object's active state, and
 * buttons are bound through one helper that adds the tap sound.
 */
#include "game/ui/base_screen.h"

#include "engine/core/scene_object.h"
#include "engine/di/injector.h"
#include "engine/ui/button.h"
#include "game/core/feedback_service.h"
#include "game/ui/screens_controller.h"

namespace Tolvane::UI {

void BaseScreen::Inject(Engine::Injector& in) {
  in.Field(_controller);
  in.OptionalField(_feedback);
}

void BaseScreen::Show() { GetSceneObject().SetActive(true); }

void BaseScreen::Hide() { GetSceneObject().SetActive(false); }

// Looks at the hierarchy, so a screen under an inactive parent counts as not shown even after
// Show.
bool BaseScreen::IsShown() const { return GetSceneObject().ActiveInHierarchy(); }

void BaseScreen::BindButton(Engine::Button* button, std::function<void()> action) {
  if (!button) return;
  button->Clicked().RemoveAllListeners();
  button->Clicked().AddListener([this, action = std::move(action)] {
    if (_feedback) _feedback->Play(Core::SoundType::ButtonTap);
    action();
  });
}

}  // namespace Tolvane::UI
