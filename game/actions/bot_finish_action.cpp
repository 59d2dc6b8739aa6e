#include "game/actions/bot_finish_action.h"

#include <string>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/di/injector.h"
#include "engine/util/log.h"
#include "game/units/base_unit.h"
#include "game/units/level.h"

namespace Tolvane::Actions {

using Core::CameraSwitcher;
using Core::UnitColor;

std::optional<CameraSwitcher::CameraType> BotFinishAction::CameraOf(UnitColor color) {
  switch (color) {
    case UnitColor::Blue:
      return CameraSwitcher::CameraType::BlueBot;
    case UnitColor::Green:
      return CameraSwitcher::CameraType::GreenBot;
    case UnitColor::Purple:
      return CameraSwitcher::CameraType::PurpleBot;
    default:
      return std::nullopt;
  }
}

void BotFinishAction::Inject(Engine::Injector& in) {
  in.Field(_cameraSwitcher);
  in.Field(_level);
}

void BotFinishAction::Play(Units::BaseUnit& unit, Engine::Animator* animator,
                           Engine::RigidBody* /*rigidbody*/, Engine::Collider* /*collider*/) {
  unit.SetState(Units::UnitState::Scripted);
  unit.GetTransform().SetLocalEulerAngles({0.0f, 180.0f, 0.0f});
  if (animator) animator->SetTrigger(HASH_BOT_DANCE);
  if (const auto camera = CameraOf(unit.Color())) {
    _cameraSwitcher->SwitchType(*camera);
  } else {
    // A misconfigured bot keeps the current camera, but the race must still end.
    Engine::LogError("BotFinishAction", GetSceneObject().Name() + ": bot " + unit.GetSceneObject().Name() +
                                            " of colour " + std::string(Core::ToString(unit.Color())) +
                                            " has no camera of its own");
  }
  // The winner is kept here rather than in the call, so the call is small enough to be stored
  // without a heap allocation in the middle of the race.
  _winner = unit;
  CallAfter(COMPLETE_DELAY, [this] { CompleteLevel(); });
}

void BotFinishAction::CompleteLevel() { _level->CompleteBy(_winner.Get()); }

}  // namespace Tolvane::Actions
