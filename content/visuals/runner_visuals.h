#pragma once
// The look of a runner, built under its unit object: a skeleton of bone objects, a head and a
// body object for every skin (the skin changer switches them), the thin and full scales the
// muscles resizer blends between, and the animator controller whose states pose the bones.
// Game components are wired to these pieces by the runner template; nothing here knows a rule.
#include <array>
#include <memory>
#include <vector>

#include "engine/animation/animator_controller.h"
#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "game/core/skin_type.h"
#include "game/core/unit_color.h"

namespace Tolvane::Content {

enum class RunnerBone : int {
  Hips,
  Spine,
  Chest,
  Neck,
  Head,
  UpperArmL,
  LowerArmL,
  HandL,
  UpperArmR,
  LowerArmR,
  HandR,
  UpperLegL,
  LowerLegL,
  FootL,
  UpperLegR,
  LowerLegR,
  FootR,
  Count
};
inline constexpr int RUNNER_BONE_COUNT = static_cast<int>(RunnerBone::Count);

// One skin's pieces: both objects are shown only while the skin is worn.
struct RunnerSkinParts {
  CoreLogic::SkinType type = CoreLogic::SkinType::Normal;
  Engine::SceneObject* head = nullptr;
  Engine::SceneObject* body = nullptr;
  Engine::MeshRenderer* headRenderer = nullptr;         // the pickup flash swaps its material
  Engine::SkinnedMeshRenderer* bodyRenderer = nullptr;  // blend shape 0 swells the muscles
};

struct RunnerBoneScale {
  Engine::Transform* bone = nullptr;
  Engine::Vector3 from;  // local scale at weight 0
  Engine::Vector3 to;    // local scale at weight 1
};

struct RunnerVisuals {
  Engine::SceneObject* model = nullptr;  // scaled as a whole from modelFrom (thin) to modelTo (full)
  Engine::Vector3 modelFrom;
  Engine::Vector3 modelTo;
  std::array<Engine::Transform*, RUNNER_BONE_COUNT> bones{};
  std::vector<RunnerSkinParts> skins;                      // one per skin, in SkinType order
  std::vector<Engine::SkinnedMeshRenderer*> muscleMeshes;  // every body mesh with the muscle shape
  std::vector<RunnerBoneScale> boneScales;
  Engine::Transform* nameTagAnchor = nullptr;  // a point above the head

  Engine::Transform& Bone(RunnerBone bone) const { return *bones[static_cast<std::size_t>(bone)]; }
};

// One shared material per UnitColor value (Common last: the neutral grey-white). A level makes
// one table, so every runner and item of a colour shares its material.
using UnitColorMaterials = std::array<std::shared_ptr<Engine::Material>, 5>;
UnitColorMaterials MakeUnitColorMaterials();

// Builds the look under `unit` (an unborn object), dressed in `color` (a runner's colour from the
// table). Every skin is built; all are shown until a skin changer picks one.
RunnerVisuals BuildRunnerVisuals(Engine::SceneObject& unit, const std::shared_ptr<Engine::Material>& color);

// The controller every runner's animator plays: a default idle state and one state for each
// animator parameter the units set ("Running", "Walking", "Kicked", "StandUp", "Bike",
// "BarricadeIdle", "PushWall", "Mountain", "DisposeBarricade", "PoolSwim", "Carrot", "Punching",
// "BotDance", "Throne", "MountainSlide", "Kick"), with the IK pass on for the hands.
// Made once per level and shared by its runners' animators.
std::shared_ptr<const Engine::AnimatorController> MakeRunnerAnimatorController();

}  // namespace Tolvane::Content
