/*
 * Builds the scene in code in a single pass: track, actors, cameras, interface. A Stage carries
 * pointers from each step to the next, which fixes the order: the cameras follow the runner made
 * before them, and the interface needs both the runner and the cameras. The runner is finished
 * last of the actors, since its steering lives on the canvas. Small helpers create the repeated
 * pieces and return references, so that callers can go on adding components.
 */
#include "content/sandbox/sandbox_scene.h"

#include <memory>
#include <string>

#include "engine/camera/camera.h"
#include "engine/camera/camera_system.h"
#include "engine/camera/virtual_camera.h"
#include "engine/core/scene.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/primitive_mesh.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/text_input.h"
#include "engine/ui/ui_rect.h"
#include "content/sandbox/camera_toggle.h"
#include "content/sandbox/drag_steering.h"
#include "content/sandbox/pickup.h"
#include "content/sandbox/runner.h"
#include "content/sandbox/sandbox_hud.h"

namespace Sandbox {

using Engine::Color;
using Engine::SceneObject;
using Engine::Vector2;
using Engine::Vector3;

namespace {

// Slabs, rails and end walls all take their measures from these two, so the play area spans x from
// -5 to 5 and z from -15 to 15.
constexpr float PlatformWidth = 10.0f;
constexpr float PlatformLength = 30.0f;

// Each call makes a new material. Callers that want several objects to share one keep the pointer,
// as the rails and the coins do.
std::shared_ptr<Engine::Material> Paint(std::string name, Color color, float smoothness = 0.3f) {
  auto material = std::make_shared<Engine::Material>(std::move(name), color);
  material->SetSmoothness(smoothness);
  return material;
}

// Adds only what is drawn; the caller chains on a collider or a body if the object needs one.
SceneObject& Solid(Engine::Scene& scene, std::string name, std::shared_ptr<Engine::Mesh> mesh,
                   std::shared_ptr<Engine::Material> material, Vector3 position) {
  SceneObject& o = scene.CreateUnbornObject(std::move(name));
  o.GetTransform().SetPosition(position);
  o.AddComponent<Engine::MeshRenderer>(std::move(mesh), std::move(material));
  return o;
}

// ---------------------------------------------------------------- the world

struct Stage {
  // Plain pointers into the scene, which owns the objects. The two cameras stay null until
  // BuildCameras fills them in.
  SceneObject* runner = nullptr;
  Runner* runnerLogic = nullptr;
  Engine::VirtualCamera* chase = nullptr;
  Engine::VirtualCamera* top = nullptr;
  Engine::SkinnedMeshRenderer* body = nullptr;
};

void BuildTrack(Engine::Scene& scene) {
  auto slab = Engine::PrimitiveMesh::Box({PlatformWidth, 0.5f, PlatformLength});
  // The first platform is the play area; the rest lead the eye into the fog.
  for (int i = 0; i < 4; ++i) {
    const Color shade = i % 2 == 0 ? Color(0.55f, 0.62f, 0.72f) : Color(0.48f, 0.56f, 0.68f);
    // The slabs' centres lie 34 apart, at z 0, 34, 68 and 102, which leaves gaps of 4. Sunk by
    // half their thickness, they have their top at y 0, the ground level that the other heights
    // count from.
    Solid(scene, "Platform" + std::to_string(i), slab, Paint("Platform", shade, 0.2f),
          {0.0f, -0.25f, static_cast<float>(i) * (PlatformLength + 4.0f)})
        .AddComponent<Engine::BoxCollider>(Vector3(PlatformWidth, 0.5f, PlatformLength));
  }
  auto rail = Engine::PrimitiveMesh::Box({0.3f, 0.4f, PlatformLength});
  auto railPaint = Paint("Rail", Color(0.95f, 0.95f, 0.97f), 0.5f);
  // One sign places both a rail and an end wall. The rails' centres are at x -4.85 and 4.85, so
  // their outer faces end flush with the platform's edge at 5. Their colliders, centred at 0.2 +
  // 1.3 = 1.5 and 3 high, reach from y 0 to 3.
  for (float side : {-1.0f, 1.0f}) {
    // Taller than they look, so nothing pushed hard goes over them.
    Solid(scene, "Rail", rail, railPaint, {side * (PlatformWidth * 0.5f - 0.15f), 0.2f, 0.0f})
        .AddComponent<Engine::BoxCollider>(Vector3(0.3f, 3.0f, PlatformLength))
        .SetCenter({0.0f, 1.3f, 0.0f});
    // Unseen walls across the ends keep the play area closed.
    SceneObject& end = scene.CreateUnbornObject("EndWall");
    // Half the wall's thickness is added to the platform's half length, so the inner face stands
    // exactly at the edge, 15 from the middle.
    end.GetTransform().SetPosition({0.0f, 1.5f, side * (PlatformLength * 0.5f + 0.15f)});
    end.AddComponent<Engine::BoxCollider>(Vector3(PlatformWidth, 3.0f, 0.3f));
  }
}

// Makes the runner first, because every pickup is given a pointer to its logic.
Stage BuildActors(Engine::Scene& scene) {
  Stage stage;
  Engine::CapsuleShape shape;
  shape.radius = 0.45f;
  shape.height = 1.8f;
  shape.muscleBulge = 0.45f;
  SceneObject& runner = scene.CreateUnbornObject(std::string(Names::Runner));
  // Half the capsule's height of 1.8 puts its feet on the platform. The start is 4 short of the
  // first pickup's z.
  runner.GetTransform().SetPosition({0.0f, 0.9f, -10.0f});
  auto& body = runner.AddComponent<Engine::SkinnedMeshRenderer>(
      Engine::PrimitiveMesh::Capsule(shape), Paint("Runner", Color(0.93f, 0.33f, 0.27f), 0.6f));
  auto& runnerBody = runner.AddComponent<Engine::RigidBody>();
  runnerBody.SetMass(70.0f);
  // Runner turns itself through its transform; without the freeze, collisions could tip the
  // capsule over or spin it.
  runnerBody.SetConstraints(Engine::RigidBodyConstraints::FreezeRotation);
  runner.AddComponent<Engine::CapsuleCollider>(shape.radius, shape.height);
  stage.runner = &runner;
  // Its content comes later, in BuildInterface. Without steering the desired velocity is zero, so
  // the runner would just stand.
  stage.runnerLogic = &runner.AddComponent<Runner>();
  stage.body = &body;
  // A visor, so the way the runner faces shows.
  SceneObject& visor = scene.CreateObject("Visor", &runner);
  // The visor is 0.25 deep, so its front lies at 0.33 + 0.125 = 0.455, just outside the capsule's
  // radius of 0.45.
  visor.GetTransform().SetLocalPosition({0.0f, 0.45f, 0.33f});
  visor.AddComponent<Engine::MeshRenderer>(Engine::PrimitiveMesh::Box({0.55f, 0.18f, 0.25f}),
                                           Paint("Visor", Color(0.15f, 0.18f, 0.25f), 0.9f));

  // A side of 1.4 with the centre at 0.7 rests the crate on the platform. At 15 against the
  // runner's 70 it is light enough to be pushed along.
  SceneObject& crate = Solid(scene, std::string(Names::Crate), Engine::PrimitiveMesh::Box({1.4f, 1.4f, 1.4f}),
                             Paint("Crate", Color(0.80f, 0.58f, 0.32f), 0.15f), {2.5f, 0.7f, -4.0f});
  crate.AddComponent<Engine::RigidBody>().SetMass(15.0f);
  crate.AddComponent<Engine::BoxCollider>(Vector3(1.4f, 1.4f, 1.4f));

  // All coins share this mesh and the gold material, so a change to either shows on every pickup.
  auto coin = Engine::PrimitiveMesh::Cylinder(0.35f, 0.12f, 24);
  auto gold = Paint("Gold", Color(1.0f, 0.80f, 0.22f), 0.8f);
  gold->SetEmission(Color(0.35f, 0.25f, 0.02f));
  for (int i = 0; i < PickupCount; ++i) {
    // Coins alternate between x -1.8 and 1.8, and z grows by 4 from -6: with five of them the last
    // is at 10. A sixth would be at 14, but a seventh at 18 would lie beyond the end wall.
    const float x = (i % 2 == 0 ? -1.0f : 1.0f) * 1.8f;
    SceneObject& p = Solid(scene, "Pickup" + std::to_string(i), coin, gold,
                           {x, 1.0f, -6.0f + 4.0f * static_cast<float>(i)});
    // Stands the coin on its edge, with its flat faces along the track.
    p.GetTransform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});
    p.AddComponent<Pickup>().SetContent({stage.runnerLogic});
    // Turned with the coin, the sphere still reaches from the platform to above the runner's middle.
    p.AddComponent<Engine::SphereCollider>(0.7f).SetIsTrigger(true);
    Engine::ParticleBurst burst;
    burst.count = 18;
    burst.lifetime = 0.7f;
    burst.speed = 4.0f;
    burst.size = 0.18f;
    burst.color = Color(1.0f, 0.85f, 0.3f);
    burst.spreadAngle = 180.0f;
    burst.gravity = 0.6f;
    auto& sparks = p.AddComponent<Engine::ParticleSystem>(burst, 32);
    // The seeds run from 17 to 21, so the bursts differ from one pickup to the next but repeat
    // from run to run.
    sparks.SetSeed(static_cast<std::uint32_t>(17 + i));
  }
  return stage;
}

