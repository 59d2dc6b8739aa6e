/*
 * Answers, by unit colour, which grow item is nearest and which barricade applies, and shows or
 * hides the items of one colour. Everything starts inactive in OnCreate; SpawnItems and
 * DespawnItems then work on a single colour, and the nearest-item search considers just the items
 * that report themselves available. Empty references in the content lists are skipped.
 */
#include "game/track/platform_objects_holder.h"

#include <string>

#include "engine/core/scene_object.h"
#include "engine/util/log.h"
#include "game/units/base_unit.h"

namespace Tolvane::Track {

void PlatformObjectsHolder::OnCreate() {
  for (const auto& item : _content.growItemsOnPlatform) {
    if (item) item->GetSceneObject().SetActive(false);
  }
}

bool PlatformObjectsHolder::TryGetClosestGrowItemPosition(const Units::BaseUnit& unit,
                                                          Engine::Vector3& position) const {
  const Engine::Vector3 from = unit.GetTransform().Position();
  // The null pointer, not the distance, marks that nothing is found yet, so the first match is
  // taken however far it is. With matches at 5, 3 and 3 the search keeps the 5, then the first 3;
  // the strict comparison rejects the second.
  const GrowItem* closest = nullptr;
  float closestDistance = 0.0f;
  for (const auto& ref : _content.growItemsOnPlatform) {
    const auto* item = ref.Get();
    if (!item || item->Color() != unit.Color() || !item->IsAvailable()) continue;
    const float distance = Engine::Vector3::Distance(from, item->GetTransform().Position());
    if (!closest || distance < closestDistance) {
      closest = item;
      closestDistance = distance;
    }
  }
  position = closest ? closest->GetTransform().Position() : Engine::Vector3::Zero();
  return closest != nullptr;
}

Barricade* PlatformObjectsHolder::GetBarricadeFor(const Units::BaseUnit& unit) const {
  for (const auto& provider : _content.barricadesOnPlatform) {
    if (!provider) continue;
    Barricade* barricade = provider->GetBarricade();
    if (barricade && barricade->TargetUnitColor() == unit.Color()) return barricade;
  }
  // A holder without providers ends the track: there is nothing more to pass.
  if (_content.barricadesOnPlatform.empty()) return nullptr;
  // One flag serves all colours: after the first logged miss, a miss for another colour is silent
  // too.
  if (!_reportedMissingBarricade) {
    _reportedMissingBarricade = true;
    Engine::LogError("PlatformObjectsHolder", GetSceneObject().Name() + ": no barricade for colour " +
                                                  std::string(ToString(unit.Color())));
  }
  return nullptr;
}

void PlatformObjectsHolder::SpawnItems(Core::UnitColor color) {
  for (const auto& item : _content.growItemsOnPlatform) {
    if (item && item->Color() == color && !item->IsAvailable()) item->Spawn();
  }
}

void PlatformObjectsHolder::DespawnItems(Core::UnitColor color) {
  for (const auto& item : _content.growItemsOnPlatform) {
    if (item && item->Color() == color) item->Despawn();
  }
}

}  // namespace Tolvane::Track
