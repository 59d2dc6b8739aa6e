#pragma once
// Pins a runner's hands to two points (a barricade's handles) during the animator's IK pass while
// the component is enabled. It starts disabled: hands are free until a barricade takes the unit.
#include "engine/animation/animator.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace Tolvane::Units {

class UnitHandsIK : public Engine::Component {
 public:
  struct Content {
    Engine::Ref<Engine::Animator> animator;
  };
  const Content& GetContent() const { return _content; }
  void SetContent(Content content) { _content = std::move(content); }

  // Where the hands go from now on; enabling the component switches the pinning on.
  void Configure(Engine::SceneObject& leftHandTarget, Engine::SceneObject& rightHandTarget);

  void OnCreate() override;
  void OnIKPass(int layer) override;

 private:
  Content _content;
  Engine::Ref<Engine::SceneObject> _leftHandTarget;
  Engine::Ref<Engine::SceneObject> _rightHandTarget;
};

}  // namespace Tolvane::Units