void BuildCameras(Engine::Scene& scene, Stage& stage) {
  SceneObject& main = scene.CreateUnbornObject("MainCamera");
  auto& camera = main.AddComponent<Engine::Camera>();
  camera.SetMain(true);
  camera.SetClipPlanes(0.3f, 130.0f);

  SceneObject& chase = scene.CreateUnbornObject(std::string(Names::ChaseCamera));
  stage.chase = &chase.AddComponent<Engine::VirtualCamera>();
  stage.chase->SetFollow(stage.runner);
  stage.chase->SetFollowOffset({0.0f, 5.5f, -8.0f});
  stage.chase->SetLookAt(stage.runner);
  // Aiming 3 ahead of the runner shows more of the track in front than behind.
  stage.chase->SetLookAtOffset({0.0f, 0.5f, 3.0f});
  stage.chase->SetFieldOfView(55.0f);

  SceneObject& top = scene.CreateUnbornObject(std::string(Names::TopCamera));
  stage.top = &top.AddComponent<Engine::VirtualCamera>();
  stage.top->SetFollow(stage.runner);
  // The 4 back keeps the view off the exact vertical, where looking at a target leaves the up
  // direction unclear.
  stage.top->SetFollowOffset({0.0f, 17.0f, -4.0f});
  stage.top->SetLookAt(stage.runner);
  stage.top->SetFieldOfView(50.0f);
}

