#include "content/visuals/runner_visuals.h"

#include <string>

#include "engine/core/scene.h"
#include "engine/render/primitive_mesh.h"

namespace Tolvane::Content {
namespace {

using CoreLogic::SkinType;
using CoreLogic::UnitColor;
using Engine::Vector3;

struct BoneSpec {
  RunnerBone bone;
  RunnerBone parent;  // Count for the model root
  const char* name;
  Vector3 position;  // local, in metres of the thin body
};

// A standing cartoon athlete about 1.8 m tall, hips at the origin of the model's height.
constexpr BoneSpec BONES[] = {
    {RunnerBone::Hips, RunnerBone::Count, "Hips", {0.0f, 0.95f, 0.0f}},
    {RunnerBone::Spine, RunnerBone::Hips, "Spine", {0.0f, 0.15f, 0.0f}},
    {RunnerBone::Chest, RunnerBone::Spine, "Chest", {0.0f, 0.2f, 0.0f}},
    {RunnerBone::Neck, RunnerBone::Chest, "Neck", {0.0f, 0.28f, 0.0f}},
    {RunnerBone::Head, RunnerBone::Neck, "Head", {0.0f, 0.1f, 0.0f}},
    {RunnerBone::UpperArmL, RunnerBone::Chest, "UpperArmL", {-0.24f, 0.22f, 0.0f}},
    {RunnerBone::LowerArmL, RunnerBone::UpperArmL, "LowerArmL", {0.0f, -0.28f, 0.0f}},
    {RunnerBone::HandL, RunnerBone::LowerArmL, "HandL", {0.0f, -0.26f, 0.0f}},
    {RunnerBone::UpperArmR, RunnerBone::Chest, "UpperArmR", {0.24f, 0.22f, 0.0f}},
    {RunnerBone::LowerArmR, RunnerBone::UpperArmR, "LowerArmR", {0.0f, -0.28f, 0.0f}},
    {RunnerBone::HandR, RunnerBone::LowerArmR, "HandR", {0.0f, -0.26f, 0.0f}},
    {RunnerBone::UpperLegL, RunnerBone::Hips, "UpperLegL", {-0.11f, -0.05f, 0.0f}},
    {RunnerBone::LowerLegL, RunnerBone::UpperLegL, "LowerLegL", {0.0f, -0.42f, 0.0f}},
    {RunnerBone::FootL, RunnerBone::LowerLegL, "FootL", {0.0f, -0.42f, 0.0f}},
    {RunnerBone::UpperLegR, RunnerBone::Hips, "UpperLegR", {0.11f, -0.05f, 0.0f}},
    {RunnerBone::LowerLegR, RunnerBone::UpperLegR, "LowerLegR", {0.0f, -0.42f, 0.0f}},
    {RunnerBone::FootR, RunnerBone::LowerLegR, "FootR", {0.0f, -0.42f, 0.0f}},
};

Engine::Color ColorOf(UnitColor color) {
  switch (color) {
    case UnitColor::Red:
      return {0.92f, 0.26f, 0.24f, 1.0f};
    case UnitColor::Blue:
      return {0.2f, 0.48f, 0.95f, 1.0f};
    case UnitColor::Green:
      return {0.22f, 0.78f, 0.36f, 1.0f};
    case UnitColor::Purple:
      return {0.6f, 0.34f, 0.92f, 1.0f};
    default:
      return {0.93f, 0.93f, 0.9f, 1.0f};
  }
}

Engine::SceneObject& Child(Engine::SceneObject& parent, std::string name, Vector3 position = {}) {
  Engine::SceneObject& object = parent.GetScene().CreateUnbornObject(std::move(name), &parent);
  object.GetTransform().SetLocalPosition(position);
  return object;
}

// A limb segment hanging down from its bone.
void AddLimb(Engine::SceneObject& bone, float length, float radius,
             const std::shared_ptr<Engine::Material>& material) {
  Engine::SceneObject& part = Child(bone, bone.Name() + "Mesh", {0.0f, -length * 0.5f, 0.0f});
  part.AddComponent<Engine::MeshRenderer>(
      Engine::PrimitiveMesh::Capsule({.radius = radius, .height = length + 2.0f * radius}), material);
}

}  // namespace

UnitColorMaterials MakeUnitColorMaterials() {
  UnitColorMaterials out;
  for (std::size_t c = 0; c < out.size(); ++c) {
    const auto color = static_cast<UnitColor>(c);
    out[c] =
        std::make_shared<Engine::Material>("Unit" + std::string(CoreLogic::ToString(color)), ColorOf(color));
  }
  return out;
}

RunnerVisuals BuildRunnerVisuals(Engine::SceneObject& unit,
                                 const std::shared_ptr<Engine::Material>& skinMaterial) {
  RunnerVisuals out;
  out.model = &Child(unit, "Model");
  out.modelFrom = {0.9f, 0.95f, 0.9f};
  out.modelTo = {1.15f, 1.05f, 1.15f};
  for (const BoneSpec& spec : BONES) {
    Engine::SceneObject& parent =
        spec.parent == RunnerBone::Count ? *out.model : out.Bone(spec.parent).GetSceneObject();
    out.bones[static_cast<std::size_t>(spec.bone)] = &Child(parent, spec.name, spec.position).GetTransform();
  }
  for (RunnerBone limb :
       {RunnerBone::UpperArmL, RunnerBone::LowerArmL, RunnerBone::UpperArmR, RunnerBone::LowerArmR}) {
    AddLimb(out.Bone(limb).GetSceneObject(), 0.24f, 0.06f, skinMaterial);
  }
  for (RunnerBone limb :
       {RunnerBone::UpperLegL, RunnerBone::LowerLegL, RunnerBone::UpperLegR, RunnerBone::LowerLegR}) {
    AddLimb(out.Bone(limb).GetSceneObject(), 0.38f, 0.075f, skinMaterial);
  }
  for (RunnerBone bone :
       {RunnerBone::UpperArmL, RunnerBone::UpperArmR, RunnerBone::UpperLegL, RunnerBone::UpperLegR}) {
    out.boneScales.push_back({&out.Bone(bone), {0.85f, 1.0f, 0.85f}, {1.5f, 1.0f, 1.5f}});
  }
  out.boneScales.push_back({&out.Bone(RunnerBone::Neck), {0.9f, 1.0f, 0.9f}, {1.4f, 1.0f, 1.4f}});

  for (int s = 0; s < static_cast<int>(CoreLogic::SKIN_TYPE_NAMES.size()); ++s) {
    const auto type = static_cast<SkinType>(s);
    const std::string name(CoreLogic::ToString(type));
    RunnerSkinParts parts{.type = type};
    parts.body = &Child(out.Bone(RunnerBone::Chest).GetSceneObject(), name + "Body", {0.0f, -0.05f, 0.0f});
    parts.bodyRenderer = &parts.body->AddComponent<Engine::SkinnedMeshRenderer>(
        Engine::PrimitiveMesh::Capsule({.radius = 0.2f, .height = 0.7f, .muscleBulge = 0.45f}), skinMaterial);
    parts.head = &Child(out.Bone(RunnerBone::Head).GetSceneObject(), name + "Head", {0.0f, 0.14f, 0.0f});
    parts.headRenderer =
        &parts.head->AddComponent<Engine::MeshRenderer>(Engine::PrimitiveMesh::Sphere(0.16f), skinMaterial);
    out.muscleMeshes.push_back(parts.bodyRenderer);
    out.skins.push_back(parts);
  }
  out.nameTagAnchor =
      &Child(out.Bone(RunnerBone::Head).GetSceneObject(), "NameTagAnchor", {0.0f, 0.55f, 0.0f})
           .GetTransform();
  return out;
}

std::shared_ptr<const Engine::AnimatorController> MakeRunnerAnimatorController() {
  const auto anyState = std::string(Engine::AnimatorController::AnyState);
  {
    using Engine::AnimatorParameterType;
    const char* bools[] = {"Running",  "Walking", "Bike",     "BarricadeIdle", "PushWall", "Mountain",
                           "PoolSwim", "Carrot",  "Punching", "BotDance",      "Throne",   "MountainSlide"};
    const char* triggers[] = {"Kicked", "StandUp", "DisposeBarricade", "Kick"};
    std::vector<Engine::AnimatorParameter> parameters;
    Engine::AnimatorLayer layer{.ikPass = true};
    layer.states.push_back({.name = "Idle", .length = 1.5f, .loop = true});
    for (const char* name : bools) {
      parameters.push_back({name});
      layer.states.push_back({.name = name, .length = 0.8f, .loop = true});
      layer.transitions.push_back(
          {.from = anyState, .to = name, .conditions = {{name, true}}, .duration = 0.15f});
      layer.transitions.push_back(
          {.from = name, .to = "Idle", .conditions = {{name, false}}, .duration = 0.15f});
    }
    for (const char* name : triggers) {
      parameters.push_back({name, AnimatorParameterType::Trigger});
      layer.states.push_back({.name = name, .length = 1.0f, .loop = false});
      layer.transitions.push_back(
          {.from = anyState, .to = name, .conditions = {{name, true}}, .duration = 0.1f});
      layer.transitions.push_back({.from = name, .to = "Idle", .exitTime = 1.0f, .duration = 0.2f});
    }
    return std::make_shared<const Engine::AnimatorController>(
        "Unit", std::move(parameters), std::vector<Engine::AnimatorLayer>{std::move(layer)});
  }
}

}  // namespace Tolvane::Content
