/*
 * Clamps the weight once, then applies it to blend shapes, model scale and bones alike.
 */
#include "game/units/unit_muscles_resizer.h"

#include <algorithm>
#include <cmath>

namespace Tolvane::Units {

void UnitMusclesResizer::SetWeight(float weight) {
  // NaN is caught first because clamp would let it through.
  _weight = std::isnan(weight) ? 0.0f : std::clamp(weight, 0.0f, 1.0f);
  Resize(_weight);
}

void UnitMusclesResizer::Resize(float weight) {
  for (const auto& mesh : _content.meshes) {
    // Blend shapes run to 100, so weight 0.5 sets 50.
    if (mesh && mesh->BlendShapeCount() > 0) mesh->SetBlendShapeWeight(0, weight * 100.0f);
  }
  if (_content.transform) {
    _content.transform->GetTransform().SetLocalScale(
        Engine::Vector3::Lerp(_content.from, _content.to, weight));
  }
  for (const BoneSettings& bone : _content.bones) {
    if (bone.Transform)
      bone.Transform->GetTransform().SetLocalScale(Engine::Vector3::Lerp(bone.From, bone.To, weight));
  }
}

}  // namespace Tolvane::Units