// ---------------------------------------------------------------- the interface

SceneObject& Element(Engine::Scene& scene, std::string name, SceneObject& parent, Vector2 anchor,
                     Vector2 size, Vector2 offset = Vector2::Zero()) {
  SceneObject& o = scene.CreateObject(std::move(name), &parent);
  // The offset counts from the anchor point in the parent: {0.5, 1.0} with {0, -110} lies 110
  // below the middle of the top edge.
  o.AddComponent<Engine::UIRect>().PinTo(anchor, size, offset);
  return o;
}

// Pictures take raycasts unless the caller turns that off, as is done for those that should let a
// press through to what lies beneath.
Engine::Image& Picture(SceneObject& o, std::string sprite, Color color) {
  auto& image = o.AddComponent<Engine::Image>(Engine::Sprite{std::move(sprite)});
  image.SetColor(color);
  return image;
}

Engine::Text& Label(Engine::Scene& scene, SceneObject& parent, std::string text, float size, Color color,
                    Engine::HorizontalAlignment align = Engine::HorizontalAlignment::Center) {
  // The text gets its own object that fills the parent, so place and size are set on the element
  // around it.
  SceneObject& o = scene.CreateObject("Label", &parent);
  o.AddComponent<Engine::UIRect>().FillParent();
  auto& label = o.AddComponent<Engine::Text>(std::move(text));
  label.SetFontSize(size);
  label.SetColor(color);
  label.SetAlignment(align, Engine::VerticalAlignment::Middle);
  return label;
}

