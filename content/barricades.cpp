#include "content/barricades.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/physics/box_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/track/barricade.h"
#include "game/track/carrot_animation.h"
#include "game/track/physics_layers.h"
#include "game/track/sizif_sphere.h"
#include "game/track/wall_destroy_effect.h"

namespace Tolvane::Content {
namespace {

using Core::BarricadeType;
using Engine::Color;
using Engine::PrimitiveMesh;
using Engine::SceneObject;
using Engine::Vector3;
using Track::Barricade;
using Track::BaseBarricadeProvider;
using Track::MultiBarricadeProvider;
using Track::SingleBarricadeProvider;
using MaterialPtr = std::shared_ptr<Engine::Material>;

// How far apart the walls of a broken-wall row stand.
constexpr float WALL_SPACING = 2.2f;
// A barricade's back: thin, and reaching well below the moving part and above it.
constexpr float BACK_DEPTH = 0.3f;
constexpr float BACK_HEIGHT = 10.0f;

// From this far from the camera a barricade is drawn from parts cut with half their segments,
// rings and sides: the ball, wheels and stripes that are smooth close up are a few dozen pixels
// across further up the track, where most of the barricades in view stand.
constexpr float FAR_DISTANCE = 20.0f;
constexpr float FAR_DETAIL = 0.5f;

// Makes a new material on every call, so call it once and pass the pointer on where several parts
// should share it.
MaterialPtr Paint(std::string name, Color color, float smoothness = 0.3f) {
  auto material = std::make_shared<Engine::Material>(std::move(name), color);
  material->SetSmoothness(smoothness);
  return material;
}

// Position and angles are local to the parent, the angles in degrees. The paint pointer is taken
// by value and moved on, so the caller's palette keeps its own share and can paint many parts.
SceneObject& Part(SceneObject& parent, std::string name, std::shared_ptr<const Engine::Mesh> mesh,
                  MaterialPtr paint, Vector3 position, Vector3 euler = {}) {
  SceneObject& o = parent.CreateChild(std::move(name));
  o.GetTransform().SetLocalPosition(position);
  o.GetTransform().SetLocalEulerAngles(euler);
  o.AddComponent<Engine::MeshRenderer>(std::move(mesh), std::move(paint));
  return o;
}

// An empty child that only marks a place. The choice of parent decides whether the mark travels
// with the barricade or stays.
SceneObject& Point(SceneObject& parent, std::string name, Vector3 position) {
  SceneObject& o = parent.CreateChild(std::move(name));
  o.GetTransform().SetLocalPosition(position);
  return o;
}


struct Palette {
  MaterialPtr colour;  // the runner's own colour
  MaterialPtr dark;
  MaterialPtr metal;
  MaterialPtr light;
  PartMeshes* meshes;  // the level's: every barricade of a kind shares its shapes
};

// What every kind shares: the moving part with the barricade and its trigger, the points.
struct Frame {
  // The pointers only borrow objects owned by the scene. The content is held by value and must not
  // be read once it has been moved into the barricade.
  SceneObject* root = nullptr;
  SceneObject* moving = nullptr;
  Barricade* barricade = nullptr;
  Barricade::Content content;
};

Frame StartFrame(SceneObject& parent, const BarricadeLane& lane, std::string name, Vector3 movingAt,
                 Vector3 trigger) {
  Frame f;
  f.root = &parent.CreateChild(std::move(name));
  f.root->GetTransform().SetPosition(lane.front);
  f.moving = &f.root->CreateChild("Moving");
  f.moving->GetTransform().SetLocalPosition(movingAt);
  const float shareWidth = lane.shareRight - lane.shareLeft;
  const float shareMiddle = (lane.shareLeft + lane.shareRight) * 0.5f;
  auto& box = f.moving->AddComponent<Engine::BoxCollider>(Vector3{shareWidth, trigger.y, trigger.z});
  box.SetCenter({shareMiddle, trigger.y * 0.5f - movingAt.y, 0.0f});
  box.SetIsTrigger(true);
  // Just past the trigger, tall enough to stand on the floor wherever the moving part has climbed
  // to: a runner with nothing to spend goes no further, and neither does one thrown off.
  SceneObject& back = f.moving->CreateChild("Back");
  back.GetTransform().SetLocalPosition({shareMiddle, 0.0f, trigger.z * 0.5f + BACK_DEPTH * 0.5f + 0.05f});
  back.AddComponent<Engine::BoxCollider>(Vector3{shareWidth, BACK_HEIGHT, BACK_DEPTH})
      .SetLayer(Track::BARRICADE_BLOCK_LAYER);
  f.barricade = &f.moving->AddComponent<Barricade>();
  f.content.targetUnitColor = lane.color;
  f.content.type = lane.type;
  f.content.normalizePoint = &Point(*f.root, "NormalizePoint", {0.0f, 0.0f, -3.0f});
  f.content.transform = f.moving;
  f.content.parent = f.moving;
  f.content.completePoint = &Point(*f.root, "CompletePoint", {0.0f, 0.0f, lane.length + 1.5f});
  f.content.movementDirection = Vector3::Forward();
  return f;
}

// The positions are local to `on`, which is the moving part for each caller, so the grips travel
// with it. Hand IK is switched on only here; kinds that skip this call keep the default.
void Handles(Frame& f, SceneObject& on, Vector3 left, Vector3 right, const Palette& p) {
  const auto grip = p.meshes->Cylinder(0.05f, 0.22f, 10);
  f.content.leftHandObject = &Part(on, "LeftHandle", grip, p.dark, left, {0.0f, 0.0f, 90.0f});
  f.content.rightHandObject = &Part(on, "RightHandle", grip, p.dark, right, {0.0f, 0.0f, 90.0f});
  f.content.useHandsIK = true;
}

// A bike in the runner's colour: two turning wheels, a frame, the saddle, the pedals and the
// handlebar the hands hold. The runner sits on the saddle and pedals it along.
void BuildBike(Frame& f, const Palette& p) {
  SceneObject& bike = *f.moving;
  const auto wheel = p.meshes->Torus(0.42f, 0.07f, 28, 10);
  const auto hub = p.meshes->Cylinder(0.06f, 0.12f, 10);
  std::vector<SceneObject*> wheels;
  for (const float z : {-0.6f, 0.65f}) {
    SceneObject& w = bike.CreateChild(z < 0.0f ? "RearWheel" : "FrontWheel");
    w.GetTransform().SetLocalPosition({0.0f, 0.49f, z});
    SceneObject& tyre = Part(w, "Tyre", wheel, p.dark, {}, {0.0f, 0.0f, 90.0f});
    (void)tyre;
    Part(w, "Hub", hub, p.metal, {}, {0.0f, 0.0f, 90.0f});
    Part(w, "Spoke", p.meshes->Box({0.03f, 0.8f, 0.03f}), p.metal, {});
    Part(w, "Spoke2", p.meshes->Box({0.03f, 0.03f, 0.8f}), p.metal, {});
    wheels.push_back(&w);
  }
  Part(bike, "Tube", p.meshes->Box({0.09f, 0.09f, 1.15f}), p.colour, {0.0f, 0.85f, 0.02f},
       {-12.0f, 0.0f, 0.0f});
  Part(bike, "SeatPost", p.meshes->Box({0.08f, 0.55f, 0.08f}), p.colour, {0.0f, 0.8f, -0.35f},
       {-15.0f, 0.0f, 0.0f});
  Part(bike, "Fork", p.meshes->Box({0.08f, 0.7f, 0.08f}), p.colour, {0.0f, 0.82f, 0.58f},
       {15.0f, 0.0f, 0.0f});
  Part(bike, "Saddle", p.meshes->Box({0.24f, 0.07f, 0.34f}), p.dark, {0.0f, 1.08f, -0.42f});
  Part(bike, "Bar", p.meshes->Box({0.62f, 0.05f, 0.05f}), p.metal, {0.0f, 1.2f, 0.5f});
  SceneObject& crank = bike.CreateChild("Crank");
  crank.GetTransform().SetLocalPosition({0.0f, 0.5f, -0.05f});
  Part(crank, "Arm", p.meshes->Box({0.04f, 0.36f, 0.05f}), p.metal, {});
  Part(crank, "PedalL", p.meshes->Box({0.16f, 0.04f, 0.1f}), p.dark, {-0.12f, 0.18f, 0.0f});
  Part(crank, "PedalR", p.meshes->Box({0.16f, 0.04f, 0.1f}), p.dark, {0.12f, -0.18f, 0.0f});
  wheels.push_back(&crank);
  Handles(f, bike, {-0.28f, 1.2f, 0.5f}, {0.28f, 1.2f, 0.5f}, p);
  // The wheels and the pedals turn a little with every step the bike makes.
  for (SceneObject* w : wheels) {
    f.content.onMoving.Add<SceneObject>(w, [](SceneObject& o) {
      o.GetTransform().Rotate({8.0f, 0.0f, 0.0f});
    });
  }
  f.content.localPositionFrom = {0.0f, 0.55f, -0.3f};
  f.content.localPositionTo = {0.0f, 0.5f, -0.4f};
  // Behind the rear wheel, inside the lane's share however narrow.
  f.content.disposePosition = {0.0f, 0.0f, -1.5f};
}

// A heavy slab in the runner's colour on skids with two handles on its back: push it.
void BuildWall(Frame& f, const Palette& p) {
  SceneObject& wall = *f.moving;
  Part(wall, "Slab", p.meshes->Box({1.9f, 2.1f, 0.45f}), p.colour, {0.0f, 1.1f, 0.3f});
  // The bands are 0.05 wider and deeper than the slab, so they stand 0.025 proud of it instead of
  // sharing its faces.
  Part(wall, "Band", p.meshes->Box({1.95f, 0.18f, 0.5f}), p.light, {0.0f, 1.55f, 0.3f});
  Part(wall, "Band2", p.meshes->Box({1.95f, 0.18f, 0.5f}), p.light, {0.0f, 0.55f, 0.3f});
  for (const float x : {-0.75f, 0.75f}) {
    Part(wall, "Skid", p.meshes->Box({0.15f, 0.08f, 0.9f}), p.dark, {x, 0.04f, 0.3f});
  }
  // The slab's back face is at 0.3 - 0.225 = 0.075, so grips of radius 0.05 centred at 0.02 sit
  // just behind it, on the runner's side.
  Handles(f, wall, {-0.3f, 1.25f, 0.02f}, {0.3f, 1.25f, 0.02f}, p);
  f.content.localPositionFrom = {0.0f, 0.0f, -0.45f};
  f.content.localPositionTo = {0.0f, 0.0f, -0.6f};
  f.content.disposePosition = {0.0f, 0.0f, -1.4f};
}

// A great ball in the runner's colour pushed up a ramp; it rolls as it goes.
void BuildSizif(Frame& f, const Palette& p, float length) {
  f.content.movementDirection = Vector3{0.0f, 0.1f, 1.0f};
  SceneObject& ramp = Part(*f.root, "Ramp", p.meshes->Box({1.9f, 0.1f, length + 1.0f}), p.light,
                           {0.0f, 0.05f + 0.05f * length, 0.5f * length + 0.4f}, {-5.71f, 0.0f, 0.0f});
  (void)ramp;
  SceneObject& sphere = f.moving->CreateChild("Sphere");
  sphere.GetTransform().SetLocalPosition({0.0f, 0.85f, 0.7f});
  sphere.AddComponent<Track::SizifSphere>();
  Part(sphere, "Ball", p.meshes->Sphere(0.85f, 28, 18), p.colour, {});
  Part(sphere, "Stripe", p.meshes->Torus(0.86f, 0.06f, 32, 8), p.light, {}, {0.0f, 0.0f, 90.0f});
  Part(sphere, "Stripe2", p.meshes->Torus(0.86f, 0.06f, 32, 8), p.light, {}, {90.0f, 0.0f, 0.0f});
  Handles(f, *f.moving, {-0.32f, 1.1f, 0.05f}, {0.32f, 1.1f, 0.05f}, p);
  auto* roll = sphere.GetComponent<Track::SizifSphere>();
  f.content.onMoving.Add<Track::SizifSphere>(
      roll, &Track::SizifSphere::Move);
  f.content.localPositionFrom = {0.0f, 0.0f, -0.4f};
  f.content.localPositionTo = {0.0f, 0.0f, -0.55f};
  f.content.disposePosition = {0.0f, 0.0f, -1.5f};
}

// Rocky peaks in the runner's colour with a climbing face the runner goes up and over.
void BuildMountain(Frame& f, const Palette& p, float length) {
  f.content.movementDirection = Vector3{0.0f, 0.35f, 1.0f};
  // The climb's height at the end of the lane, from the same slope as the movement direction: 2.8
  // for a length of 8.
  const float top = 0.35f * length;
  const auto rock = p.meshes->Cone(1.3f, top + 1.6f, 7);
  // Placed at half its height so that the base stands on the floor: 4.4 tall and centred at 2.2
  // for a length of 8.
  Part(*f.root, "Peak", rock, p.colour, {0.0f, (top + 1.6f) * 0.5f, 0.5f * length + 0.8f});
  Part(*f.root, "PeakL", p.meshes->Cone(0.8f, top + 0.4f, 6), p.dark,
       {-0.7f, (top + 0.4f) * 0.5f, 0.5f * length});
  Part(*f.root, "PeakR", p.meshes->Cone(0.7f, top, 6), p.dark, {0.8f, top * 0.5f, 0.5f * length + 1.5f});
  // The cap's centre is about half its own height below the peak's tip, so the two tips meet.
  Part(*f.root, "Snow", p.meshes->Cone(0.42f, 0.55f, 7), p.light,
       {0.0f, top + 1.6f - 0.27f, 0.5f * length + 0.8f});
  // The face: holds in a line up the slope, and a rope.
  const float rise = std::atan2(0.35f, 1.0f) * 57.2958f;
  // The slope is about 19.3 degrees, and its surface is about 1.06 times the lane's length, which
  // the factor 1.07 just covers. The negative pitch lifts the far end.
  Part(*f.root, "Face", p.meshes->Box({0.9f, 0.06f, length * 1.07f}), p.dark,
       {0.0f, top * 0.5f, 0.5f * length - 0.1f}, {-rise, 0.0f, 0.0f});
  // Five holds at sixths of the way, alternating sides and leaving both ends free. For a length of
  // 8 the third is 4.0 along and 1.48 high.
  for (int i = 1; i < 6; ++i) {
    const float t = static_cast<float>(i) / 6.0f;
    Part(*f.root, "Hold", p.meshes->Sphere(0.09f, 8, 6), p.light,
         {(i % 2 ? -0.25f : 0.25f), top * t + 0.08f, length * t});
  }
  f.content.localPositionFrom = {0.0f, 0.0f, -0.3f};
  f.content.localPositionTo = {0.0f, 0.0f, -0.45f};
  f.content.disposePosition = {0.0f, 0.0f, -1.2f};
}

// A basin of water as long as the lane's end, its rim in the runner's colour: swim across.
void BuildPool(Frame& f, const Palette& p, float length) {
  const auto water = Paint("Water", Color(0.25f, 0.62f, 0.95f), 0.9f);
  Part(*f.root, "Water", p.meshes->Box({1.8f, 0.06f, length + 0.4f}), water, {0.0f, 0.04f, 0.5f * length});
  for (const float x : {-1.0f, 1.0f}) {
    // Each side rim's inner edge is at 0.9, exactly where the 1.8 wide water ends.
    Part(*f.root, "RimSide", p.meshes->Box({0.2f, 0.3f, length + 0.8f}), p.colour, {x, 0.15f, 0.5f * length});
  }
  Part(*f.root, "RimFront", p.meshes->Box({2.2f, 0.12f, 0.2f}), p.colour, {0.0f, 0.06f, -0.3f});
  for (int i = 0; i < 4; ++i) {
    // These do not scale with the lane: they lie at 1.0, 2.6, 4.2 and 5.8, which suits the default
    // length of 8.
    Part(*f.root, "Float", p.meshes->Torus(0.18f, 0.05f, 16, 8), p.light,
         {(i % 2 ? -0.6f : 0.6f), 0.1f, 1.0f + 1.6f * static_cast<float>(i)});
  }
  f.content.localPositionFrom = {0.0f, 0.05f, -0.2f};
  f.content.localPositionTo = {0.0f, 0.05f, -0.3f};
  f.content.disposePosition = {0.0f, 0.0f, -1.2f};
}

// A giant carrot in the ground with a mound round it: pull it out, and it flies away.
void BuildCarrot(Frame& f, const Palette& p) {
  const auto orange = Paint("Carrot", Color(1.0f, 0.5f, 0.12f));
  const auto leaf = Paint("Leaf", Color(0.3f, 0.75f, 0.3f));
  Part(*f.root, "Mound", p.meshes->Sphere(0.9f, 18, 10), Paint("Soil", Color(0.45f, 0.32f, 0.22f)),
       {0.0f, -0.45f, 0.75f});
  SceneObject& carrot = f.root->CreateChild("Carrot");
  carrot.GetTransform().SetLocalPosition({0.0f, 0.3f, 0.75f});
  Part(carrot, "Root", p.meshes->Cone(0.32f, 1.3f, 14), orange, {0.0f, 0.0f, 0.0f}, {180.0f, 0.0f, 0.0f});
  for (int i = 0; i < 3; ++i) {
    Part(carrot, "Leaf", p.meshes->Box({0.08f, 0.7f, 0.16f}), leaf, {0.0f, 0.95f, 0.0f},
         {0.0f, 60.0f * static_cast<float>(i), 18.0f});
  }
  Part(carrot, "Band", p.meshes->Torus(0.26f, 0.05f, 18, 6), p.colour, {0.0f, 0.45f, 0.0f});
  f.moving->AddComponent<Track::CarrotAnimation>().SetContent({&carrot});
  f.content.localPositionFrom = {0.0f, 0.0f, -0.2f};
  f.content.localPositionTo = {0.0f, 0.0f, -0.35f};
  f.content.disposePosition = {0.0f, 0.0f, -1.2f};
}

// One wall of a row: bricks in the runner's colour that burst forward at the punch.
void BuildBrokenWall(Frame& f, const Palette& p) {
  std::vector<Engine::Ref<Engine::RigidBody>> parts;
  const auto brick = p.meshes->Box({0.44f, 0.3f, 0.3f});
  SceneObject& pieces = f.root->CreateChild("Bricks");
  for (int row = 0; row < 6; ++row) {
    for (int col = 0; col < 4; ++col) {
      const float x = -0.72f + 0.48f * static_cast<float>(col) + (row % 2 ? 0.12f : -0.12f);
      SceneObject& b = Part(pieces, "Brick", brick, (row + col) % 3 == 0 ? p.light : p.colour,
                            {x, 0.16f + 0.32f * static_cast<float>(row), 0.35f});
      b.AddComponent<Engine::BoxCollider>(Vector3(0.44f, 0.3f, 0.3f))
          .SetLayer(Track::DROPPED_ITEMS_LAYER);
      auto& body = b.AddComponent<Engine::RigidBody>();
      body.SetMass(0.5f);
      // Until the punch the brick is a plain static block (see WallDestroyEffect).
      body.SetEnabled(false);
      parts.emplace_back(body);
    }
  }
  auto& resting = pieces.AddComponent<Track::RestingPieces>();
  f.moving->AddComponent<Track::WallDestroyEffect>().SetContent({std::move(parts), 7.0f, resting});
  f.content.destroyOnComplete = true;
  f.content.localPositionFrom = {0.0f, 0.0f, -0.35f};
  f.content.localPositionTo = {0.0f, 0.0f, -0.5f};
  f.content.disposePosition = {0.0f, 0.0f, -1.2f};
}

void GiveFarCuts(SceneObject& root, const Palette& p) {
  for (Engine::MeshRenderer* renderer : root.GetComponentsInChildren<Engine::MeshRenderer>(true)) {
    if (auto far = p.meshes->Coarser(renderer->GetMesh(), FAR_DETAIL)) renderer->SetFarMesh(far, FAR_DISTANCE);
  }
}

Palette PaletteFor(const RaceAssets& assets, Core::UnitColor color) {
  return {assets.colors[static_cast<std::size_t>(color)], Paint("Dark", Color(0.2f, 0.2f, 0.24f)),
          Paint("Metal", Color(0.75f, 0.77f, 0.8f), 0.7f), Paint("Light", Color(0.96f, 0.95f, 0.9f)),
          assets.runnerMeshes.get()};
}

// The runner's shape standing over the barricade, on its moving part so it goes where the
// barricade goes; the player (always red) has the rim on its own.
void AddShapeSign(Frame& f, const RaceAssets& assets, Core::UnitColor color) {
  constexpr Vector3 SIGN_AT{0.0f, 3.0f, 0.0f};
  constexpr float SIGN_SIZE = 0.75f;
  AddRunnerMark(*f.moving, *assets.marks, assets.colors[static_cast<std::size_t>(color)], color, SIGN_AT, SIGN_SIZE,
                MarkStance::Upright, color == Core::UnitColor::Red);
}

std::string NameOf(const BarricadeLane& lane) {
  return std::string(ToString(lane.color)) + std::string(ToString(lane.type)) + "Barricade";
}

BaseBarricadeProvider& BuildRow(SceneObject& parent, const RaceAssets& assets, const BarricadeLane& lane) {
  const Palette p = PaletteFor(assets, lane.color);
  SceneObject& row = parent.CreateChild(NameOf(lane));
  auto& provider = row.AddComponent<MultiBarricadeProvider>();
  MultiBarricadeProvider::Content sequence;
  for (int i = 0; i < lane.walls; ++i) {
    BarricadeLane one = lane;
    one.front = lane.front + Vector3{0.0f, 0.0f, WALL_SPACING * static_cast<float>(i)};
    one.length = lane.length - WALL_SPACING * static_cast<float>(i);
    Frame f = StartFrame(row, one, "Wall" + std::to_string(i + 1), {}, {1.8f, 2.0f, 0.5f});
    BuildBrokenWall(f, p);
    AddShapeSign(f, assets, lane.color);
    f.content.movementDirection = Vector3::Zero();
    const bool last = i + 1 == lane.walls;
    // A runner done with one wall stands in front of the next; past the last it is on the next platform.
    if (!last) {
      f.content.completePoint =
          &Point(*f.root, "CompletePoint" + std::to_string(i + 1), {0.0f, 0.0f, WALL_SPACING - 1.0f});
      // The row hands out its next wall; the last stays in force, so nobody is left without one.
      f.content.completed.Add<MultiBarricadeProvider>(&provider, &MultiBarricadeProvider::Next);
    }
    f.barricade->SetContent(std::move(f.content));
    sequence.barricades.emplace_back(f.barricade);
  }
  provider.SetContent(std::move(sequence));
  return provider;
}

}  // namespace

BaseBarricadeProvider& BuildBarricade(SceneObject& parent, const RaceAssets& assets,
                                      const BarricadeLane& lane) {
  if (lane.type == BarricadeType::BrokenWall) return BuildRow(parent, assets, lane);
  const Palette p = PaletteFor(assets, lane.color);
  const Vector3 trigger{1.6f, 2.0f, 0.8f};
  Frame f = StartFrame(parent, lane, NameOf(lane), {}, trigger);
  switch (lane.type) {
    case BarricadeType::Bike:
      BuildBike(f, p);
      break;
    case BarricadeType::Wall:
      BuildWall(f, p);
      break;
    case BarricadeType::Sizif:
      BuildSizif(f, p, lane.length);
      break;
    case BarricadeType::Mountain:
      BuildMountain(f, p, lane.length);
      break;
    case BarricadeType::Pool:
      BuildPool(f, p, lane.length);
      break;
    case BarricadeType::Carrot:
      BuildCarrot(f, p);
      break;
    case BarricadeType::BrokenWall:
      break;
  }
  GiveFarCuts(*f.root, p);
  AddShapeSign(f, assets, lane.color);
  f.barricade->SetContent(std::move(f.content));
  auto& provider = f.root->AddComponent<SingleBarricadeProvider>();
  provider.SetContent({f.barricade});
  return provider;
}

}  // namespace Tolvane::Content
