#include "content/visuals/runner_visuals.h"

#include <cmath>
#include <string>
#include <vector>

#include "content/visuals/model_parts.h"
#include "content/visuals/part_meshes.h"
#include "engine/animation/animator.h"
#include "engine/render/primitive_mesh.h"
#include "game/core/runner_palette.h"

namespace Tolvane::Content {
namespace {

using Core::SkinType;
using Core::UnitColor;
using Engine::Color;
using Engine::PrimitiveMesh;
using Engine::Vector2;
using Engine::Vector3;
using MaterialPtr = std::shared_ptr<Engine::Material>;
using MeshPtr = PartMeshes::MeshPtr;

// One row of the skeleton table. The rows of BONES must list a parent before its children, because
// the objects are created in a single pass. Positions add up along the chain: hips 0.95, upper leg
// -0.06, lower leg -0.42 and foot -0.4 put the ankle at 0.07 above the model's origin.
struct BoneLayout {
  RunnerBone bone;
  RunnerBone parent;  // Count for the model root
  const char* name;
  Vector3 position;  // local, in metres of the thin body
};

// A cartoon athlete about 2 m tall: a big head, broad shoulders, a narrow waist and long legs.
// Limbs hang straight down from their joints in the rest pose; the motions bend them from there.
constexpr BoneLayout BONES[] = {
    {RunnerBone::Hips, RunnerBone::Count, "Hips", {0.0f, 0.95f, 0.0f}},
    {RunnerBone::Spine, RunnerBone::Hips, "Spine", {0.0f, 0.13f, 0.0f}},
    {RunnerBone::Chest, RunnerBone::Spine, "Chest", {0.0f, 0.2f, 0.0f}},
    {RunnerBone::Neck, RunnerBone::Chest, "Neck", {0.0f, 0.27f, 0.0f}},
    {RunnerBone::Head, RunnerBone::Neck, "Head", {0.0f, 0.09f, 0.0f}},
    {RunnerBone::UpperArmL, RunnerBone::Chest, "UpperArmL", {-0.27f, 0.2f, 0.0f}},
    {RunnerBone::LowerArmL, RunnerBone::UpperArmL, "LowerArmL", {0.0f, -0.27f, 0.0f}},
    {RunnerBone::HandL, RunnerBone::LowerArmL, "HandL", {0.0f, -0.25f, 0.0f}},
    {RunnerBone::UpperArmR, RunnerBone::Chest, "UpperArmR", {0.27f, 0.2f, 0.0f}},
    {RunnerBone::LowerArmR, RunnerBone::UpperArmR, "LowerArmR", {0.0f, -0.27f, 0.0f}},
    {RunnerBone::HandR, RunnerBone::LowerArmR, "HandR", {0.0f, -0.25f, 0.0f}},
    {RunnerBone::UpperLegL, RunnerBone::Hips, "UpperLegL", {-0.11f, -0.06f, 0.0f}},
    {RunnerBone::LowerLegL, RunnerBone::UpperLegL, "LowerLegL", {0.0f, -0.42f, 0.0f}},
    {RunnerBone::FootL, RunnerBone::LowerLegL, "FootL", {0.0f, -0.4f, 0.0f}},
    {RunnerBone::UpperLegR, RunnerBone::Hips, "UpperLegR", {0.11f, -0.06f, 0.0f}},
    {RunnerBone::LowerLegR, RunnerBone::UpperLegR, "LowerLegR", {0.0f, -0.42f, 0.0f}},
    {RunnerBone::FootR, RunnerBone::LowerLegR, "FootR", {0.0f, -0.4f, 0.0f}},
};

// The standard paint; a level repaints it when the player picked the colour-blind palette.
Color ColorOf(UnitColor color) { return Core::RunnerPalette::ColorOf(Core::ColourPalette::Standard, color); }

// The materials a runner's kit shares whatever the skin: the team colour comes from the caller.
struct Kit {
  // The one field without an initializer, so it must be filled before any part is built from the
  // kit.
  MaterialPtr team;
  MaterialPtr tights = PlainMaterial("RunnerTights", {0.17f, 0.18f, 0.24f, 1.0f}, 0.2f);
  MaterialPtr glove = PlainMaterial("RunnerGlove", {0.96f, 0.95f, 0.92f, 1.0f}, 0.3f);
  MaterialPtr sole = PlainMaterial("RunnerSole", {0.97f, 0.97f, 0.97f, 1.0f}, 0.2f);
  MaterialPtr white = PlainMaterial("White", {0.98f, 0.98f, 0.96f, 1.0f}, 0.4f);
  MaterialPtr ink = PlainMaterial("Ink", {0.06f, 0.06f, 0.08f, 1.0f}, 0.7f);
  MaterialPtr skin = PlainMaterial("SkinTone", {0.96f, 0.76f, 0.6f, 1.0f}, 0.25f);
};

// Lets the builders write an outline as a braced list of (radius, height) points, which is copied
// into the vector handed to the mesh store. The name does not identify a shape by itself: the
// limbs all use "Limb" with different points.
MeshPtr Lathe(PartMeshes& meshes, std::initializer_list<Vector2> outline, int segments,
              const std::string& name) {
  const std::vector<Vector2> points(outline);
  return meshes.Lathe(points, segments, name);
}

// The torso swells most at the chest and shoulders and a little at the belly; the waist stays
// trim, so a full runner reads as muscled rather than round.
void AddTorsoMuscles(Engine::Mesh& mesh, float bulge) {
  const auto& positions = mesh.Positions();
  const Engine::Bounds bounds = mesh.GetBounds();
  // The lower limit on the span keeps the division below finite for a mesh with no height.
  const float bottom = bounds.Min().y, span = std::max(bounds.Size().y, 1e-6f);
  Engine::BlendShape shape{PrimitiveMesh::MuscleShapeName, {}, {}};
  for (const Vector3& p : positions) {
    // Height as a fraction, 0 at the bottom and 1 at the top. Each bump is a bell curve around its
    // own fraction. On a torso from -0.34 to 0.3 the chest peak at 0.72 lies at y = 0.12 and the
    // belly peak at 0.3 lies at y = -0.15.
    const float t = (p.y - bottom) / span;
    const float chest = std::exp(-std::pow((t - 0.72f) / 0.2f, 2.0f));
    const float belly = 0.35f * std::exp(-std::pow((t - 0.3f) / 0.2f, 2.0f));
    // With a bulge of 0.4, a point at the chest peak gets k of about 0.4, so at z = 0.1 it moves
    // forward by about 0.054, and at z = -0.1 it moves back by about 0.036.
    const float k = bulge * (chest + belly);
    // Pecs push forward more than the back does.
    const float forward = p.z > 0.0f ? 1.35f : 0.9f;
    // One delta is pushed for each vertex, in the order of Positions, so the two lists line up.
    // The push grows with the distance from the axis: points on the axis stay put, which keeps the
    // end caps closed, and the zero y keeps the torso's height unchanged.
    shape.positionDeltas.push_back({p.x * k, 0.0f, p.z * k * forward});
  }
  mesh.AddBlendShape(std::move(shape));
}

// The torso, in the chest bone's frame: from the top of the hips to the shoulders.
std::shared_ptr<Engine::Mesh> MakeTorso(float shoulders, float waist, int segments, float bulge) {
  // Points run from top to bottom as radius and height, and the zero radius at both ends closes
  // the shape. The chest bone sits 0.33 above the hips, so the lower end at -0.34 just reaches
  // past the hip joint, and the upper end at 0.3 covers the neck joint at 0.27.
  const std::vector<Vector2> outline{{0.0f, 0.3f},
                                     {0.1f, 0.295f},
                                     {shoulders * 0.82f, 0.26f},
                                     {shoulders, 0.17f},
                                     {shoulders * 0.96f, 0.06f},
                                     {(shoulders + waist) * 0.5f, -0.07f},
                                     {waist, -0.19f},
                                     {waist * 1.06f, -0.27f},
                                     {waist * 0.9f, -0.32f},
                                     {0.0f, -0.34f}};
  // Made directly rather than through the PartMeshes lathe, because the next step changes the mesh
  // by adding a blend shape to it.
  auto mesh = PrimitiveMesh::Lathe(outline, segments, "Torso");
  AddTorsoMuscles(*mesh, bulge);
  return mesh;
}

// The number list repeats everything the lambda uses, so name and numbers together describe the
// mesh completely. A new parameter that alters the shape belongs in both places. The lambda
// captures by reference and is therefore valid only during this call.
MeshPtr Torso(PartMeshes& meshes, float shoulders, float waist, int segments = 24, float bulge = 0.4f) {
  return meshes.Shape("Torso", {shoulders, waist, static_cast<float>(segments), bulge},
                      [&] { return MakeTorso(shoulders, waist, segments, bulge); });
}

// Working state for building one skin. It holds references to the caller's objects, kit and mesh
// store, so it must not outlive them. Both renderer pointers stay null until Head and Body run;
// each skin builder calls both once, and BuildRunnerVisuals reads the pointers afterwards.
struct SkinBuild {
  Engine::SceneObject& head;  // under the head bone
  Engine::SceneObject& body;  // under the chest bone
  const Kit& kit;
  PartMeshes& meshes;
  Engine::MeshRenderer* headRenderer = nullptr;
  Engine::SkinnedMeshRenderer* bodyRenderer = nullptr;