// Builds the track, then the fill, then the handle, so that the knob draws over the fill, and
// wires them to the slider at the end.
Engine::Slider& SpeedSlider(Engine::Scene& scene, SceneObject& panel) {
  SceneObject& o = Element(scene, std::string(Names::SpeedSlider), panel, {0.5f, 1.0f}, {700.0f, 70.0f},
                           {150.0f, -250.0f});
  Picture(o, "rounded_small", Color(0.62f, 0.65f, 0.74f));
  auto& slider = o.AddComponent<Engine::Slider>();

  SceneObject& fillArea = scene.CreateObject("FillArea", &o);
  fillArea.AddComponent<Engine::UIRect>().FillParent(10.0f, 10.0f, 10.0f, 10.0f);
  SceneObject& fill = scene.CreateObject("Fill", &fillArea);
  // The slider sets the fill's anchors; a zero size delta makes it exactly the span they cover.
  fill.AddComponent<Engine::UIRect>().SetSizeDelta({0.0f, 0.0f});
  Picture(fill, "rounded_small", Color(0.36f, 0.78f, 0.55f)).SetRaycastTarget(false);

  SceneObject& slideArea = scene.CreateObject("HandleArea", &o);
  // The inset of 35 leaves the knob's centre a run from 35 to 665 across the track's 700. With the
  // knob 90 wide, it sticks out by 10 at either end, as much as it does above and below.
  slideArea.AddComponent<Engine::UIRect>().FillParent(35.0f, 0.0f, 35.0f, 0.0f);
  SceneObject& handle = scene.CreateObject("Handle", &slideArea);
  auto& handleRect = handle.AddComponent<Engine::UIRect>();
  // Anchored to the full height of the slide area (70) at the value: 20 more makes a round knob.
  handleRect.SetSizeDelta({90.0f, 20.0f});
  auto& knob = Picture(handle, "circle", Color::White());
  slider.SetFillRect(fill.GetComponent<Engine::UIRect>());
  slider.SetHandleRect(&handleRect);
  slider.SetTargetGraphic(&knob);
  return slider;
}

Engine::TextInput& NameField(Engine::Scene& scene, SceneObject& panel) {
  SceneObject& o =
      Element(scene, std::string(Names::NameField), panel, {0.5f, 1.0f}, {980.0f, 120.0f}, {0.0f, -400.0f});
  Picture(o, "rounded", Color(0.97f, 0.97f, 0.99f));
  auto& field = o.AddComponent<Engine::TextInput>();
  field.SetCharacterLimit(16);
  SceneObject& textObject = scene.CreateObject("Text", &o);
  // Text and placeholder share inset, font size and alignment, so typed letters start exactly
  // where the hint stood.
  textObject.AddComponent<Engine::UIRect>().FillParent(36.0f, 0.0f, 36.0f, 0.0f);
  auto& text = textObject.AddComponent<Engine::Text>();
  text.SetFontSize(52.0f);
  text.SetColor(Color(0.12f, 0.13f, 0.18f));
  text.SetAlignment(Engine::HorizontalAlignment::Left, Engine::VerticalAlignment::Middle);
  SceneObject& hintObject = scene.CreateObject("Placeholder", &o);
  hintObject.AddComponent<Engine::UIRect>().FillParent(36.0f, 0.0f, 36.0f, 0.0f);
  auto& hint = hintObject.AddComponent<Engine::Text>("Type your name");
  hint.SetFontSize(52.0f);
  hint.SetColor(Color(0.55f, 0.57f, 0.63f));
  hint.SetAlignment(Engine::HorizontalAlignment::Left, Engine::VerticalAlignment::Middle);
  field.SetTextComponent(&text);
  field.SetPlaceholder(&hint);
  return field;
}

