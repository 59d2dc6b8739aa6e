/*
 * Each frame compares the player's state with the victory run and switches the target to match.
 * While the run lasts, it also picks which single label under the target is visible, from the z
 * positions of the player and of the points the labels follow.
 */
#include "game/ui/shown_on_victory_run.h"

#include "engine/core/transform.h"
#include "engine/di/injector.h"
#include "engine/ui/world_label.h"
#include "game/units/level.h"
#include "game/units/player.h"

namespace Tolvane::UI {

using Units::Player;
using Units::UnitState;

void ShownOnVictoryRun::Inject(Engine::Injector& in) { in.OptionalField(_level); }

void ShownOnVictoryRun::OnCreate() {
  if (_content.target) _content.target->SetActive(false);
}

void ShownOnVictoryRun::OnFrame() {
  if (!_content.target) return;
  // Looked up on demand and kept; while no player is found, the search repeats each frame and the
  // target stays hidden.
  if (!_player && _level) _player = _level->GetSceneObject().GetComponentInChildren<Player>();
  const bool running = _player && _player->State() == UnitState::VictoryRun;
  if (_content.target->ActiveSelf() != running) _content.target->SetActive(running);
  if (running) ShowNextLabel();
}

void ShownOnVictoryRun::ShowNextLabel() {
  const float at = _player->GetTransform().Position().z;
  Engine::SceneObject* next = nullptr;
  float nearest = 0.0f;
  for (Engine::Transform* child : _content.target->GetTransform().Children()) {
    Engine::SceneObject& label = child->GetSceneObject();
    const auto* follow = label.GetComponent<Engine::WorldLabel>();
    const Engine::SceneObject* point = follow ? follow->GetContent().target.Get() : nullptr;
    if (!point) continue;
    const float ahead = point->GetTransform().Position().z - at;
    // Only points strictly ahead count, and the smallest distance wins. With the player at z 10
    // and points at 8, 14 and 12, the distances are -2, 4 and 2, so the label at 12 shows. Once
    // all are passed, none does.
    if (ahead > 0.0f && (!next || ahead < nearest)) {
      next = &label;
      nearest = ahead;
    }
  }
  for (Engine::Transform* child : _content.target->GetTransform().Children()) {
    Engine::SceneObject& label = child->GetSceneObject();
    // Children without a WorldLabel are left as they are.
    if (!label.GetComponent<Engine::WorldLabel>()) continue;
    if (label.ActiveSelf() != (&label == next)) label.SetActive(&label == next);
  }
}

}  // namespace Tolvane::UI
