#pragma once
// Holds a runner's weight and turns it into its body: the muscle blend shape of the body meshes,
// the scale of the whole model and the scale of single bones, each blended from its thin setting
// (weight 0) to its full one (weight 1).
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/math/vector3.h"
#include "engine/render/skinned_mesh_renderer.h"

namespace Tolvane::Units {

class UnitMusclesResizer : public Engine::Component {
 public:
  struct BoneSettings {
    Engine::Ref<Engine::SceneObject> Transform;
    Engine::Vector3 From;  // local scale at weight 0
    Engine::Vector3 To;    // local scale at weight 1
  };

  struct Content {
    // Mesh muscles: the body meshes whose first blend shape is the muscle shape.
    std::vector<Engine::Ref<Engine::SkinnedMeshRenderer>> meshes;
    // Global scale: the object scaled as a whole, from its thin to its full scale.
    Engine::Ref<Engine::SceneObject> transform;
    Engine::Vector3 from = Engine::Vector3::One();
    Engine::Vector3 to = Engine::Vector3::One();
    // Individual bones.
    std::vector<BoneSettings> bones;
  };
  const Content& GetContent() const { return _content; }
  void SetContent(Content content) { _content = std::move(content); }

  float Weight() const { return _weight; }
  // Held to 0..1 (NaN counts as 0); the body takes the new shape at once.
  void SetWeight(float weight);

 private:
  void Resize(float weight);

  Content _content;
  float _weight = 0.0f;
};

}  // namespace Tolvane::Units