// Must run after BuildActors and BuildCameras: it uses the runner's logic without a check and
// hands both cameras to the toggle. Siblings made later draw over earlier ones, so the order of
// creation matters here.
void BuildInterface(Engine::Scene& scene, Stage& stage) {
  SceneObject& root = scene.CreateUnbornObject("Canvas");
  root.AddComponent<Engine::Canvas>();
  const Color ink(0.10f, 0.12f, 0.18f);

  // Under everything else: drags that start on no control steer the runner.
  SceneObject& touch = scene.CreateObject(std::string(Names::TouchArea), &root);
  touch.AddComponent<Engine::UIRect>().FillParent();
  // Nothing shows, but an image is needed for presses to have something to hit.
  touch.AddComponent<Engine::Image>().SetColor(Color::Clear());
  auto& steering = touch.AddComponent<DragSteering>();
  // Completes the runner: only now do both the steering and the body exist.
  stage.runnerLogic->SetContent({&steering, stage.body});

  SceneObject& title = Element(scene, "Title", root, {0.5f, 1.0f}, {1000.0f, 110.0f}, {0.0f, -110.0f});
  Engine::Text& titleText = Label(scene, title, "Tolvane sandbox", 76.0f, Color::White());
  titleText.SetBold(true);
  titleText.SetOutline(true, Color(0.10f, 0.12f, 0.22f, 0.85f));
  SceneObject& greeting = Element(scene, "Greeting", root, {0.5f, 1.0f}, {1000.0f, 80.0f}, {0.0f, -200.0f});
  Engine::Text& greetingText = Label(scene, greeting, "", 48.0f, ink);

  SceneObject& counter = Element(scene, "Counter", root, {1.0f, 1.0f}, {250.0f, 100.0f}, {-160.0f, -290.0f});
  // With raycasts off, a drag that starts on the counter still reaches the touch area and steers.
  // The panel further down keeps them on, so drags on its background do not.
  Picture(counter, "rounded", Color(0.10f, 0.12f, 0.20f, 0.55f)).SetRaycastTarget(false);
  SceneObject& coin = Element(scene, "Coin", counter, {0.0f, 0.5f}, {64.0f, 64.0f}, {52.0f, 0.0f});
  Picture(coin, "icon_coin", Color(1.0f, 0.82f, 0.25f)).SetRaycastTarget(false);
  // In the counter's 250, the coin spans 20 to 84 and this area 85 to 235, so the number never
  // runs under the coin while it fits its box.
  SceneObject& countArea = Element(scene, "Count", counter, {0.5f, 0.5f}, {150.0f, 100.0f}, {35.0f, 0.0f});
  Engine::Text& count = Label(scene, countArea, "", 48.0f, Color::White());
  count.SetBold(true);

  SceneObject& panel = Element(scene, "Panel", root, {0.5f, 0.0f}, {1040.0f, 500.0f}, {0.0f, 270.0f});
  Picture(panel, "rounded", Color(0.10f, 0.12f, 0.20f, 0.62f));

  // Measured down from the panel's top, the button takes 40 to 170, the slider 215 to 285 and the
  // name field 340 to 460, which leaves 40 free at the bottom as well.
  SceneObject& button = Element(scene, std::string(Names::CameraButton), panel, {0.5f, 1.0f},
                                {560.0f, 130.0f}, {0.0f, -105.0f});
  auto& face = Picture(button, "rounded", Color(0.98f, 0.55f, 0.20f));
  auto& press = button.AddComponent<Engine::Button>();
  press.SetTargetGraphic(&face);
  Engine::Text& buttonLabel = Label(scene, button, "", 54.0f, Color::White());
  buttonLabel.SetBold(true);
  auto& toggle = button.AddComponent<CameraToggle>();
  toggle.SetContent({stage.chase, stage.top, &buttonLabel});

  // The caption spans 40 to 300 across the panel and the slider 320 to 1020, so widening one means
  // moving the other.
  SceneObject& speedCaption =
      Element(scene, "SpeedCaption", panel, {0.0f, 1.0f}, {260.0f, 70.0f}, {170.0f, -250.0f});
  Engine::Text& speedLabel =
      Label(scene, speedCaption, "", 44.0f, Color::White(), Engine::HorizontalAlignment::Left);
  Engine::Slider& slider = SpeedSlider(scene, panel);
  Engine::TextInput& field = NameField(scene, panel);

  auto& hud = root.AddComponent<SandboxHud>();
  // The values follow the order of the fields in SandboxHud::Content. Three of them are texts, so
  // swapping those would still compile but show the wrong words in each.
  hud.SetContent({stage.runnerLogic, &slider, &speedLabel, &field, &greetingText, &count, PickupCount});
}

}  // namespace

void BuildSandbox(Engine::Scene& scene) {
  // A world without a camera system is accepted; it just gets no blend time.
  if (auto* cameras = scene.GetWorld().TryGet<Engine::CameraSystem>()) cameras->SetDefaultBlend(0.8f);
  BuildTrack(scene);
  Stage stage = BuildActors(scene);
  BuildCameras(scene, stage);
  BuildInterface(scene, stage);
}

void LoadSandbox(Engine::World& world, int buildIndex) {
  // Registration comes first, since the load finds the scene by its index.
  world.RegisterScene(buildIndex, "Sandbox", &BuildSandbox);
  world.LoadSceneNow(buildIndex);
}

}  // namespace Sandbox
