/*
 * A tap changes the language, sets the latch, relabels the button and reloads the game scene, in
 * that order. Texts, sound and blackout are optional: without texts a tap does nothing, and
 * without the blackout the scene reloads at once.
 */
#include "game/ui/language_button.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/di/injector.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/util/log.h"
#include "game/core/asset_load_error.h"
#include "game/core/feedback_service.h"
#include "game/core/game_texts.h"
#include "game/core/scenes_loader.h"
#include "game/ui/screen_blackout.h"

namespace Tolvane::UI {

void LanguageButton::Inject(Engine::Injector& in) {
  in.OptionalField(_texts);
  in.OptionalField(_feedback);
  in.OptionalField(_blackout);
}

void LanguageButton::OnFirstFrame() {
  if (_content.label && _texts) _content.label->SetText(_texts->Get("language_name"));
  if (Engine::Button* button = _content.button.Get()) button->Clicked().AddListener([this] { OnClicked(); });
}

void LanguageButton::OnClicked() {
  if (!_texts || _switching) return;
  if (_feedback) _feedback->Play(Core::SoundType::ButtonTap);
  try {
    _texts->SetLanguage(_texts->NextLanguage());
  } catch (const Core::AssetLoadError& error) {
    // The language spoken now stays; the game goes on in it.
    Engine::LogError("LanguageButton", error.what());
    return;
  }
  // Set only after the change succeeded, so a failed one can be tried again with another tap.
  _switching = true;
  if (_content.label) _content.label->SetText(_texts->Get("language_name"));
  // The callback holds the world and not this button, which goes with the old scene.
  Engine::World& world = GetWorld();
  const auto reload = [&world] { Core::ScenesLoader::OpenScene(world, Core::ScenesLoader::Scene::Game); };
  if (_blackout) {
    _blackout->Play(reload);
  } else {
    reload();
  }
}

}  // namespace Tolvane::UI
