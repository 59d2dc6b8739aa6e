/*
 * Models the things lying on the track out of primitive shapes and hangs them on item objects as
 * mesh renderers. MakeItemMeshes builds the meshes, near and coarse, and the materials they share;
 * the Build functions that take an ItemMeshes only create child objects pointing at that set.
 * Their short overloads make a whole new set on each call, so a caller with many items does better
 * to make one set and pass it along. A piece's subMesh is an index into the renderer's material
 * list, which ties the slots below to the rows of growItemMaterials.
 */
#include "content/visuals/item_visuals.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/visuals/model_parts.h"
#include "engine/render/primitive_mesh.h"

namespace Tolvane::Content {
namespace {

using Core::GrowItemType;
using Engine::MeshPiece;
using Engine::PrimitiveMesh;
using Engine::Quaternion;
using Engine::Vector2;
using Engine::Vector3;

// Slots of every grow-item model: the colour first, then its fixed parts.
constexpr int ColorSlot = 0;
// A model that uses a slot needs a material at that place in its growItemMaterials row. The pig,
// donut and pizza use all three slots, the other grow items the first two.
constexpr int DetailSlot = 1;
constexpr int AccentSlot = 2;

// `full` sides at detail 1 (the mesh seen close), fewer for a far one, never below `least`.
int Sides(int full, float detail, int least = 3) {
  // Rounds first, then applies the floor: Sides(6, 0.25f) rounds 1.5 to 2 and returns 3, since a
  // ring with fewer sides would enclose nothing.
  return std::max(least, static_cast<int>(std::lround(static_cast<float>(full) * detail)));
}

// Spins an outline of (distance from the axis, height) points about the Y axis. Detail thins only
// the segments round the axis; the points of the outline stay, so a far mesh keeps its profile.
std::shared_ptr<Engine::Mesh> Lathe(std::initializer_list<Vector2> outline, float detail, int segments = 20) {
  const std::vector<Vector2> points(outline);
  return PrimitiveMesh::Lathe(points, Sides(segments, detail));
}

// Angles are in degrees.
Quaternion Turn(float x, float y, float z) { return Quaternion::Euler(x, y, z); }

std::shared_ptr<Engine::Mesh> Drumstick(float detail) {
  // The meat: a teardrop lying along Z, the bone sticking out of its thin end.
  const auto meat = Lathe({{0, 0.2f},
                           {0.12f, 0.17f},
                           {0.17f, 0.08f},
                           {0.16f, -0.04f},
                           {0.1f, -0.15f},
                           {0.05f, -0.22f},
                           {0, -0.24f}},
                          detail);
  // Combine joins the pieces into one mesh, so a whole item needs a single renderer. The two balls
  // at the bone's end have radius 0.05 and centres 0.07 apart, so they merge into a knuckle.
  const MeshPiece pieces[] = {
      {.mesh = meat, .position = {0, 0.19f, 0.06f}, .rotation = Turn(-75, 0, 0), .subMesh = ColorSlot},
      {.mesh = PrimitiveMesh::Cylinder(0.035f, 0.22f, Sides(12, detail)),
       .position = {0, 0.13f, -0.26f},
       .rotation = Turn(-75, 0, 0),
       .subMesh = DetailSlot},
      {.mesh = PrimitiveMesh::Sphere(0.05f, Sides(12, detail), Sides(8, detail, 4)),
       .position = {0.035f, 0.1f, -0.37f},
       .subMesh = DetailSlot},
      {.mesh = PrimitiveMesh::Sphere(0.05f, Sides(12, detail), Sides(8, detail, 4)),
       .position = {-0.035f, 0.1f, -0.37f},
       .subMesh = DetailSlot},
  };
  return PrimitiveMesh::Combine(pieces, "ChikensLeg");
}

std::shared_ptr<Engine::Mesh> Pill(float detail) {
  // Two halves of a capsule lying across the track, tilted so both colours face the camera.
  const float r = 0.14f, half = 0.16f;
  // Half a capsule: the dome is sampled at 0, 30, 60 and 90 degrees, then the side runs straight
  // down to height 0. The outline ends away from the axis, which leaves that end open; the other
  // half closes it.
  const auto cap = [&](float) {
    return Lathe(
        {{0, half + r}, {r * 0.5f, half + r * 0.87f}, {r * 0.87f, half + r * 0.5f}, {r, half}, {r, 0.0f}},
        detail, 18);
  };
  // The right-hand turn acts first: the second half is flipped end over end, then tilted by the
  // same 70 degrees, so both share one axis. Centred at height 0.2, the tilted capsule reaches
  // down to about 0.005 and just clears the ground.
  const MeshPiece pieces[] = {
      {.mesh = cap(1.0f), .position = {0, 0.2f, 0}, .rotation = Turn(0, 0, 70), .subMesh = ColorSlot},
      {.mesh = cap(1.0f),
       .position = {0, 0.2f, 0},
       .rotation = Turn(0, 0, 70) * Turn(180, 0, 0),
       .subMesh = DetailSlot},
  };
  return PrimitiveMesh::Combine(pieces, "Pill");
}

std::shared_ptr<Engine::Mesh> Pig(float detail) {
  // A unit ball, scaled per piece into the body and the head, so both use one mesh.
  const auto ball = PrimitiveMesh::Sphere(1.0f, Sides(16, detail), Sides(10, detail, 4));
  // Eyes and nostrils are a few pixels across: a coarse ball is as round there.
  const auto bead = PrimitiveMesh::Sphere(1.0f, Sides(8, detail), Sides(6, detail, 4));
  std::vector<MeshPiece> pieces = {
      {.mesh = ball, .position = {0, 0.24f, -0.02f}, .scale = {0.21f, 0.19f, 0.25f}, .subMesh = ColorSlot},
      {.mesh = ball, .position = {0, 0.3f, 0.22f}, .scale = {0.15f, 0.14f, 0.14f}, .subMesh = ColorSlot},
      {.mesh = PrimitiveMesh::Cylinder(0.065f, 0.06f, Sides(14, detail)),
       .position = {0, 0.28f, 0.36f},
       .rotation = Turn(90, 0, 0),
       .subMesh = DetailSlot},
      {.mesh = PrimitiveMesh::Torus(0.05f, 0.014f, Sides(12, detail), Sides(6, detail)),
       .position = {0, 0.3f, -0.28f},
       .rotation = Turn(90, 0, 0),
       .subMesh = DetailSlot},
  };
  // Mirrors the ears, eyes and nostrils across the middle; the inner loop adds a front and a back
  // leg on this side. The minus sign in the ear's turn makes both ears lean outwards.
  for (const float side : {-1.0f, 1.0f}) {
    pieces.push_back({.mesh = PrimitiveMesh::Cone(0.05f, 0.09f, Sides(10, detail)),
                      .position = {side * 0.08f, 0.45f, 0.2f},
                      .rotation = Turn(-15, 0, side * -25.0f),
                      .subMesh = ColorSlot});
    pieces.push_back({.mesh = bead,
                      .position = {side * 0.06f, 0.35f, 0.33f},
                      .scale = {0.02f, 0.025f, 0.015f},
                      .subMesh = AccentSlot});
    // The snout is 0.06 thick and centred at z 0.36, so its front is at 0.39: the nostrils are
    // centred on that face and stand out by half their depth.
    pieces.push_back({.mesh = bead,
                      .position = {side * 0.022f, 0.28f, 0.39f},
                      .scale = {0.012f, 0.018f, 0.01f},
                      .subMesh = AccentSlot});
    for (const float end : {-1.0f, 1.0f}) {
      // Reaches from the ground to 0.12, well past the belly's lowest point at 0.05, so no gap
      // shows between leg and body.
      pieces.push_back({.mesh = PrimitiveMesh::Cylinder(0.045f, 0.12f, Sides(10, detail)),
                        .position = {side * 0.11f, 0.06f, end * 0.12f},
                        .subMesh = DetailSlot});
    }
  }
  return PrimitiveMesh::Combine(pieces, "Pig");
}

std::shared_ptr<Engine::Mesh> Beer(float detail) {
  // The mug's outline runs from the drink's surface up over the rim and down the outside, so it
  // reads as a vessel from above too.
  const auto mug = Lathe({{0.0f, 0.36f},
                          {0.14f, 0.36f},
                          {0.14f, 0.36f},
                          {0.14f, 0.4f},
                          {0.14f, 0.4f},
                          {0.16f, 0.4f},
                          {0.16f, 0.4f},
                          {0.16f, 0.02f},
                          {0.15f, 0.0f},
                          {0.0f, 0.0f}},
                         detail, 20);
  // The handle is a ring centred at x 0.17, just outside the wall at 0.16, so nearly half of it
  // hides in the mug. The scale acts before the turn that stands the ring up, so 1.25 on Z makes
  // the handle taller, not thicker from front to back.
  std::vector<MeshPiece> pieces = {
      {.mesh = mug, .subMesh = ColorSlot},
      {.mesh = PrimitiveMesh::Torus(0.09f, 0.028f, Sides(16, detail), Sides(8, detail)),
       .position = {0.17f, 0.22f, 0},
       .rotation = Turn(90, 0, 0),
       .scale = {1.0f, 1.0f, 1.25f},
       .subMesh = DetailSlot},
  };
  const auto puff = PrimitiveMesh::Sphere(1.0f, Sides(8, detail), Sides(6, detail, 4));  // the foam's bubbles overlap: coarse is fine
  // Seven puffs on a circle of radius 0.1, about 0.087 apart and 0.15 wide, so they overlap into
  // one mass. They reach out to 0.175, a little over the rim at 0.16. Heights alternate between
  // 0.43 and 0.45 to keep the top uneven.
  for (int i = 0; i < 7; ++i) {
    const float a = static_cast<float>(i) / 7.0f * 2.0f * 3.14159265f;
    pieces.push_back(
        {.mesh = puff,
         .position = {std::sin(a) * 0.1f, 0.43f + 0.02f * static_cast<float>(i % 2), std::cos(a) * 0.1f},
         .scale = {0.075f, 0.06f, 0.075f},
         .subMesh = DetailSlot});
  }
  // Fills the hole in the middle of the circle.
  pieces.push_back(
      {.mesh = puff, .position = {0, 0.46f, 0}, .scale = {0.1f, 0.07f, 0.1f}, .subMesh = DetailSlot});
  // A drip of foam over the rim, hanging down to 0.29.
  pieces.push_back({.mesh = puff,
                    .position = {0.15f, 0.36f, 0.05f},
                    .scale = {0.04f, 0.07f, 0.04f},
                    .subMesh = DetailSlot});
  return PrimitiveMesh::Combine(pieces, "Beer");
}

std::shared_ptr<Engine::Mesh> Donut(float detail) {
  // The icing has to stay the second piece, because its position is adjusted by index further
  // down. After scaling and the lift of 0.035 its top is at 0.098 above the ring's centre, against
  // 0.095 for the dough, and its outer edge at 0.278 against 0.275: just enough to cover the dough
  // from above.
  std::vector<MeshPiece> pieces = {
      {.mesh = PrimitiveMesh::Torus(0.18f, 0.095f, Sides(20, detail), Sides(10, detail)),
       .position = {0, 0.12f, 0},
       .rotation = Turn(-35, 0, 0),
       .subMesh = DetailSlot},
      // The icing: a thinner ring raised over the top half of the dough.
      {.mesh = PrimitiveMesh::Torus(0.18f, 0.09f, Sides(20, detail), Sides(10, detail)),
       .position = {0, 0.12f, 0},
       .rotation = Turn(-35, 0, 0) * Quaternion::Identity(),
       .scale = {1.03f, 0.7f, 1.03f},
       .subMesh = ColorSlot},
  };
  // Lift the icing so its lower half hides in the dough.
  pieces[1].position = pieces[1].position + Turn(-35, 0, 0) * Vector3{0, 0.035f, 0};
  const auto sprinkle = PrimitiveMesh::Capsule(
      {.radius = 0.012f, .height = 0.05f, .segments = Sides(6, detail), .capRings = 2, .bodyRings = 1});
  for (int i = 0; i < 12; ++i) {
    const float a = static_cast<float>(i) * 2.39996f;  // the golden angle scatters them evenly
    // Varies the distance from 0.13 to 0.23 by a sine instead of a random number, so the near and
    // far meshes get the same sprinkles in the same places.
    const float r = 0.18f + 0.05f * std::sin(static_cast<float>(i) * 1.7f);
    const Vector3 onTop{std::sin(a) * r, 0.1f, std::cos(a) * r};
    // The place is worked out on a flat donut, then tilted and raised like the dough; a change to
    // the dough's tilt or height has to be made here too. The factor 57.3 turns radians into the
    // degrees Turn takes.
    pieces.push_back({.mesh = sprinkle,
                      .position = Vector3{0, 0.12f, 0} + Turn(-35, 0, 0) * onTop,
                      .rotation = Turn(-35, 0, 0) * Turn(90, a * 57.3f, 0),
                      .subMesh = AccentSlot});
  }
  return PrimitiveMesh::Combine(pieces, "Donut");
}

std::shared_ptr<Engine::Mesh> Pizza(float detail) {
  // A three-sided prism is a slice; its wide end faces -Z, where the crust runs.
  const float r = 0.42f, widen = 0.7f;
  // The slice keeps its three sides at any detail. A triangle in a circle of radius r has sides of
  // 2 x 0.866 x r and its edge 0.5 x r from the centre, which gives the crust its length (0.51
  // after widening, plus 0.06 to overhang) and its place at z -0.16.
  std::vector<MeshPiece> pieces = {
      {.mesh = PrimitiveMesh::Cylinder(r, 0.06f, 3),
       .position = {0, 0.08f, 0.05f},
       .scale = {widen, 1, 1},
       .subMesh = ColorSlot},
      {.mesh = PrimitiveMesh::Capsule({.radius = 0.05f,
                                       .height = 2.0f * 0.866f * r * widen + 0.06f,
                                       .segments = Sides(12, detail),
                                       .capRings = Sides(4, detail, 2),
                                       .bodyRings = 2}),
       .position = {0, 0.1f, 0.05f - 0.5f * r},
       .rotation = Turn(0, 0, 90),
       .subMesh = DetailSlot},
  };
  const auto olive = PrimitiveMesh::Torus(0.03f, 0.014f, Sides(12, detail), Sides(6, detail));
  // Offsets from the slice's centre. The slice's top is at 0.11 and the olive rings are centred at
  // 0.115, so they sit slightly sunk in it.
  const Vector3 spots[] = {{0.0f, 0, 0.15f}, {-0.1f, 0, -0.05f}, {0.1f, 0, -0.08f}, {0.02f, 0, -0.02f}};
  for (const Vector3& at : spots) {
    pieces.push_back({.mesh = olive, .position = at + Vector3{0, 0.115f, 0.05f}, .subMesh = AccentSlot});
  }
  return PrimitiveMesh::Combine(pieces, "Pizza");
}

// Takes no detail: with six sides there is nothing to thin out, and this mesh gets no far version.
std::shared_ptr<Engine::Mesh> NeutralGem() {
  // A faceted pale gem: few sides, so its flats catch the light.
  const MeshPiece pieces[] = {
      {.mesh = Lathe(
           {{0, 0.18f}, {0.13f, 0.05f}, {0.13f, 0.05f}, {0.13f, -0.02f}, {0.13f, -0.02f}, {0, -0.17f}}, 1.0f, 6),
       .scale = {1.5f, 1.5f, 1.5f}},
  };
  return PrimitiveMesh::Combine(pieces, "NeutralItem");
}

std::shared_ptr<Engine::Mesh> Coin(float detail) {
  // The coin stands upright, its faces towards -Z and +Z. The disc is 0.07 thick and the bar 0.09
  // deep, so one box shows as a raised mark 0.01 high on both faces; the rims, flattened by half,
  // stand out 0.0125.
  const MeshPiece pieces[] = {
      // The raised rims are thin: four sides round them as well as eight at a coin's size.
      {.mesh = PrimitiveMesh::Cylinder(0.28f, 0.07f, Sides(24, detail)), .rotation = Turn(90, 0, 0)},
      {.mesh = PrimitiveMesh::Torus(0.21f, 0.025f, Sides(18, detail), Sides(4, detail)),
       .position = {0, 0, 0.035f},
       .rotation = Turn(90, 0, 0),
       .scale = {1, 0.5f, 1}},
      {.mesh = PrimitiveMesh::Torus(0.21f, 0.025f, Sides(18, detail), Sides(4, detail)),
       .position = {0, 0, -0.035f},
       .rotation = Turn(90, 0, 0),
       .scale = {1, 0.5f, 1}},
      {.mesh = PrimitiveMesh::Box({0.07f, 0.24f, 0.09f})},
  };
  return PrimitiveMesh::Combine(pieces, "Coin");
}

std::shared_ptr<Engine::Mesh> Key(float detail) {
  // The shaft runs from -0.24 up to 0.12, which ends inside the tube of the ring (0.065 to 0.135
  // at its lowest part), so the hole stays open. Both teeth start at x 0.01, within the shaft, and
  // differ only in how far they stick out.
  const MeshPiece pieces[] = {
      {.mesh = PrimitiveMesh::Torus(0.1f, 0.035f, Sides(16, detail), Sides(6, detail)),
       .position = {0, 0.2f, 0},
       .rotation = Turn(90, 0, 0)},
      {.mesh = PrimitiveMesh::Cylinder(0.032f, 0.36f, Sides(10, detail)), .position = {0, -0.06f, 0}},
      {.mesh = PrimitiveMesh::Box({0.1f, 0.04f, 0.05f}), .position = {0.06f, -0.2f, 0}},
      {.mesh = PrimitiveMesh::Box({0.07f, 0.04f, 0.05f}), .position = {0.045f, -0.12f, 0}},
  };
  return PrimitiveMesh::Combine(pieces, "Key");
}

}  // namespace

ItemMeshes MakeItemMeshes() {
  ItemMeshes out;
  out.neutralMaterial = PlainMaterial("ItemNeutral", {0.93f, 0.93f, 0.9f, 1.0f}, 0.5f);
  out.gold = PlainMaterial("Gold", {1.0f, 0.78f, 0.18f, 1.0f}, 0.85f);
  const auto bone = PlainMaterial("Bone", {0.97f, 0.94f, 0.86f, 1.0f}, 0.3f);
  const auto white = PlainMaterial("PillWhite", {0.98f, 0.98f, 0.97f, 1.0f}, 0.8f);
  const auto snout = PlainMaterial("Snout", {0.96f, 0.62f, 0.68f, 1.0f}, 0.3f);
  const auto ink = PlainMaterial("ItemInk", {0.08f, 0.07f, 0.07f, 1.0f}, 0.6f);
  const auto foam = PlainMaterial("Foam", {1.0f, 0.99f, 0.95f, 1.0f}, 0.2f);
  const auto dough = PlainMaterial("Dough", {0.86f, 0.6f, 0.32f, 1.0f}, 0.2f);
  const auto sprinkles = PlainMaterial("Sprinkles", {1.0f, 1.0f, 1.0f, 1.0f}, 0.4f);
  const auto crust = PlainMaterial("Crust", {0.88f, 0.63f, 0.32f, 1.0f}, 0.2f);
  const auto olive = PlainMaterial("Olive", {0.15f, 0.13f, 0.1f, 1.0f}, 0.6f);
  // In the order of GrowItemType, as are the far meshes and the materials below:
  // BuildGrowItemModels uses the type's value as the index into all three.
  out.growItems = {Drumstick(1.0f), Pill(1.0f), Pig(1.0f), Beer(1.0f), Donut(1.0f), Pizza(1.0f)};
  out.farGrowItems = {Drumstick(FarDetail), Pill(FarDetail), Pig(FarDetail),
                      Beer(FarDetail),      Donut(FarDetail), Pizza(FarDetail)};
  // A row lists the materials by slot: colour, detail, accent. The colour slot starts out with the
  // neutral material, the same one the gem wears.
  out.growItemMaterials = {{
      {out.neutralMaterial, bone},
      {out.neutralMaterial, white},
      {out.neutralMaterial, snout, ink},
      {out.neutralMaterial, foam},
      {out.neutralMaterial, dough, sprinkles},
      {out.neutralMaterial, crust, olive},
  }};
  out.neutral = NeutralGem();
  out.coin = Coin(1.0f);
  out.farCoin = Coin(FarDetail);
  out.key = Key(1.0f);
  out.farKey = Key(FarDetail);
  return out;
}

std::vector<GrowItemModel> BuildGrowItemModels(Engine::SceneObject& item) {
  return BuildGrowItemModels(item, MakeItemMeshes());
}

// Makes a child for every grow-item type, not just one, and hides none of them; the returned list,
// in the order of the types, lets the caller choose what to show.
std::vector<GrowItemModel> BuildGrowItemModels(Engine::SceneObject& item, const ItemMeshes& meshes) {
  std::vector<GrowItemModel> out;
  for (int t = 0; t < static_cast<int>(Core::GROW_ITEM_TYPE_NAMES.size()); ++t) {
    // The table below needs an entry for each name in GROW_ITEM_TYPE_NAMES, so a new type means a
    // new angle here as well as a mesh, a far mesh and a material row.
    const auto type = static_cast<GrowItemType>(t);
    // Turned so that the camera behind the runners, looking along +Z, sees each from its best side.
    constexpr float Yaw[] = {110.0f, 0.0f, 145.0f, 30.0f, 0.0f, 0.0f};
    Engine::SceneObject& model =
        ChildObject(item, std::string(Core::ToString(type)), {.rotation = {0.0f, Yaw[t], 0.0f}});
    // Created without a material, since the constructor takes just one; SetSharedMaterials then
    // supplies the full row, one per slot.
    auto& renderer =
        model.AddComponent<Engine::MeshRenderer>(meshes.growItems[static_cast<std::size_t>(t)], nullptr);
    renderer.SetFarMesh(meshes.farGrowItems[static_cast<std::size_t>(t)], ItemFarDistance);
    renderer.SetSharedMaterials(meshes.growItemMaterials[static_cast<std::size_t>(t)]);
    // Carries the slot number along, so whoever colours the model need not know how its mesh is
    // divided.
    out.push_back({type, &model, &renderer, ColorSlot});
  }
  return out;
}

Engine::SceneObject& BuildNeutralItemModel(Engine::SceneObject& item) {
  return BuildNeutralItemModel(item, MakeItemMeshes());
}

Engine::SceneObject& BuildNeutralItemModel(Engine::SceneObject& item, const ItemMeshes& meshes) {
  // The gem's lower tip is 0.17 x 1.5 = 0.255 below its centre, so at 0.28 it floats 0.025 above
  // the item's origin.
  Engine::SceneObject& model = ChildObject(item, "NeutralModel", {.position = {0.0f, 0.28f, 0.0f}});
  model.AddComponent<Engine::MeshRenderer>(meshes.neutral, meshes.neutralMaterial);
  return model;
}

Engine::SceneObject& BuildCoinModel(Engine::SceneObject& item) {
  return BuildCoinModel(item, MakeItemMeshes());
}

Engine::SceneObject& BuildCoinModel(Engine::SceneObject& item, const ItemMeshes& meshes) {
  // With a radius of 0.28 the coin's lower edge hangs 0.22 above the item's origin.
  Engine::SceneObject& model = ChildObject(item, "CoinModel", {.position = {0.0f, 0.5f, 0.0f}});
  model.AddComponent<Engine::MeshRenderer>(meshes.coin, meshes.gold).SetFarMesh(meshes.farCoin, ItemFarDistance);
  return model;
}

Engine::SceneObject& BuildKeyModel(Engine::SceneObject& item) {
  return BuildKeyModel(item, MakeItemMeshes());
}

Engine::SceneObject& BuildKeyModel(Engine::SceneObject& item, const ItemMeshes& meshes) {
  // Enlarged by half here rather than in the mesh: the shaft's end, 0.24 below the centre, comes
  // to 0.36, which leaves it 0.24 above the item's origin.
  Engine::SceneObject& model =
      ChildObject(item, "KeyModel", {.position = {0.0f, 0.6f, 0.0f}, .scale = {1.5f, 1.5f, 1.5f}});
  model.AddComponent<Engine::MeshRenderer>(meshes.key, meshes.gold).SetFarMesh(meshes.farKey, ItemFarDistance);
  return model;
}

}  // namespace Tolvane::Content
