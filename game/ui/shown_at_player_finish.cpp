/*
 * Hides the target at creation, then shows it when the level reports that a Player has finished.
 */
#include "game/ui/shown_at_player_finish.h"

#include "engine/di/injector.h"
#include "game/core/level.h"
#include "game/units/player.h"

namespace Tolvane::UI {

void ShownAtPlayerFinish::Inject(Engine::Injector& in) { in.OptionalField(_level); }

void ShownAtPlayerFinish::OnCreate() {
  if (_content.target) _content.target->SetActive(false);
  // Without a level nothing here shows the target again.
  if (!_level) return;
  _finished = _level->SomeFinished.Connect([this](InteractableObjects::Units::BaseUnit* unit) {
    // The cast filters out finishing units that are not the player.
    if (dynamic_cast<InteractableObjects::Units::Player*>(unit) && _content.target) _content.target->SetActive(true);
  });
}

}  // namespace Tolvane::UI
