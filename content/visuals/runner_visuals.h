#pragma once
// The look of a runner, built under its unit object: a skeleton of bone objects, a head and a
// body object for every skin (the skin changer switches them), the thin and full scales the
// muscles resizer blends between, and the animator controller whose states pose the bones.
// Game components are wired to these pieces by the runner template; nothing here knows a rule.
#include <array>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/animation/animator.h"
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

// The bone's object name and its local position in the rest pose (standing, arms and legs
// straight down), in metres of the thin body.
std::string_view RunnerBoneName(RunnerBone bone);
Engine::Vector3 RunnerBoneRestPosition(RunnerBone bone);

// One skin's pieces: both objects are shown only while the skin is worn.
struct RunnerSkinParts {
  Core::SkinType type = Core::SkinType::Normal;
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
  std::vector<RunnerSkinParts> skins;                      // one per skin built, in SkinType order
  std::vector<Engine::SkinnedMeshRenderer*> muscleMeshes;  // every body mesh with the muscle shape
  std::vector<RunnerBoneScale> boneScales;
  Engine::Transform* nameTagAnchor = nullptr;  // a point above the head

  Engine::Transform& Bone(RunnerBone bone) const { return *bones[static_cast<std::size_t>(bone)]; }
};

// One shared material per UnitColor value (Common last: the neutral grey-white). A level makes
// one table, so every runner and item of a colour shares its material.
using UnitColorMaterials = std::array<std::shared_ptr<Engine::Material>, 5>;
UnitColorMaterials MakeUnitColorMaterials();
// The table's material called `name` ("UnitRed", say), or null.
std::shared_ptr<Engine::Material> FindUnitColorMaterial(const UnitColorMaterials& materials,
                                                        std::string_view name);

class PartMeshes;

// The most triangles a runner's figure may have. Four of them are in view through a whole race
// and each part is instanced across them, so every triangle here is paid four times a frame.
// A rival this far from the camera (the player runs about 16 m in front of it, so only those
// well up the track) is a small figure on a phone and is drawn from parts cut with
// RunnerFarDetail of their segments.
inline constexpr float RunnerFarDistance = 24.0f;
inline constexpr float RunnerFarDetail = 0.5f;

struct RunnerTriangleBudgets {
  // One part: a head-sized sphere, the largest shape of any look.
  static constexpr int Part = 720;
  // The kit and one skin together, near and far.
  static constexpr int Figure = 6000;
  static constexpr int FarFigure = 2600;
};

// How much of a look to build, and where its meshes come from.
struct RunnerLookOptions {
  // Set for a figure that always wears one skin (the menu's runners): only that skin is built,
  // and `skins` holds just it. Unset: every skin, for runners whose skin changes.
  std::optional<Core::SkinType> onlySkin;
  // Shared by the looks built with it, so equal parts are one mesh; null: the look's own set.
  PartMeshes* meshes = nullptr;
};

// Builds the look under `unit` (an unborn object), dressed in `color` (a runner's colour from the
// table). Every skin is built (unless the options ask for one); all are shown until a skin changer
// picks one.
//
// The team colour is the runner's sleeves, shoes and the torso of every skin. The muscles scale
// the limbs' and neck's mesh holders (children of the bones), not the bones, so that a bent limb
// never shears. Six skins, each a head and a body of its own:
//   Normal  a plain athlete with short hair, a white sweatband and a racing number on the chest;
//   Minion  a little round sprout: a pear-shaped pale-lime head with dot eyes, pink cheeks and two
//           leaves on top, a round belly with a white pocket;
//   Lego    a block robot: a cube head with a glowing slit visor and an antenna, a square-cut chest
//           with a control panel;
//   Monkey  a brown monkey face with a pale muzzle, round ears and a curled tail, in a vest;
//   Halk    a stone golem: a craggy rock head with a heavy brow and glowing amber eyes, boulder
//           shoulders and stone plates on a wide chest;
//   Gachy   a capsule toy: a two-tone ball head (pastel lid, white base with the face) and a
//           wind-up key on the back of a body with a round badge.
RunnerVisuals BuildRunnerVisuals(Engine::SceneObject& unit, const std::shared_ptr<Engine::Material>& color);
RunnerVisuals BuildRunnerVisuals(Engine::SceneObject& unit, const std::shared_ptr<Engine::Material>& color,
                                 const RunnerLookOptions& options);

// Tells the runner's animator which bones make its arms and legs, so the IK pass can bend them
// towards goals (the hands onto a barricade's handles). The runner template calls it once the
// animator and the look are built.
void BindRunnerLimbs(Engine::Animator& animator, const RunnerVisuals& visuals);

// The controller every runner's animator plays, with a motion for every state and the IK pass on
// for the hands. Made once per level and shared by its runners' animators.
//   bools     "Running" and "Walking" (from idle, and back), "Kicked" (lying down while true,
//             getting up when it goes false), "BarricadeIdle" (holding still on a barricade);
//   triggers  "Bike", "PushWall", "Mountain", "PoolSwim", "Carrot", "Punching" (a barricade's
//             motion until "DisposeBarricade" plays the let-go and returns to idle), "BotDance",
//             "Throne", "MountainSlide" (until the runner runs again), "Kick" (one kick),
//             "StandUp" (the get-up motion).
// Triggers wait while "Kicked" is true: a runner knocked down stays down until it stands up.
// Each barricade motion has a still variant shown while "BarricadeIdle" is true: the push one is
// the state "BarricadeIdle", the others are "<motion>Idle".
std::shared_ptr<const Engine::AnimatorController> MakeRunnerAnimatorController();

// The controller of a figure that stands and waits for the runner (an opponent at the finish): an
// idle state, the trigger "Kick" (one kick, then idle again) and the trigger "Kicked" (knocked
// flat, for good). It plays on a runner look, as the runner's does.
std::shared_ptr<const Engine::AnimatorController> MakeOpponentAnimatorController();

}  // namespace Tolvane::Content
