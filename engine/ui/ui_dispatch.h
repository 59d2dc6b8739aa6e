#pragma once
// What the interface's routing files share (inside engine/ui only): a finite-position check and
// the call of one handler interface on an object's components.
#include <cmath>
#include <cstddef>

#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/math/vector2.h"

namespace Engine::UIDispatch {

inline bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Calls `call` on every active component of `target` implementing Handler, in component order.
// Components added by a handler wait for the next event.
template <class Handler, class Call>
void Send(SceneObject& target, Call call) {
  const Ref<SceneObject> alive(target);
  const std::size_t count = target.Components().size();
  for (std::size_t i = 0; i < count && alive && i < target.Components().size(); ++i) {
    Component* component = target.Components()[i].get();
    if (!component->IsActiveAndEnabled()) continue;
    if (auto* handler = dynamic_cast<Handler*>(component)) call(*handler);
  }
}

}  // namespace Engine::UIDispatch
