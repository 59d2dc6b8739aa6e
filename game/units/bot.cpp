#include "game/units/bot.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/rigid_body.h"
#include "game/core/level_config.h"
#include "game/core/skin_type.h"
#include "game/shop/unit_skin_changer.h"

namespace Tolvane::InteractableObjects::Units {

void Bot::OnFirstFrame() {
  if (!SkinChanger()) return;
  const int skins = static_cast<int>(CoreLogic::SKIN_TYPE_NAMES.size());
  SkinChanger()->SetCurrentType(static_cast<CoreLogic::SkinType>(GetWorld().GetRandom().Range(0, skins)));
}

void Bot::OnPhysicsStep() {
  if (!IsActive() || HandledHoldersCount() == 0 || State() != UnitState::Free) return;
  Engine::RigidBody* body = GetRigidbody();
  const bool walking = Weight() < 1.0f;
  if (GetAnimator()) GetAnimator()->SetBool(HASH_RUNNING, walking);
  if (!body) return;
  const float vy = body->Velocity().y;
  const Engine::Vector3 forward = GetTransform().Forward();
  const float speed = walking ? Config().BotsSpeed() : 0.0f;
  body->SetVelocity({forward.x * speed, vy, forward.z * speed});
}

void Bot::HandleGrowItemsHolder(PlatformObjectsHolder& holder) {
  if (HasHandled(holder)) return;
  BaseUnit::HandleGrowItemsHolder(holder);
}

}  // namespace Tolvane::InteractableObjects::Units
