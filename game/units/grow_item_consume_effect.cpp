/*
 * Flashes a runner's body and head in one material when an item is consumed, then puts their own
 * materials back. The first frame picks the visible renderers and remembers their materials;
 * OnConsumed overwrites them and schedules Restore. Before that first frame there is no renderer,
 * and the helpers skip it.
 */
#include "game/units/grow_item_consume_effect.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/di/injector.h"
#include "game/core/player_preferences.h"

namespace Tolvane::Units {
namespace {

template <class Renderer>
Engine::Ref<Renderer> FirstShown(const std::vector<Engine::Ref<Renderer>>& renderers) {
  for (const auto& renderer : renderers) {
    // Shown in the hierarchy, not only switched on itself: a skin's renderer may sit under the
    // part the skin changer switches.
    if (renderer && renderer->GetSceneObject().ActiveInHierarchy()) return renderer;
  }
  // With nothing shown the result is null, and flashing and restoring skip that part.
  return nullptr;
}

template <class Renderer>
void FlashMaterials(const Engine::Ref<Renderer>& renderer, const std::shared_ptr<Engine::Material>& material) {
  if (!renderer || !material) return;
  // Every slot gets the same material, so the whole part changes at once.
  for (int slot = 0; slot < renderer->MaterialCount(); ++slot) renderer->SetSharedMaterial(slot, material);
}

template <class Renderer>
void RestoreMaterials(const Engine::Ref<Renderer>& renderer, const std::vector<std::shared_ptr<Engine::Material>>& own) {
  if (!renderer) return;
  // The smaller count keeps both sides in range: with 3 slots and 2 remembered materials, only the
  // first 2 are restored.
  const int slots = std::min(renderer->MaterialCount(), static_cast<int>(own.size()));
  for (int slot = 0; slot < slots; ++slot) renderer->SetSharedMaterial(slot, own[static_cast<std::size_t>(slot)]);
}

}  // namespace

void GrowItemConsumeEffect::Inject(Engine::Injector& in) { in.OptionalField(_preferences); }

const std::shared_ptr<Engine::Material>& GrowItemConsumeEffect::FlashMaterial() const {
  // Reduced flashes without a soft material fall back to the normal one.
  const bool soft = _preferences && _preferences->ReducedFlashes.Value() && _content.softEffectMaterial;
  return soft ? _content.softEffectMaterial : _content.effectMaterial;
}

void GrowItemConsumeEffect::OnFirstFrame() {
  _body = FirstShown(_content.bodies);
  _head = FirstShown(_content.heads);
  if (_body) _bodyMaterials = _body->SharedMaterials();
  if (_head) _headMaterials = _head->SharedMaterials();
}

void GrowItemConsumeEffect::OnConsumed() {
  // The Restore still pending from an earlier item would otherwise cut this flash short.
  CancelDelayedCalls();
  Restore();
  FlashMaterials(_body, FlashMaterial());
  FlashMaterials(_head, FlashMaterial());
  if (_content.particle) _content.particle->Play();
  CallAfter(FLASH_DURATION, [this] { Restore(); });
}

void GrowItemConsumeEffect::Restore() {
  RestoreMaterials(_body, _bodyMaterials);
  RestoreMaterials(_head, _headMaterials);
}

}  // namespace Tolvane::Units
