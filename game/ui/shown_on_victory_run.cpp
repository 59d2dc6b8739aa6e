#include "game/ui/shown_on_victory_run.h"

#include "engine/di/injector.h"
#include "game/core/level.h"
#include "game/units/player.h"

namespace Tolvane::UI {

using InteractableObjects::Units::Player;
using InteractableObjects::Units::UnitState;

void ShownOnVictoryRun::Inject(Engine::Injector& in) { in.OptionalField(_level); }

void ShownOnVictoryRun::OnCreate() {
  if (_content.target) _content.target->SetActive(false);
}

void ShownOnVictoryRun::OnFrame() {
  if (!_content.target) return;
  if (!_player && _level) _player = _level->GetSceneObject().GetComponentInChildren<Player>();
  const bool running = _player && _player->State() == UnitState::VictoryRun;
  if (_content.target->ActiveSelf() != running) _content.target->SetActive(running);
}

}  // namespace Tolvane::UI
