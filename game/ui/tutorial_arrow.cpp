#include "game/ui/tutorial_arrow.h"

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/tween/tween.h"

namespace Tolvane::UI {

void TutorialArrow::OnFirstFrame() {
  Engine::Transform& transform = GetTransform();
  // The offset is along the parent's axes (and scale); the tweens move in world space.
  Engine::Vector3 back{0.0f, 0.0f, -DISTANCE};
  if (const Engine::Transform* parent = transform.Parent())
    back = parent->TransformPoint(back) - parent->TransformPoint({});
  _animation = Engine::Tween::NewSequence(GetSceneObject())
                   .Append(Engine::Tween::MoveBy(transform, back, SECONDS).SetEase(Engine::Ease::Linear))
                   .Append(Engine::Tween::MoveBy(transform, -back, SECONDS).SetEase(Engine::Ease::Linear))
                   .SetLoops(-1);
}

void TutorialArrow::OnDestroy() { _animation.Kill(false); }

}  // namespace Tolvane::UI
