#include "game/units/grow_item_consume_effect.h"

#include "engine/core/scene_object.h"

namespace Tolvane::InteractableObjects::Units {
namespace {

template <class Renderer>
Engine::Ref<Renderer> FirstShown(const std::vector<Engine::Ref<Renderer>>& renderers) {
  for (const auto& renderer : renderers) {
    if (renderer && renderer->GetSceneObject().ActiveSelf()) return renderer;
  }
  return nullptr;
}

template <class Renderer>
void SetMaterial(const Engine::Ref<Renderer>& renderer, const std::shared_ptr<Engine::Material>& material) {
  if (renderer && material && renderer->MaterialCount() > 0) renderer->SetSharedMaterial(material);
}

}  // namespace

void GrowItemConsumeEffect::OnFirstFrame() {
  _body = FirstShown(_content.bodies);
  _head = FirstShown(_content.heads);
  if (_body && _body->MaterialCount() > 0) _bodyMaterial = _body->SharedMaterial();
  if (_head && _head->MaterialCount() > 0) _headMaterial = _head->SharedMaterial();
}

void GrowItemConsumeEffect::OnConsumed() {
  CancelDelayedCalls();
  Restore();
  SetMaterial(_body, _content.effectMaterial);
  SetMaterial(_head, _content.effectMaterial);
  if (_content.particle) _content.particle->Play();
  CallAfter(FLASH_DURATION, [this] { Restore(); });
}

void GrowItemConsumeEffect::Restore() {
  SetMaterial(_body, _bodyMaterial);
  SetMaterial(_head, _headMaterial);
}

}  // namespace Tolvane::InteractableObjects::Units