  // The scale goes on a "Torso" child and not on the body object, so badges, plates and belts
  // added next to it are not flattened along. The default flattens the round lathe to 0.7 of its
  // depth. A skinned renderer is used here, unlike for the other parts, and is returned so that a
  // builder can adjust its transform.
  Engine::SkinnedMeshRenderer& Body(MeshPtr torso, MaterialPtr material, Vector3 scale = {1.0f, 1.0f, 0.7f}) {
    Engine::SceneObject& part = ChildObject(body, "Torso", {.scale = scale});
    bodyRenderer = &part.AddComponent<Engine::SkinnedMeshRenderer>(std::move(torso), std::move(material));
    return *bodyRenderer;
  }
  Engine::MeshRenderer& Head(MeshPtr mesh, MaterialPtr material, const PartPlacement& at) {
    headRenderer = &AddPart(head, "Face", std::move(mesh), std::move(material), at);
    return *headRenderer;
  }
  // Places a mirrored pair, with side -1 for the left as in the bone table. A null white leaves
  // out the eyeballs and draws pupils alone, for faces that already have a pale background.
  void Eyes(MaterialPtr white, float spread, float y, float z, float size, float pupil) const {
    for (const float side : {-1.0f, 1.0f}) {
      const std::string n = side < 0 ? "L" : "R";
      if (white)
        AddPart(head, "Eye" + n, meshes.Sphere(size, 12, 8), white,
                {.position = {side * spread, y, z}, .scale = {1, 1.15f, 0.6f}});
      // The pupil's centre is moved forward by half the eye size so that it is not buried in the
      // white: with z = 0.175 and size 0.042 it sits at 0.196. Without whites, size has no other
      // effect than this shift.
      AddPart(head, "Pupil" + n, meshes.Sphere(pupil, 10, 6), kit.ink,
              {.position = {side * spread, y, z + size * 0.5f}, .scale = {1, 1.2f, 0.6f}});
    }
  }
};

// Normal: a plain athlete. Short dark hair, a white sweatband round the forehead, a tank top in
// the team colour with a white racing number disc on the chest.
void BuildNormal(SkinBuild& s, const MaterialPtr& team) {
  PartMeshes& m = s.meshes;
  const Kit& k = s.kit;
  s.Head(m.Sphere(0.2f), k.skin, {.position = {0, 0.17f, 0}, .scale = {0.95f, 1.05f, 1.0f}});
  auto hair = PlainMaterial("Hair", {0.24f, 0.15f, 0.1f, 1.0f}, 0.35f);
  AddPart(s.head, "Hair", m.Sphere(0.205f), hair,
          {.position = {0, 0.23f, -0.025f}, .scale = {0.98f, 0.75f, 1.0f}});
  AddPart(s.head, "Headband", m.Torus(0.195f, 0.032f, 24, 8), k.white,
          {.position = {0, 0.24f, 0.005f}, .rotation = {-8, 0, 0}});
  s.Eyes(k.white, 0.075f, 0.17f, 0.175f, 0.042f, 0.024f);
  AddPart(s.head, "Nose", m.Sphere(0.03f, 10, 6), k.skin, {.position = {0, 0.12f, 0.2f}});
  AddPart(s.head, "Smile", m.Torus(0.05f, 0.011f, 16, 6), k.ink,
          {.position = {0, 0.06f, 0.17f}, .rotation = {80, 0, 0}, .scale = {1, 1, 0.5f}});
  for (const float side : {-1.0f, 1.0f}) {
    AddPart(s.head, side < 0 ? "EarL" : "EarR", m.Sphere(0.045f, 10, 6), k.skin,
            {.position = {side * 0.19f, 0.15f, 0}, .scale = {0.5f, 1, 0.8f}});
  }
  s.Body(Torso(m, 0.25f, 0.17f), team);
  AddPart(s.body, "Number", m.Cylinder(0.09f, 0.02f, 20), k.white,
          {.position = {0, 0.1f, 0.165f}, .rotation = {90, 0, 0}});
  AddPart(s.body, "NumberMark", m.Box({0.025f, 0.1f, 0.02f}), k.ink, {.position = {0, 0.1f, 0.178f}});
}

// Minion: a little round sprout. A wide pear-shaped pale-lime head with two big dot eyes and pink
// cheeks, a two-leaf sprout on top, and a round belly in the team colour with a white pocket.
void BuildMinion(SkinBuild& s, const MaterialPtr& team) {
  PartMeshes& m = s.meshes;
  const Kit& k = s.kit;
  auto lime = PlainMaterial("SproutSkin", {0.84f, 0.93f, 0.52f, 1.0f}, 0.35f);
  auto leaf = PlainMaterial("Leaf", {0.2f, 0.62f, 0.22f, 1.0f}, 0.4f);
  auto blush = PlainMaterial("Blush", {0.98f, 0.55f, 0.6f, 1.0f}, 0.2f);
  // The outline is closed at both ends and widest at 0.25 around eye height, narrowing below to
  // the neck.
  s.Head(Lathe(m,
               {{0, 0.42f},
                {0.14f, 0.39f},
                {0.22f, 0.3f},
                {0.25f, 0.18f},
                {0.24f, 0.06f},
                {0.17f, -0.01f},
                {0, -0.03f}},
               24, "SproutHead"),
         lime, {.position = {0, 0.02f, 0}});
  s.Eyes(k.white, 0.09f, 0.2f, 0.205f, 0.06f, 0.036f);
  for (const float side : {-1.0f, 1.0f}) {
    AddPart(s.head, side < 0 ? "CheekL" : "CheekR", m.Sphere(0.035f, 10, 6), blush,
            {.position = {side * 0.16f, 0.12f, 0.19f}, .scale = {1, 0.6f, 0.4f}});
    // The roll is multiplied by side, so the two leaves mirror each other about the stalk.
    AddPart(
        s.head, side < 0 ? "LeafL" : "LeafR", m.Sphere(0.08f, 14, 8), leaf,
        {.position = {side * 0.07f, 0.5f, 0}, .rotation = {0, 0, side * -35.0f}, .scale = {1, 0.3f, 0.55f}});
  }
  AddPart(s.head, "Stalk", m.Cylinder(0.015f, 0.1f, 8), leaf, {.position = {0, 0.45f, 0}});
  AddPart(s.head, "Mouth", m.Sphere(0.03f, 10, 6), k.ink,
          {.position = {0, 0.1f, 0.225f}, .scale = {1.3f, 0.6f, 0.4f}});
  // The round belly comes from a waist of 0.23, almost as wide as the shoulders at 0.24, together
  // with a deeper scale than the default.
  s.Body(Torso(m, 0.24f, 0.23f, 24, 0.35f), team, {1.05f, 1.0f, 0.85f});
  AddPart(s.body, "Pocket", m.Box({0.16f, 0.11f, 0.03f}), k.white, {.position = {0, -0.08f, 0.2f}});
  // Sized to clear the torso: the ring reaches (0.2 + 0.03) * 1.14 = 0.262 to the side, where the
  // body is about 0.251 wide at this height.
  AddPart(s.body, "Belt", m.Torus(0.2f, 0.03f, 24, 8), leaf,
          {.position = {0, -0.24f, 0}, .scale = {1.14f, 1, 0.92f}});
}

// Lego: a block robot. A cube head with a glowing slit visor and a short antenna with a ball, a
// square-cut chest (the torso turned with four sides) in the team colour with a control panel.
void BuildLego(SkinBuild& s, const MaterialPtr& team) {
  PartMeshes& m = s.meshes;
  const Kit& k = s.kit;
  auto metal = PlainMaterial("BlockMetal", {0.78f, 0.8f, 0.84f, 1.0f}, 0.6f);
  auto visor = PlainMaterial("Visor", {0.1f, 0.85f, 0.95f, 1.0f}, 0.8f);
  // The panel light on the chest shares this material, so it glows in the same colour as the
  // visor.
  visor->SetEmission({0.05f, 0.45f, 0.5f, 1.0f});
  s.Head(m.Box({0.36f, 0.33f, 0.34f}), metal, {.position = {0, 0.18f, 0}});
  AddPart(s.head, "Visor", m.Box({0.28f, 0.08f, 0.03f}), visor, {.position = {0, 0.2f, 0.17f}});
  AddPart(s.head, "Grille", m.Box({0.14f, 0.04f, 0.02f}), k.ink, {.position = {0, 0.08f, 0.172f}});
  AddPart(s.head, "Antenna", m.Cylinder(0.015f, 0.14f, 8), k.ink, {.position = {0.08f, 0.41f, 0}});
  AddPart(s.head, "AntennaTip", m.Sphere(0.04f, 12, 8), team, {.position = {0.08f, 0.49f, 0}});
  for (const float side : {-1.0f, 1.0f}) {
    // Turned to lie along x. Centred at 0.19 and 0.04 long, each bolt reaches 0.21, beyond the
    // side of the head at 0.18.
    AddPart(s.head, side < 0 ? "BoltL" : "BoltR", m.Cylinder(0.045f, 0.04f, 12), k.ink,
            {.position = {side * 0.19f, 0.18f, 0}, .rotation = {0, 0, 90}});
  }
  // Four sides, turned so that a flat face looks forward.
  Engine::SkinnedMeshRenderer& body = s.Body(Torso(m, 0.3f, 0.22f, 4, 0.35f), team, {1.0f, 1.0f, 0.62f});
  body.GetTransform().SetLocalEulerAngles({0, 45, 0});
  // Replaces the scale passed to Body. Scale acts before the turn, along the corners of the
  // four-sided shape, so x and z must be equal here: uneven values would skew the square
  // cross-section into a diamond.
  body.GetTransform().SetLocalScale({0.85f, 1.0f, 0.85f});
  AddPart(s.body, "Panel", m.Box({0.18f, 0.12f, 0.03f}), metal, {.position = {0, 0.06f, 0.14f}});
  AddPart(s.body, "PanelLight", m.Box({0.05f, 0.04f, 0.02f}), visor, {.position = {-0.04f, 0.07f, 0.16f}});
  AddPart(s.body, "PanelButton", m.Cylinder(0.022f, 0.02f, 10), k.ink,
          {.position = {0.05f, 0.07f, 0.16f}, .rotation = {90, 0, 0}});
}

// Monkey: a brown monkey face with a pale muzzle and eye patch, round ears with pale insides and a
// curled tail; a sleeveless vest in the team colour over a brown belly.
void BuildMonkey(SkinBuild& s, const MaterialPtr& team) {
  PartMeshes& m = s.meshes;
  const Kit& k = s.kit;
  auto fur = PlainMaterial("Fur", {0.45f, 0.28f, 0.16f, 1.0f}, 0.15f);
  auto face = PlainMaterial("MonkeyFace", {0.93f, 0.77f, 0.6f, 1.0f}, 0.25f);
  s.Head(m.Sphere(0.2f), fur, {.position = {0, 0.18f, 0}});
  AddPart(s.head, "EyePatch", m.Sphere(0.15f, 16, 9), face,
          {.position = {0, 0.21f, 0.1f}, .scale = {1.2f, 0.7f, 0.7f}});
  AddPart(s.head, "Muzzle", m.Sphere(0.12f, 16, 9), face,
          {.position = {0, 0.1f, 0.14f}, .scale = {1.1f, 0.75f, 0.75f}});
  s.Eyes(nullptr, 0.065f, 0.22f, 0.2f, 0.03f, 0.028f);
  for (const float side : {-1.0f, 1.0f}) {
    AddPart(s.head, side < 0 ? "NostrilL" : "NostrilR", m.Sphere(0.012f, 8, 4), k.ink,
            {.position = {side * 0.025f, 0.13f, 0.23f}});
    AddPart(s.head, side < 0 ? "EarL" : "EarR", m.Cylinder(0.085f, 0.03f, 18), fur,
            {.position = {side * 0.22f, 0.2f, -0.01f}, .rotation = {0, 0, 90}});
    AddPart(s.head, side < 0 ? "EarInL" : "EarInR", m.Cylinder(0.055f, 0.032f, 16), face,
            {.position = {side * 0.225f, 0.2f, 0.0f}, .rotation = {0, 0, 90}});
  }
  AddPart(s.head, "Grin", m.Torus(0.045f, 0.01f, 14, 5), k.ink,
          {.position = {0, 0.07f, 0.22f}, .rotation = {70, 0, 0}, .scale = {1, 1, 0.4f}});
  s.Body(Torso(m, 0.24f, 0.18f), team);
  AddPart(s.body, "Belly", m.Sphere(0.13f, 16, 9), face,
          {.position = {0, -0.1f, 0.085f}, .scale = {0.9f, 1.2f, 0.5f}});
  // The tail: overlapping beads in an arc from the lower back, up and over at the tip.
  for (int i = 0; i < 12; ++i) {
    const float a = static_cast<float>(i) / 11.0f;
    AddPart(s.body, "Tail" + std::to_string(i), m.Sphere(0.036f - 0.012f * a, 8, 5), fur,
            {.position = {0, -0.27f + 0.36f * a, -0.17f - 0.2f * std::sin(3.14159265f * a * 0.85f)}});
  }
}

// Halk: a hulking stone golem. A craggy rock head with a heavy brow and glowing amber eyes, rock
// boulders on the shoulders, and a wide torso in the team colour with cracked stone plates.
void BuildHalk(SkinBuild& s, const MaterialPtr& team) {
  PartMeshes& m = s.meshes;
  auto rock = PlainMaterial("Rock", {0.5f, 0.52f, 0.5f, 1.0f}, 0.05f);
  auto darkRock = PlainMaterial("DarkRock", {0.34f, 0.35f, 0.34f, 1.0f}, 0.05f);
  auto glow = PlainMaterial("GolemEyes", {1.0f, 0.7f, 0.2f, 1.0f}, 0.5f);
  glow->SetEmission({0.9f, 0.5f, 0.05f, 1.0f});
  // The very low segment counts are deliberate: they leave large flat facets that read as hewn
  // stone. The crag and the boulders use the same trick.
  s.Head(m.Sphere(0.21f, 7, 5), rock,
         {.position = {0, 0.16f, 0.01f}, .rotation = {0, 20, 0}, .scale = {1.05f, 0.95f, 1.0f}});
  AddPart(s.head, "Brow", m.Box({0.34f, 0.07f, 0.1f}), darkRock,
          {.position = {0, 0.23f, 0.15f}, .rotation = {-12, 0, 0}});
  AddPart(s.head, "Jaw", m.Box({0.28f, 0.1f, 0.16f}), darkRock,
          {.position = {0, 0.03f, 0.09f}, .rotation = {8, 0, 0}});
  // These are glowing boxes instead of a call to Eyes, which draws its pupils in the kit's ink.
  for (const float side : {-1.0f, 1.0f}) {
    AddPart(s.head, side < 0 ? "EyeL" : "EyeR", m.Box({0.06f, 0.035f, 0.03f}), glow,
            {.position = {side * 0.075f, 0.17f, 0.19f}});
  }
  AddPart(s.head, "Crag", m.Sphere(0.08f, 6, 4), darkRock,
          {.position = {0.1f, 0.33f, -0.05f}, .rotation = {20, 30, 0}});
  // The bulge of 0.45 is the strongest among the skins, so this torso swells the most for the same
  // muscle weight.
  s.Body(Torso(m, 0.29f, 0.19f, 24, 0.45f), team, {1.0f, 1.0f, 0.75f});
  for (const float side : {-1.0f, 1.0f}) {
    AddPart(s.body, side < 0 ? "BoulderL" : "BoulderR", m.Sphere(0.12f, 7, 5), rock,
            {.position = {side * 0.25f, 0.23f, 0},
             .rotation = {10, side * 25.0f, 15},
             .scale = {1.1f, 0.8f, 1.0f}});
    // Yaw and roll change sign with side while the pitch is shared, which makes the plates mirror
    // images.
    AddPart(s.body, side < 0 ? "PlateL" : "PlateR", m.Box({0.13f, 0.1f, 0.04f}), darkRock,
            {.position = {side * 0.09f, 0.1f, 0.19f}, .rotation = {-10, side * 12.0f, side * 8.0f}});
  }
}

// Gachy: a capsule toy come to life. The head is a two-tone ball, a pastel lid over a white base
// with a seam ring, the face painted on the white half; a wind-up key turns on the back of a
// team-colour body with a big round badge.
void BuildGachy(SkinBuild& s, const MaterialPtr& team) {
  PartMeshes& m = s.meshes;
  const Kit& k = s.kit;
  auto lid = PlainMaterial("CapsuleLid", {1.0f, 0.5f, 0.75f, 1.0f}, 0.85f);
  auto shell = PlainMaterial("CapsuleBase", {0.98f, 0.97f, 0.95f, 1.0f}, 0.8f);
  shell->SetEmission({0.18f, 0.18f, 0.18f, 1.0f});  // stays white in the shade too
  auto brass = PlainMaterial("Brass", {0.92f, 0.74f, 0.3f, 1.0f}, 0.8f);
  // Radius and centre height of the ball. Both halves end in an open rim of radius r at height 0
  // and are placed at the same y, so the rims meet exactly and the seam ring covers the joint.
  // Change these values here rather than in one half.
  const float r = 0.21f, y = 0.18f;
  s.Head(Lathe(m, {{r, 0.0f}, {r * 0.95f, -0.07f}, {r * 0.77f, -0.14f}, {r * 0.48f, -0.185f}, {0, -r}}, 28,
               "CapsuleBase"),
         shell, {.position = {0, y, 0}});
  AddPart(s.head, "Lid",
          Lathe(m, {{0, r}, {r * 0.48f, 0.185f}, {r * 0.77f, 0.14f}, {r * 0.95f, 0.07f}, {r, 0.0f}}, 28,
                "CapsuleLid"),
          lid, {.position = {0, y, 0}});
  AddPart(s.head, "Seam", m.Torus(r + 0.004f, 0.014f, 32, 8), k.ink, {.position = {0, y, 0}});
  // Lowered by 0.055 from the seam, so the eyes fall on the white half.
  s.Eyes(nullptr, 0.07f, y - 0.055f, 0.185f, 0.035f, 0.03f);
  AddPart(s.head, "Smile", m.Torus(0.04f, 0.01f, 16, 6), k.ink,
          {.position = {0, y - 0.12f, 0.165f}, .rotation = {60, 0, 0}, .scale = {1, 1, 0.5f}});
  AddPart(s.head, "Shine", m.Sphere(0.04f, 10, 6), k.white,
          {.position = {-0.08f, y + 0.15f, 0.11f}, .scale = {1, 0.5f, 0.4f}});
  s.Body(Torso(m, 0.24f, 0.18f), team);
  AddPart(s.body, "Badge", m.Cylinder(0.1f, 0.02f, 24), k.white,
          {.position = {0, 0.08f, 0.165f}, .rotation = {80, 0, 0}});
  AddPart(s.body, "BadgeDot", m.Cylinder(0.055f, 0.02f, 20), lid,
          {.position = {0, 0.08f, 0.175f}, .rotation = {80, 0, 0}});
  AddPart(s.body, "KeyShaft", m.Cylinder(0.025f, 0.14f, 10), brass,
          {.position = {0, 0.05f, -0.19f}, .rotation = {90, 0, 0}});
  for (const float side : {-1.0f, 1.0f}) {
    // The wings sit at z = -0.26, which is where the shaft ends: centre -0.19 less half of its
    // 0.14 length.
    AddPart(s.body, side < 0 ? "KeyWingL" : "KeyWingR", m.Sphere(0.07f, 14, 8), brass,
            {.position = {side * 0.07f, 0.05f, -0.26f}, .scale = {1.0f, 0.7f, 0.25f}});
  }
}

// Every skin type needs a case here. A value without one adds no parts and leaves both renderer
// pointers of the build null.
void BuildSkin(SkinType type, SkinBuild& s, const MaterialPtr& team) {
  switch (type) {
    case SkinType::Normal:
      return BuildNormal(s, team);
    case SkinType::Minion:
      return BuildMinion(s, team);
    case SkinType::Lego:
      return BuildLego(s, team);
    case SkinType::Monkey:
      return BuildMonkey(s, team);
    case SkinType::Halk:
      return BuildHalk(s, team);
    case SkinType::Gachy:
      return BuildGachy(s, team);
  }
}

// A limb segment hanging down from its bone, in a holder object the muscles scale (scaling the
// bone itself would shear the bones below it whenever they turn).
Engine::Transform& AddLimb(PartMeshes& meshes, Engine::SceneObject& bone, float length, float radius,
                           float endRadius, const MaterialPtr& material) {
  // The caller scales the returned holder in x and z only, so a limb thickens without changing its
  // length.
  Engine::SceneObject& holder = ChildObject(bone, bone.Name() + "Mesh");
  const float r0 = radius, r1 = endRadius;
  // Both ends run past the joints so that no gap opens when the limb bends. An upper arm of length
  // 0.25 with radii 0.07 and 0.058 spans from 0.042 above the shoulder joint to 0.296 below it,
  // past the elbow at 0.27.
  AddPart(holder, bone.Name() + "Shape",
          Lathe(meshes,
                {{0, r0 * 0.6f},
                 {r0 * 0.8f, r0 * 0.3f},
                 {r0, 0.0f},
                 {r0 * 1.04f, -length * 0.3f},
                 {r1, -length},
                 {r1 * 0.7f, -length - r1 * 0.6f},
                 {0, -length - r1 * 0.8f}},
                16, "Limb"),
          material);
  return holder.GetTransform();
}

}  // namespace

// The names are string literals, so the view stays valid for the whole run. Count, or a bone
// missing from the table, gives an empty view.
std::string_view RunnerBoneName(RunnerBone bone) {
  for (const BoneLayout& entry : BONES) {
    if (entry.bone == bone) return entry.name;
  }
  return {};
}

// The offset is relative to the parent bone and leaves out any scale on the model. It comes from
// the same table the bones are built from, so it matches their starting pose.
Vector3 RunnerBoneRestPosition(RunnerBone bone) {
  for (const BoneLayout& entry : BONES) {
    if (entry.bone == bone) return entry.position;
  }
  return {};
}

UnitColorMaterials MakeUnitColorMaterials() {
  UnitColorMaterials out;
  for (std::size_t c = 0; c < out.size(); ++c) {
    const auto color = static_cast<UnitColor>(c);
    out[c] = PlainMaterial("Unit" + std::string(Core::ToString(color)), ColorOf(color), 0.45f);
  }
  return out;
}

// Expects the full material name, with the "Unit" prefix that MakeUnitColorMaterials puts in
// front. Empty slots are skipped, and the result is null when nothing matches.
std::shared_ptr<Engine::Material> FindUnitColorMaterial(const UnitColorMaterials& materials,
                                                        std::string_view name) {
  for (const auto& m : materials) {
    if (m && m->Name() == name) return m;
  }
  return nullptr;
}

// Empty options mean that every skin is built, with a mesh store used for this one call.
RunnerVisuals BuildRunnerVisuals(Engine::SceneObject& unit, const std::shared_ptr<Engine::Material>& color) {
  return BuildRunnerVisuals(unit, color, {});
}

RunnerVisuals BuildRunnerVisuals(Engine::SceneObject& unit, const std::shared_ptr<Engine::Material>& color,
                                 const RunnerLookOptions& options) {
  PartMeshes ownMeshes;
  PartMeshes& m = options.meshes ? *options.meshes : ownMeshes;
  Kit kit;
  kit.team = color ? color : PlainMaterial("UnitCommon", ColorOf(UnitColor::Common));
  RunnerVisuals out;
  out.model = &ChildObject(unit, "Model");
  out.modelFrom = {0.92f, 0.92f, 0.92f};
  out.modelTo = {1.08f, 1.08f, 1.08f};
  for (const BoneLayout& entry : BONES) {
    Engine::SceneObject& parent =
        entry.parent == RunnerBone::Count ? *out.model : out.Bone(entry.parent).GetSceneObject();
    out.bones[static_cast<std::size_t>(entry.bone)] =
        &ChildObject(parent, entry.name, {.position = entry.position}).GetTransform();
  }
  const auto bone = [&](RunnerBone b) -> Engine::SceneObject& { return out.Bone(b).GetSceneObject(); };
  const auto grow = [&](Engine::Transform& t, Vector3 from, Vector3 to) {
    t.SetLocalScale(from);
    out.boneScales.push_back({&t, from, to});
  };

  // Long sleeves in the team colour, white mitts, a dark collar and tights, team-colour running
  // shoes: the kit every skin wears, so the colour reads whatever the head.
  for (const auto& [upper, lower, hand] :
       {std::tuple{RunnerBone::UpperArmL, RunnerBone::LowerArmL, RunnerBone::HandL},
        std::tuple{RunnerBone::UpperArmR, RunnerBone::LowerArmR, RunnerBone::HandR}}) {
    AddPart(bone(upper), "Shoulder", m.Sphere(0.085f, 12, 6), kit.team);
    grow(AddLimb(m, bone(upper), 0.25f, 0.07f, 0.058f, kit.team), {0.85f, 1.0f, 0.85f}, {1.6f, 1.0f, 1.55f});
    grow(AddLimb(m, bone(lower), 0.23f, 0.058f, 0.05f, kit.team), {0.85f, 1.0f, 0.85f}, {1.45f, 1.0f, 1.4f});
    AddPart(bone(hand), "Mitt", m.Sphere(0.075f, 12, 7), kit.glove,
            {.position = {0, -0.04f, 0.01f}, .scale = {0.85f, 1.0f, 1.0f}});
  }
  for (const auto& [upper, lower, foot] :
       {std::tuple{RunnerBone::UpperLegL, RunnerBone::LowerLegL, RunnerBone::FootL},
        std::tuple{RunnerBone::UpperLegR, RunnerBone::LowerLegR, RunnerBone::FootR}}) {
    grow(AddLimb(m, bone(upper), 0.38f, 0.095f, 0.075f, kit.tights), {0.85f, 1.0f, 0.85f},
         {1.4f, 1.0f, 1.4f});
    grow(AddLimb(m, bone(lower), 0.36f, 0.075f, 0.055f, kit.tights), {0.9f, 1.0f, 0.9f}, {1.3f, 1.0f, 1.3f});
    AddPart(bone(foot), "Shoe",
            m.Capsule({.radius = 0.07f, .height = 0.26f, .segments = 12, .capRings = 4, .bodyRings = 2}),
            kit.team,
            {.position = {0, -0.015f, 0.05f}, .rotation = {90, 0, 0}, .scale = {0.95f, 1.0f, 0.8f}});
    AddPart(bone(foot), "Sole", m.Box({0.13f, 0.03f, 0.27f}), kit.sole, {.position = {0, -0.06f, 0.05f}});
  }
  AddPart(bone(RunnerBone::Hips), "Shorts", m.Sphere(0.2f, 18, 10), kit.tights,
          {.position = {0, -0.03f, 0}, .scale = {1.0f, 0.62f, 0.72f}});
  Engine::Transform& neck = AddPart(bone(RunnerBone::Neck), "NeckShape", m.Cylinder(0.07f, 0.14f, 14),
                                    kit.tights, {.position = {0, 0.03f, 0}})
                                .GetTransform();
  grow(neck, {0.9f, 1.0f, 0.9f}, {1.55f, 1.0f, 1.45f});

  for (int s = 0; s < static_cast<int>(Core::SKIN_TYPE_NAMES.size()); ++s) {
    const auto type = static_cast<SkinType>(s);
    if (options.onlySkin && *options.onlySkin != type) continue;
    const std::string name(Core::ToString(type));
    Engine::SceneObject& head = ChildObject(bone(RunnerBone::Head), name + "Head");
    Engine::SceneObject& body = ChildObject(bone(RunnerBone::Chest), name + "Body");
    SkinBuild build{head, body, kit, m};
    BuildSkin(type, build, kit.team);
    RunnerSkinParts parts{.type = type,
                          .head = &head,
                          .body = &body,
                          .headRenderer = build.headRenderer,
                          .bodyRenderer = build.bodyRenderer};
    out.muscleMeshes.push_back(parts.bodyRenderer);
    out.skins.push_back(parts);
  }
  out.nameTagAnchor =
      &ChildObject(bone(RunnerBone::Head), "NameTagAnchor", {.position = {0.0f, 0.75f, 0.0f}}).GetTransform();
  // Every part the primitives made gets its coarse cut for afar (the torsos, with their muscles,
  // stay as they are: they are few triangles already).
  for (Engine::MeshRenderer* renderer : out.model->GetComponentsInChildren<Engine::MeshRenderer>(true)) {
    if (auto far = m.Coarser(renderer->GetMesh(), RunnerFarDetail)) renderer->SetFarMesh(far, RunnerFarDistance);
  }
  return out;
}

// Registers each arm and leg as a chain of upper joint, lower joint and end, plus a direction for
// the middle joint to bend towards. Call it only with visuals whose bones have been built. The arm
// directions differ in the sign of x so the elbows mirror each other, while the knees have no
// sideways part and share one direction.
void BindRunnerLimbs(Engine::Animator& animator, const RunnerVisuals& visuals) {
  // Elbows bend back and out, knees forward.
  animator.SetIKLimb(Engine::AvatarIKGoal::LeftHand, visuals.Bone(RunnerBone::UpperArmL),
                     visuals.Bone(RunnerBone::LowerArmL), visuals.Bone(RunnerBone::HandL),
                     {-0.6f, -0.2f, -1.0f});
  animator.SetIKLimb(Engine::AvatarIKGoal::RightHand, visuals.Bone(RunnerBone::UpperArmR),
                     visuals.Bone(RunnerBone::LowerArmR), visuals.Bone(RunnerBone::HandR),
                     {0.6f, -0.2f, -1.0f});
  animator.SetIKLimb(Engine::AvatarIKGoal::LeftFoot, visuals.Bone(RunnerBone::UpperLegL),
                     visuals.Bone(RunnerBone::LowerLegL), visuals.Bone(RunnerBone::FootL),
                     {0.0f, 0.0f, 1.0f});
  animator.SetIKLimb(Engine::AvatarIKGoal::RightFoot, visuals.Bone(RunnerBone::UpperLegR),
                     visuals.Bone(RunnerBone::LowerLegR), visuals.Bone(RunnerBone::FootR),
                     {0.0f, 0.0f, 1.0f});
}

}  // namespace Tolvane::Content
