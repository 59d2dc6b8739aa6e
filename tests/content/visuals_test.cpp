/*
 * Builds runner figures and item models from the content code and inspects the results: object
 * trees, meshes, materials, triangle counts and animated poses. The checks on structure build onto
 * an unborn object and stop there. The animation checks go through Runner, which births a fully
 * assembled figure and steps its world in 0.05 s frames, so that animator parameters show up as
 * states and bone positions after Play. RenderersUnder flattens a figure into a map from path to
 * renderer, which lets two builds be compared part by part. Meshes are compared by address where
 * sharing matters, and by vertex or triangle count where size does.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "content/visuals/item_visuals.h"
#include "content/visuals/part_meshes.h"
#include "content/visuals/runner_visuals.h"
#include "engine/animation/animator.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/render/primitive_mesh.h"

namespace Tolvane::Content {
namespace {

using Engine::Vector2;
using Engine::Vector3;

TEST(RunnerVisuals, EverySkinHasAHeadAndAMuscledBodyOnOneSkeleton) {
  Engine::World world;
  Engine::SceneObject& unit = world.ActiveScene().CreateUnbornObject("unit");
  const UnitColorMaterials materials = MakeUnitColorMaterials();
  const RunnerVisuals look = BuildRunnerVisuals(unit, materials[0]);

  // These are assertions because the checks below look up the head and chest bones and use them as
  // parents.
  for (Engine::Transform* bone : look.bones) ASSERT_NE(bone, nullptr);
  ASSERT_EQ(look.skins.size(), Core::SKIN_TYPE_NAMES.size());
  std::set<Engine::SceneObject*> objects;
  std::set<const Engine::MeshRenderer*> heads;  // two skins may share a head shape, not a head
  for (std::size_t s = 0; s < look.skins.size(); ++s) {
    const RunnerSkinParts& skin = look.skins[s];
    EXPECT_EQ(skin.type, static_cast<Core::SkinType>(s));
    ASSERT_TRUE(skin.head && skin.body && skin.headRenderer && skin.bodyRenderer);
    EXPECT_GE(skin.bodyRenderer->BlendShapeCount(), 1) << "the muscles are blend shape 0";
    EXPECT_EQ(skin.bodyRenderer->SharedMaterial(), materials[0])
        << "every skin's torso wears the team colour";
    EXPECT_TRUE(skin.headRenderer->GetSceneObject().GetTransform().IsChildOf(skin.head->GetTransform()));
    EXPECT_TRUE(skin.head->GetTransform().IsChildOf(look.Bone(RunnerBone::Head)));
    EXPECT_TRUE(skin.body->GetTransform().IsChildOf(look.Bone(RunnerBone::Chest)));
    objects.insert(skin.head);
    objects.insert(skin.body);
    heads.insert(skin.headRenderer);
  }
  // The set drops repeats, so reaching twice the skin count proves that no head or body object
  // serves two skins or both roles. Switching one skin off therefore cannot hide a piece of
  // another.
  EXPECT_EQ(objects.size(), 2 * look.skins.size()) << "each skin has objects of its own to switch";
  EXPECT_EQ(heads.size(), look.skins.size());
  EXPECT_NE(look.nameTagAnchor, nullptr);
  EXPECT_EQ(FindUnitColorMaterial(materials, "UnitBlue"), materials[1]);
  // A name that matches no material gives null, not a fallback colour, so callers have to handle a
  // miss.
  EXPECT_EQ(FindUnitColorMaterial(materials, "UnitOrange"), nullptr);
}

TEST(RunnerVisuals, AFullRunnerHasBiggerLimbsAndAChestThatSwellsMoreThanTheWaist) {
  Engine::World world;
  Engine::SceneObject& unit = world.ActiveScene().CreateUnbornObject("unit");
  const RunnerVisuals look = BuildRunnerVisuals(unit, MakeUnitColorMaterials()[1]);
  ASSERT_GE(look.boneScales.size(), 5u);
  for (const RunnerBoneScale& b : look.boneScales) {
    // The factor is relative to the bone's own starting width: a limb that starts at x = 1.0 must
    // end above 1.3. The y scale must match exactly, since a change there would move the joints
    // further down the limb.
    EXPECT_GT(b.to.x, b.from.x * 1.3f) << b.bone->GetSceneObject().Name();
    EXPECT_EQ(b.to.y, b.from.y) << "limbs thicken, they do not lengthen";
    // The scaled transforms hold meshes only: bones turning under a stretched parent would shear.
    for (const Engine::Transform* child : b.bone->Children()) EXPECT_EQ(child->ChildCount(), 0u);
  }
  EXPECT_GT(look.modelTo.y, look.modelFrom.y);

  const Engine::Mesh& torso = *look.skins[0].bodyRenderer->GetMesh();
  const Engine::BlendShape& muscles = torso.GetBlendShape(0);
  const float bottom = torso.GetBounds().Min().y, top = torso.GetBounds().Max().y;
  float chest = 0.0f, waist = 0.0f;
  // The vertex's height is turned into a fraction t of the torso, 0 at the bottom and 1 at the
  // top, so the bands hold for a torso of any size. On a torso from y = 1.0 to 1.5, a vertex at y
  // = 1.35 has t = 0.7 and counts as chest, while one at y = 1.1 has t = 0.2 and counts as waist.
  // Vertices outside both bands are ignored.
  for (std::size_t v = 0; v < torso.VertexCount(); ++v) {
    const float t = (torso.Positions()[v].y - bottom) / (top - bottom);
    // Blend shape deltas run parallel to the positions, so index v is the same vertex in both. The
    // magnitude is how far full muscles push that vertex, whatever the direction.
    const float push = muscles.positionDeltas[v].Magnitude();
    if (t > 0.65f && t < 0.8f) chest = std::max(chest, push);
    if (t > 0.1f && t < 0.25f) waist = std::max(waist, push);
  }
  EXPECT_GT(chest, 0.06f);
  EXPECT_GT(chest, waist * 2.0f);
}

// Every mesh renderer under `root`, by the path of object names that leads to it.
std::map<std::string, const Engine::MeshRenderer*> RenderersUnder(const Engine::Transform& root,
                                                                  const std::string& path = "") {
  // Walks the tree depth first and passes the path so far down to each call. The root's own name
  // and renderer are left out, so figures under differently named units still give equal keys. A
  // renderer on Hand under Arm gets the key "/Arm/Hand".
  std::map<std::string, const Engine::MeshRenderer*> out;
  for (const Engine::Transform* child : root.Children()) {
    const std::string at = path + "/" + child->GetSceneObject().Name();
    if (const auto* renderer = child->GetSceneObject().GetComponent<Engine::MeshRenderer>())
      out[at] = renderer;
    // merge keeps the entry already in the map when a key repeats, so the map holds one renderer
    // per path. Comparing parts by path relies on siblings with renderers having different names.
    out.merge(RenderersUnder(*child, at));
  }
  return out;
}

TEST(PartMeshes, TheSameShapeIsOneMeshAndAnyOtherParameterMakesAnother) {
  PartMeshes meshes;
  const std::vector<Vector2> outline{{0.0f, 0.2f}, {0.1f, 0.0f}, {0.0f, -0.2f}};
  const std::vector<Vector2> wider{{0.0f, 0.2f}, {0.12f, 0.0f}, {0.0f, -0.2f}};
  const PartMeshes::MeshPtr sphere = meshes.Sphere(0.2f, 12, 8);
  const PartMeshes::MeshPtr lathe = meshes.Lathe(outline, 12, "Bead");
  EXPECT_EQ(meshes.Sphere(0.2f, 12, 8), sphere);
  EXPECT_EQ(meshes.Lathe(outline, 12, "Bead"), lathe);
  // Four requests have been made by now, but the two repeats were answered from the set, so it
  // holds two meshes.
  EXPECT_EQ(meshes.Size(), 2u);

  // Each differs from one of the two above in one thing only.
  const std::pair<PartMeshes::MeshPtr, const char*> others[] = {
      {meshes.Sphere(0.21f, 12, 8), "radius"},
      {meshes.Sphere(0.2f, 14, 8), "segments"},
      {meshes.Sphere(0.2f, 12, 6), "rings"},
      {meshes.Box({0.2f, 12.0f, 8.0f}), "a box of the sphere's numbers"},
      {meshes.Cylinder(0.2f, 12.0f, 8), "a cylinder of the sphere's numbers"},
      {meshes.Lathe(wider, 12, "Bead"), "outline"},
      {meshes.Lathe(outline, 16, "Bead"), "lathe segments"},
      {meshes.Lathe(outline, 12, "Drop"), "name"},
      {meshes.Capsule({.radius = 0.1f, .height = 0.4f}), "capsule"},
      {meshes.Capsule({.radius = 0.1f, .height = 0.4f, .muscleBulge = 0.3f}), "capsule with muscles"},
  };
  // Seeding the set with the two originals means that an insert fails if a variant returns either
  // of them or any earlier variant. A cache key that left out a parameter, or did not tell a
  // sphere from a box of the same numbers, would be caught here.
  std::set<const Engine::Mesh*> distinct{sphere.get(), lathe.get()};
  for (const auto& [mesh, what] : others) {
    ASSERT_NE(mesh, nullptr) << what;
    EXPECT_TRUE(distinct.insert(mesh.get()).second) << what << " gave a mesh already handed out";
  }
  // These ask again for shapes already made above, so they also show that the cached mesh has the
  // name and the blend shape it was requested with.
  EXPECT_EQ(meshes.Lathe(outline, 12, "Drop")->Name(), "Drop");
  EXPECT_EQ(meshes.Capsule({.radius = 0.1f, .height = 0.4f, .muscleBulge = 0.3f})->BlendShapeCount(), 1);
}

TEST(PartMeshes, ACoarserCutIsSharedAndNeverTheMeshItself) {
  PartMeshes meshes;
  const PartMeshes::MeshPtr sphere = meshes.Sphere(0.2f, 24, 16);
  const PartMeshes::MeshPtr coarse = meshes.Coarser(sphere, 0.5f);
  ASSERT_NE(coarse, nullptr);
  // 24 segments and 16 rings at a factor of 0.5 give 12 and 8. Asking for that sphere directly
  // must return the same pointer, so a coarser cut and an ordinary request share one entry.
  EXPECT_EQ(coarse, meshes.Sphere(0.2f, 12, 8)) << "half the segments and rings, from the same set";
  EXPECT_EQ(meshes.Coarser(sphere, 0.5f), coarse);
  // Nothing to cut: a box, a mesh made elsewhere, a sphere already at its fewest sides.
  EXPECT_EQ(meshes.Coarser(meshes.Box({1, 1, 1}), 0.5f), nullptr);
  // This sphere was not made by this set, which therefore has no parameters to scale down. The
  // answer is null even though the shape itself could be cut.
  EXPECT_EQ(meshes.Coarser(Engine::PrimitiveMesh::Sphere(0.2f), 0.5f), nullptr);
  EXPECT_EQ(meshes.Coarser(meshes.Sphere(0.1f, 6, 4), 0.5f), nullptr);
  EXPECT_EQ(meshes.Coarser(nullptr, 0.5f), nullptr);
}

TEST(RunnerVisuals, EveryLookKeepsToItsTriangleBudgetsNearAndFar) {
  // Three indices make one triangle, so a mesh with 36 indices counts as 12.
  const auto triangles = [](const Engine::Mesh& mesh) { return static_cast<int>(mesh.Indices().size() / 3); };
  for (int s = 0; s < static_cast<int>(Core::SKIN_TYPE_NAMES.size()); ++s) {
    const auto type = static_cast<Core::SkinType>(s);
    SCOPED_TRACE(Core::ToString(type));
    Engine::World world;
    Engine::SceneObject& unit = world.ActiveScene().CreateUnbornObject("unit");
    // The budgets are for a figure wearing one skin. A build with all the skins would add the
    // heads and bodies of the others to the totals.
    BuildRunnerVisuals(unit, MakeUnitColorMaterials()[0], {.onlySkin = type});
    int near = 0, far = 0, withFarMesh = 0;
    for (const auto* renderer : unit.GetComponentsInChildren<Engine::MeshRenderer>(true)) {
      const Engine::Mesh& close = *renderer->MeshSeenFrom(0.0f);
      const Engine::Mesh& distant = *renderer->MeshSeenFrom(RunnerFarDistance);
      EXPECT_LE(triangles(close), RunnerTriangleBudgets::Part) << renderer->GetSceneObject().Name();
      // The near mesh has to hold until just before RunnerFarDistance, and the call above looks
      // exactly at that distance. Together they place the change within the last 0.1 of the range.
      EXPECT_EQ(renderer->MeshSeenFrom(RunnerFarDistance - 0.1f).get(), &close);
      // A part without a far mesh returns its near mesh at every distance tried here. It skips
      // these checks, but its full triangle count still goes into the far total below.
      if (&distant != &close) {
        ++withFarMesh;
        EXPECT_EQ(distant.Validate(), "");
        EXPECT_LT(triangles(distant), triangles(close)) << renderer->GetSceneObject().Name();
        // A renderer has one list of materials, matched to sub-meshes by index, so a far mesh with
        // a different number of sub-meshes would put materials on the wrong parts or leave parts
        // without one.
        EXPECT_EQ(distant.SubMeshes().size(), close.SubMeshes().size());
      }
      near += triangles(close);
      far += triangles(distant);
    }
    EXPECT_LE(near, RunnerTriangleBudgets::Figure);
    EXPECT_LE(far, RunnerTriangleBudgets::FarFigure);
    EXPECT_GT(withFarMesh, 8) << "the limbs, shoulders, mitts and shoes at least";
  }
}

TEST(RunnerVisuals, LooksBuiltWithOneSetOfMeshesShareEveryMeshButKeepTheirColours) {
  Engine::World world;
  const UnitColorMaterials colors = MakeUnitColorMaterials();
  PartMeshes meshes;
  // Both builds are handed the same PartMeshes, which is what lets the second find the shapes of
  // the first. The set belongs to the test and outlives both calls.
  const auto build = [&](std::size_t color) {
    Engine::SceneObject& unit = world.ActiveScene().CreateUnbornObject("unit");
    return BuildRunnerVisuals(unit, colors[color], {.onlySkin = std::nullopt, .meshes = &meshes});
  };
  const RunnerVisuals red = build(0);
  // The size is read between the two builds, so any shape that the second runner had to make for
  // itself shows up as growth.
  const std::size_t shapes = meshes.Size();
  const RunnerVisuals blue = build(1);
  EXPECT_EQ(meshes.Size(), shapes) << "a second runner adds no shape";

  const auto redParts = RenderersUnder(red.model->GetTransform());
  const auto blueParts = RenderersUnder(blue.model->GetTransform());
  ASSERT_EQ(redParts.size(), blueParts.size());
  std::set<const Engine::Mesh*> nearShapes;
  // Collecting addresses merges parts that use one mesh. If a left and a right arm share theirs,
  // two paths give one address, so the set must come out smaller than the map.
  for (const auto& [path, renderer] : redParts) nearShapes.insert(renderer->GetMesh().get());
  EXPECT_LT(nearShapes.size(), redParts.size()) << "a runner's left and right parts are one mesh";
  for (const auto& [path, renderer] : redParts) {
    ASSERT_TRUE(blueParts.contains(path)) << path;
    EXPECT_EQ(blueParts.at(path)->GetMesh(), renderer->GetMesh()) << path;
    // The far meshes have to come from the shared set as well, or each new runner would still
    // bring its own copies for the distance.
    EXPECT_EQ(blueParts.at(path)->MeshSeenFrom(RunnerFarDistance), renderer->MeshSeenFrom(RunnerFarDistance))
        << path;
  }
  for (std::size_t s = 0; s < red.skins.size(); ++s) {
    // The colour sits on the renderer and not on the mesh, so two runners can share a torso mesh
    // and still wear different team colours.
    EXPECT_EQ(red.skins[s].bodyRenderer->SharedMaterial(), colors[0]);
    EXPECT_EQ(blue.skins[s].bodyRenderer->SharedMaterial(), colors[1]);
  }
}

TEST(RunnerVisuals, AFigureBuiltInOneSkinHasThatSkinsPiecesAndNoOthers) {
  for (int s = 0; s < static_cast<int>(Core::SKIN_TYPE_NAMES.size()); ++s) {
    const auto type = static_cast<Core::SkinType>(s);
    SCOPED_TRACE(std::string(Core::ToString(type)));
    Engine::World world;
    const UnitColorMaterials colors = MakeUnitColorMaterials();
    // The two units have different names, but paths start below the model, so "full" and "one"
    // never appear in the keys compared below.
    const RunnerVisuals full = BuildRunnerVisuals(world.ActiveScene().CreateUnbornObject("full"), colors[2]);
    const RunnerVisuals one =
        BuildRunnerVisuals(world.ActiveScene().CreateUnbornObject("one"), colors[2], {.onlySkin = type});

    ASSERT_EQ(one.skins.size(), 1u);
    const RunnerSkinParts& worn = one.skins[0];
    EXPECT_EQ(worn.type, type);
    ASSERT_TRUE(worn.head && worn.body && worn.headRenderer && worn.bodyRenderer);
    // The list must hold just the worn body, since any other entry would point at a torso that
    // this figure does not have.
    EXPECT_EQ(one.muscleMeshes, std::vector<Engine::SkinnedMeshRenderer*>{worn.bodyRenderer});

    // The full build's parts less those of the other skins, each with a mesh of the same size.
    std::map<std::string, std::size_t> expected, built;
    for (const auto& [path, renderer] : RenderersUnder(full.model->GetTransform())) {
      bool otherSkin = false;
      for (const RunnerSkinParts& skin : full.skins) {
        const std::string name(Core::ToString(skin.type));
        // The slashes on both sides make this match a whole object name, so one skin name ending
        // in another cannot match by accident. The closing slash also means that a renderer is
        // matched when it sits below the skin's head or body object, not on that object itself.
        otherSkin |= skin.type != type && (path.find("/" + name + "Head/") != std::string::npos ||
                                           path.find("/" + name + "Body/") != std::string::npos);
      }
      if (!otherSkin) expected[path] = renderer->GetMesh()->VertexCount();
    }
    for (const auto& [path, renderer] : RenderersUnder(one.model->GetTransform()))
      built[path] = renderer->GetMesh()->VertexCount();
    // Comparing whole maps catches a missing part, an extra part and a part of another size in one
    // check. Vertex counts stand in for addresses because these two builds were not given a common
    // PartMeshes.
    EXPECT_EQ(built, expected);
  }
}

// A runner with its animator, as the runner template builds it.
struct Runner {
  // Members are initialised in the order they are declared, and each needs the ones before it: the
  // unit comes from the world, the look is built on the unit, and the animator is added to that
  // same unit. Reordering them would use a member before it exists.
  Engine::World world;
  Engine::SceneObject& unit = world.ActiveScene().CreateUnbornObject("unit");
  RunnerVisuals look = BuildRunnerVisuals(unit, MakeUnitColorMaterials()[0]);
  Engine::Animator& animator = unit.AddComponent<Engine::Animator>(MakeRunnerAnimatorController());
  Runner() {
    // The limbs are bound while the unit is still unborn, so the figure is complete before the
    // world runs its first frame with it.
    BindRunnerLimbs(animator, look);
    world.Birth(unit);
  }
  // Runs whole frames of 0.05 s until the counted time reaches the length asked for, so lengths
  // are rounded up: 0.1 gives two frames and 0.12 gives three. Zero or less runs none.
  void Play(float seconds) {
    for (float t = 0.0f; t < seconds; t += 0.05f) world.RunFrame(0.05f);
  }
  float Height(RunnerBone bone) const { return look.Bone(bone).Position().y; }
};

TEST(RunnerAnimator, ParametersHaveTheKindsTheGameSetsThemAs) {
  const auto controller = MakeRunnerAnimatorController();
  std::set<std::string> bools, triggers;
  // Whatever is not a Bool lands among the triggers, so a parameter of some third kind would
  // appear there as an unexpected name and fail the comparison below.
  for (const Engine::AnimatorParameter& p : controller->Parameters()) {
    (p.type == Engine::AnimatorParameterType::Bool ? bools : triggers).insert(p.name);
  }
  EXPECT_EQ(bools, (std::set<std::string>{"Running", "Walking", "Kicked", "BarricadeIdle"}));
  EXPECT_EQ(triggers,
            (std::set<std::string>{"StandUp", "Bike", "PushWall", "Mountain", "DisposeBarricade", "PoolSwim",
                                   "Carrot", "Punching", "BotDance", "Throne", "MountainSlide", "Kick"}));
}

TEST(RunnerAnimator, EveryStateHasAMotionOnTheRunnersBones) {
  Runner r;
  // Tracks name their bones by string. Collecting the names of all the runner's bones first lets a
  // misspelt track be reported with its state and bone.
  std::set<std::string> bones;
  for (int b = 0; b < RUNNER_BONE_COUNT; ++b)
    bones.insert(std::string(RunnerBoneName(static_cast<RunnerBone>(b))));
  for (const Engine::AnimatorState& state : r.animator.Controller()->Layers()[0].states) {
    // This is an assertion because the next lines read tracks through the motion.
    ASSERT_TRUE(state.motion) << state.name;
    EXPECT_FALSE(state.motion->Tracks().empty()) << state.name;
    for (const Engine::BoneTrack& track : state.motion->Tracks())
      EXPECT_TRUE(bones.contains(track.bone)) << state.name << ": " << track.bone;
  }
  EXPECT_EQ(r.animator.PoseBoneCount(), RUNNER_BONE_COUNT)
      << "every bone is posed (the hands by the IK limbs)";
}

TEST(RunnerAnimator, StatesFollowTheGamesParameters) {
  using Step = std::function<void(Engine::Animator&)>;
  // Both helpers return steps that capture by value, since the steps run long after the helper's
  // arguments are gone. The name is a bare pointer, which is fine for the string literals passed
  // here.
  const auto set = [](const char* name, bool v) -> Step {
    return [=](Engine::Animator& a) { a.SetBool(name, v); };
  };
  const auto fire = [](const char* name) -> Step { return [=](Engine::Animator& a) { a.SetTrigger(name); }; };
  struct Case {
    const char* what;
    std::vector<std::pair<Step, const char*>> steps;  // what to do, then the state after 0.3 s
  };
  // A bool keeps its value for the rest of its case, while a trigger is fired once. In "walk, then
  // run" Walking is still true when Running is set, so Running must win. BarricadeIdle means
  // different things by state: it leads from PushWall to BarricadeIdle, from Bike to BikeIdle, and
  // from Idle nowhere. Clearing it returns to PushWall without a new trigger.
  const Case cases[] = {
      {"run and stop", {{set("Running", true), "Running"}, {set("Running", false), "Idle"}}},
      {"walk, then run", {{set("Walking", true), "Walking"}, {set("Running", true), "Running"}}},
      {"knocked down stays down", {{set("Kicked", true), "Kicked"}, {fire("PushWall"), "Kicked"}}},
      {"and gets up", {{set("Kicked", true), "Kicked"}, {set("Kicked", false), "StandUp"}}},
      {"push, hold still, push again, let go",
       {{fire("PushWall"), "PushWall"},
        {set("BarricadeIdle", true), "BarricadeIdle"},
        {set("BarricadeIdle", false), "PushWall"},
        {fire("DisposeBarricade"), "DisposeBarricade"}}},
      {"holding still means nothing off a barricade", {{set("BarricadeIdle", true), "Idle"}}},
      {"pedal and pause", {{fire("Bike"), "Bike"}, {set("BarricadeIdle", true), "BikeIdle"}}},
      {"one kick", {{fire("Kick"), "Kick"}}},
      {"dance until running", {{fire("BotDance"), "BotDance"}, {set("Running", true), "Running"}}},
      {"the throne", {{fire("Throne"), "Throne"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new runner for each case keeps bools left set by one from steering the next. The short
    // Play lets the animator settle in its first state before any step.
    Runner r;
    r.Play(0.1f);
    for (const auto& [step, state] : c.steps) {
      step(r.animator);
      r.Play(0.3f);
      EXPECT_EQ(r.animator.CurrentStateName(), state);
    }
  }
  Runner r;
  r.animator.SetBool("Kicked", true);
  r.Play(1.0f);
  r.animator.SetBool("Kicked", false);
  // The table above sees StandUp 0.3 s after Kicked is cleared. This waits 1.6 s, long enough for
  // that motion to finish and pass to Idle by itself.
  r.Play(1.6f);
  EXPECT_EQ(r.animator.CurrentStateName(), "Idle") << "getting up ends standing";
  r.animator.SetTrigger("DisposeBarricade");
  r.Play(1.2f);
  EXPECT_EQ(r.animator.CurrentStateName(), "Idle") << "a let-go plays once";
}

TEST(RunnerAnimator, PosesAreVisible) {
  Runner standing;
  standing.Play(0.5f);
  // The standing heights are kept as the measure for the seated pose, which has to bring the hips
  // at least 0.3 lower than these.
  const float hips = standing.Height(RunnerBone::Hips), head = standing.Height(RunnerBone::Head);
  EXPECT_GT(head, 1.5f);

  Runner lying;
  lying.animator.SetBool("Kicked", true);
  lying.Play(1.5f);
  EXPECT_LT(lying.Height(RunnerBone::Head), 0.5f) << "flat on the ground";

  Runner seated;
  seated.animator.SetTrigger("Throne");
  seated.Play(1.0f);
  EXPECT_LT(seated.Height(RunnerBone::Hips), hips - 0.3f);
  // The lower leg's own position is taken as the knee. The unit was never moved from where it was
  // created, so z reads directly as distance in front of it.
  EXPECT_GT(seated.look.Bone(RunnerBone::LowerLegL).Position().z, 0.3f) << "knees forward";

  Runner swimming;
  swimming.animator.SetTrigger("PoolSwim");
  swimming.Play(1.0f);
  EXPECT_LT(std::abs(swimming.Height(RunnerBone::Head) - swimming.Height(RunnerBone::Hips)), 0.25f)
      << "lying level in the water";

  Runner running;
  running.animator.SetBool("Running", true);
  float widest = 0.0f;
  // At a single moment the feet may be passing each other, so the gap is sampled after each 0.05 s
  // frame for one second and the widest is kept.
  for (int i = 0; i < 20; ++i) {
    running.Play(0.05f);
    widest = std::max(widest, std::abs(running.look.Bone(RunnerBone::FootL).Position().z -
                                       running.look.Bone(RunnerBone::FootR).Position().z));
  }
  EXPECT_GT(widest, 0.5f) << "strides";
}

TEST(OpponentAnimator, KicksOnceAndFallsForGood) {
  Runner r;
  // Replaces the controller that Runner installed. Here Kicked is fired as a trigger, whereas the
  // runner's own controller has it as a bool that can be cleared to stand up again.
  r.animator.SetController(MakeOpponentAnimatorController());
  r.animator.SetTrigger("Kick");
  r.Play(0.3f);
  EXPECT_EQ(r.animator.CurrentStateName(), "Kick");
  r.Play(1.0f);
  EXPECT_EQ(r.animator.CurrentStateName(), "Idle");
  r.animator.SetTrigger("Kicked");
  // Nothing is set after the trigger, and three seconds later the state is still Kicked, so the
  // fall has no way out that time alone would open.
  r.Play(3.0f);
  EXPECT_EQ(r.animator.CurrentStateName(), "Kicked");
  EXPECT_LT(r.Height(RunnerBone::Head), 0.5f);
}

// Holds the right hand on a handle in front of the chest.
class Handle : public Engine::Component {
 public:
  // Keeps a reference to the animator, so the animator has to outlive this component. In the test
  // both sit on the same unit.
  Handle(Engine::Animator& animator, Vector3 at) : _animator(animator), _at(at) {}
  void OnIKPass(int) override {
    // The goal needs both a target and a weight. The test below counts on weight 1 to bring the
    // hand all the way to the point, to within 0.01.
    _animator.SetIKPosition(Engine::AvatarIKGoal::RightHand, _at);
    _animator.SetIKPositionWeight(Engine::AvatarIKGoal::RightHand, 1.0f);
  }

 private:
  Engine::Animator& _animator;
  Vector3 _at;
};

TEST(RunnerAnimator, TheHandsReachTheirGoalsWithTheElbowOut) {
  Runner r;
  const Vector3 handle{0.35f, 1.3f, 0.45f};
  r.unit.AddComponent<Handle>(r.animator, handle);
  r.animator.SetTrigger("PushWall");
  r.Play(0.5f);
  const Vector3 hand = r.look.Bone(RunnerBone::HandR).Position();
  EXPECT_LT(Vector3::Distance(hand, handle), 0.01f);
  const Vector3 elbow = r.look.Bone(RunnerBone::LowerArmR).Position();
  // The right side is +x, and the upper arm's position serves as the shoulder. With a shoulder at
  // x = 0.2 the elbow may come in as far as 0.15, but no nearer the body.
  EXPECT_GT(elbow.x, r.look.Bone(RunnerBone::UpperArmR).Position().x - 0.05f)
      << "the elbow does not fold into the body";
}

TEST(ItemVisuals, SixModelsEachWithAColourSlotOnSharedMeshes) {
  Engine::World world;
  const ItemMeshes meshes = MakeItemMeshes();
  Engine::SceneObject& first = world.ActiveScene().CreateUnbornObject("item");
  Engine::SceneObject& second = world.ActiveScene().CreateUnbornObject("item");
  const auto models = BuildGrowItemModels(first, meshes);
  // The second set of models is built from the same ItemMeshes on another object, so the loop can
  // tell sharing between items from sharing within one.
  const auto again = BuildGrowItemModels(second, meshes);
  ASSERT_EQ(models.size(), Core::GROW_ITEM_TYPE_NAMES.size());
  std::set<const Engine::Mesh*> distinct;
  for (std::size_t t = 0; t < models.size(); ++t) {
    const GrowItemModel& m = models[t];
    SCOPED_TRACE(std::string(Core::ToString(m.type)));
    EXPECT_EQ(m.type, static_cast<Core::GrowItemType>(t));
    ASSERT_TRUE(m.model && m.colorRenderer);
    // The slot indexes the material list here and the sub-meshes further down, so slot 1 would
    // colour the triangles of sub-mesh 1. It is checked first because the next line uses it as an
    // index.
    ASSERT_LT(m.colorSlot, m.colorRenderer->MaterialCount());
    EXPECT_EQ(m.colorRenderer->SharedMaterials()[static_cast<std::size_t>(m.colorSlot)],
              meshes.neutralMaterial);
    const Engine::Mesh& mesh = *m.colorRenderer->GetMesh();
    EXPECT_EQ(mesh.Validate(), "");
    EXPECT_EQ(static_cast<int>(mesh.SubMeshes().size()), m.colorRenderer->MaterialCount())
        << "one material per part";
    // An empty sub-mesh in this slot would pass the count check above, yet recolouring the item
    // would change nothing that can be seen.
    EXPECT_GT(mesh.SubMeshIndices(static_cast<std::size_t>(m.colorSlot)).size(), 0u);
    EXPECT_EQ(again[t].colorRenderer->GetMesh(), m.colorRenderer->GetMesh()) << "items share their meshes";
    distinct.insert(&mesh);
  }
  // Every type must bring a mesh of its own; two types with one mesh would look alike apart from
  // colour.
  EXPECT_EQ(distinct.size(), models.size());
  // The builders return references, whose addresses are gathered here so that one loop can check
  // all three pickups.
  for (Engine::SceneObject* pickup : {&BuildNeutralItemModel(first, meshes), &BuildCoinModel(first, meshes),
                                      &BuildKeyModel(first, meshes)}) {
    const auto* renderer = pickup->GetComponent<Engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr) << pickup->Name();
    EXPECT_EQ(renderer->GetMesh()->Validate(), "");
  }
}

TEST(ItemVisuals, EveryItemMeshKeepsToItsTriangleBudget) {
  const ItemMeshes meshes = MakeItemMeshes();
  const auto triangles = [](const Engine::Mesh& mesh) { return static_cast<int>(mesh.Indices().size() / 3); };
  for (std::size_t t = 0; t < meshes.growItems.size(); ++t) {
    EXPECT_LE(triangles(*meshes.growItems[t]), ItemTriangleBudgets::GrowItem)
        << Core::ToString(static_cast<Core::GrowItemType>(t));
  }
  EXPECT_LE(triangles(*meshes.neutral), ItemTriangleBudgets::Neutral);
  EXPECT_LE(triangles(*meshes.coin), ItemTriangleBudgets::Coin);
  EXPECT_LE(triangles(*meshes.key), ItemTriangleBudgets::Key);
  // Far meshes are coarser and take the same materials, slot for slot.
  std::vector<std::pair<const Engine::Mesh*, const Engine::Mesh*>> nearAndFar{{meshes.coin.get(), meshes.farCoin.get()},
                                                                             {meshes.key.get(), meshes.farKey.get()}};
  // The near and far lists run parallel, so index t is the same item type in both. The neutral
  // item has no pair here and is held to its near budget alone.
  for (std::size_t t = 0; t < meshes.growItems.size(); ++t)
    nearAndFar.emplace_back(meshes.growItems[t].get(), meshes.farGrowItems[t].get());
  for (const auto& [near, far] : nearAndFar) {
    SCOPED_TRACE(near->Name());
    ASSERT_NE(far, nullptr);
    EXPECT_EQ(far->Validate(), "");
    EXPECT_LE(triangles(*far), ItemTriangleBudgets::Far);
    EXPECT_LT(triangles(*far), triangles(*near));
    EXPECT_EQ(far->SubMeshes().size(), near->SubMeshes().size());
  }
}

}  // namespace
}  // namespace Tolvane::Content
