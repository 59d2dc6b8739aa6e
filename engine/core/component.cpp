/*
 * Forwards a component's lookups to the owner that SceneObject::Attach sets, so the getters must
 * not be called in a constructor, where the owner is still null.
 */
#include "engine/core/component.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace Engine {

Component::~Component() = default;

Transform& Component::GetTransform() const { return _owner->GetTransform(); }
World& Component::GetWorld() const { return _owner->GetWorld(); }
Scene& Component::GetScene() const { return _owner->GetScene(); }
const std::string& Component::Name() const { return _owner->Name(); }

bool Component::CanStartSequences() const {
  if (_activeAndEnabled) return true;
  return _created && _enabled && !_destroyed && _owner->ActiveInHierarchy();
}

void Component::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  // Told after the flag changes, and not for a repeated value.
  GetWorld().OnComponentEnabledChanged(*this);
}

}  // namespace Engine
