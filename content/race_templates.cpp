/*
 * Builds the physical pieces of a race: runners, grow items, coins, keys, spilled items and
 * platform volumes. MakeRaceAssets runs first and gathers the materials, meshes and controller
 * that the builders then read from one shared RaceAssets. Each builder creates an object, adds its
 * look, colliders and game components, and passes the addresses of those parts to the components
 * through SetContent. Spilled items differ in being described by a template, which every runner's
 * pusher receives.
 */
#include "content/race_templates.h"

#include <string>

#include "content/visuals/item_visuals.h"
#include "engine/animation/animator.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/particle_system.h"
#include "game/core/skin_type.h"
#include "game/track/change_grow_item_model_on_start.h"
#include "game/track/key_item.h"
#include "game/track/model_changer.h"
#include "game/track/money_item.h"
#include "game/track/neutral_grow_item.h"
#include "game/track/physics_layers.h"
#include "game/track/unit_grow_items_pusher.h"
#include "game/units/bot.h"
#include "game/units/grow_item_consume_effect.h"
#include "game/units/player.h"
#include "game/units/single_material_colorizer.h"
#include "game/units/unit_hands_ik.h"
#include "game/units/unit_muscles_resizer.h"
#include "game/units/unit_skin_changer.h"

namespace Tolvane::Content {
namespace {

using Core::UnitColor;
using Engine::SceneObject;
using Engine::Vector3;

constexpr float RUNNER_RADIUS = 0.4f;
constexpr float RUNNER_HEIGHT = 1.8f;
// Used for everything that can be picked up. For items whose trigger is centred 0.4 up, a runner
// of radius 0.4 makes contact from 0.9 away along the ground.
constexpr float ITEM_TRIGGER_RADIUS = 0.5f;
constexpr float PUSH_FORCE = 0.9f;
// Above the heads, so the runners beside the fallen one do not catch the items as they leave.
constexpr Vector3 PUSH_OFFSET{0.0f, 2.4f, 0.0f};
// Enough spilled items for two knock-downs of a full runner before the first are picked up.
constexpr int WARM_ITEMS = 10;

// Gives the prefix for object names such as RedBot or BlueGrowItem. Any value outside the four
// runner colours falls through to Common.
const char* ColorName(UnitColor color) {
  switch (color) {
    case UnitColor::Red:
      return "Red";
    case UnitColor::Blue:
      return "Blue";
    case UnitColor::Green:
      return "Green";
    case UnitColor::Purple:
      return "Purple";
    default:
      return "Common";
  }
}

// The centre is relative to the object. The collider is returned so that callers can change its
// layer or pass it to the item component.
Engine::Collider& AddTrigger(SceneObject& o, float radius, Vector3 centre = Vector3::Zero()) {
  auto& trigger = o.AddComponent<Engine::SphereCollider>(radius);
  trigger.SetIsTrigger(true);
  trigger.SetCenter(centre);
  return trigger;
}

void BuildNeutralItem(SceneObject& root, const ItemMeshes& meshes) {
  BuildNeutralItemModel(root, meshes);
  auto& item = root.AddComponent<Track::NeutralGrowItem>();
  auto& body = root.AddComponent<Engine::RigidBody>();
  body.SetMass(0.2f);
  body.SetDrag(0.8f);
  // Two spheres share the object: this small solid one lets the item rest on and bump into things,
  // while the wider trigger detects the pick-up. Separate layers let the two collide with
  // different things.
  auto& solid = root.AddComponent<Engine::SphereCollider>(0.22f);
  solid.SetLayer(Track::DROPPED_ITEMS_LAYER);
  Engine::Collider& trigger = AddTrigger(root, ITEM_TRIGGER_RADIUS);
  trigger.SetLayer(Track::DROPPED_ITEM_TRIGGERS_LAYER);
  item.SetContent({UnitColor::Common, &trigger, &body});
}

Engine::ParticleSystem& BuildConsumeBurst(SceneObject& unit, const std::shared_ptr<Engine::Material>& color) {
  SceneObject& o = unit.CreateChild("ConsumeBurst");
  o.GetTransform().SetLocalPosition({0.0f, 1.1f, 0.0f});
  Engine::ParticleBurst burst;
  // A missing material is allowed here and gives a white burst.
  burst.color = color ? color->GetColor() : Engine::Color::White();
  return o.AddComponent<Engine::ParticleSystem>(burst, 24);
}

}  // namespace

RaceAssets MakeRaceAssets() {
  RaceAssets assets;
  assets.colors = MakeUnitColorMaterials();
  // The order matters: a colour's numeric value is the index of its material, here and in the
  // builders below.
  assets.colorizerData = std::make_shared<const Units::ColorizerData>(
      std::vector<std::shared_ptr<Engine::Material>>{assets.colors[0], assets.colors[1], assets.colors[2],
                                                     assets.colors[3]});
  assets.runnerController = MakeRunnerAnimatorController();
  assets.flashMaterial =
      std::make_shared<Engine::Material>("ConsumeFlash", Engine::Color(1.0f, 0.97f, 0.85f));
  assets.flashMaterial->SetSmoothness(0.9f);
  assets.softFlashMaterial =
      std::make_shared<Engine::Material>("ConsumeFlashSoft", Engine::Color(0.62f, 0.58f, 0.52f));
  assets.items = std::make_shared<const ItemMeshes>(MakeItemMeshes());
  // Must follow the line that makes the items, since the template copies the shared pointer and
  // dereferences it when it builds.
  assets.neutralItem = NeutralItemTemplate(assets.items);
  // One instance for the whole level. BuildRunner passes it on as a non-const pointer, even though
  // it receives the assets as const.
  assets.runnerMeshes = std::make_shared<PartMeshes>();
  assets.marks = MakeRunnerMarkMeshes();
  return assets;
}

Engine::Template NeutralItemTemplate(std::shared_ptr<const ItemMeshes> meshes) {
  // The lambda owns a share of the meshes, so they live as long as the template or any copy of it.
  return {"NeutralGrowItem",
          [meshes = std::move(meshes)](SceneObject& root) { BuildNeutralItem(root, *meshes); }};
}

// Adds the components first and fills in several of them later, once the visuals they refer to
// exist. The colour picks the paint, the layer and, for a bot, the name. It is used as an
// unchecked index, so it must be one that the assets hold a material for.
SceneObject& BuildRunner(SceneObject& parent, const RaceAssets& assets, RunnerRole role, UnitColor color,
                         Vector3 position) {
  const std::string name = role == RunnerRole::Player ? "Player" : std::string(ColorName(color)) + "Bot";
  SceneObject& o = parent.CreateChild(name);
  o.GetTransform().SetPosition(position);
  const auto& paint = assets.colors[static_cast<std::size_t>(color)];

  // The unit, its skin changer and then the flash, so the flash finds the skin the unit puts on.
  Units::Player* player = nullptr;
  // A bot needs only its colour and is complete at once. The player also needs the flash, which is
  // added further down, so its pointer is kept until then.
  if (role == RunnerRole::Player) {
    player = &o.AddComponent<Units::Player>();
  } else {
    o.AddComponent<Units::Bot>().SetContent({color});
  }
  auto& skins = o.AddComponent<Units::UnitSkinChanger>();
  auto& flash = o.AddComponent<Units::GrowItemConsumeEffect>();

  const RunnerVisuals look =
      BuildRunnerVisuals(o, paint, {.onlySkin = std::nullopt, .meshes = assets.runnerMeshes.get()});
  Units::UnitSkinChanger::Content skinContent;
  Units::GrowItemConsumeEffect::Content flashContent;
  flashContent.effectMaterial = assets.flashMaterial;
  flashContent.softEffectMaterial = assets.softFlashMaterial;
  flashContent.particle = &BuildConsumeBurst(o, paint);
  // Each skin is recorded twice: as a config for the skin changer and as a pair of renderers for
  // the flash. Bodies and heads are appended together, so the same index in both lists means the
  // same skin.
  for (const RunnerSkinParts& skin : look.skins) {
    skinContent.configs.push_back({skin.type, skin.head, skin.body});
    flashContent.bodies.emplace_back(skin.bodyRenderer);
    flashContent.heads.emplace_back(skin.headRenderer);
  }
  skins.SetContent(std::move(skinContent));
  flash.SetContent(std::move(flashContent));
  if (player) player->SetContent({color, &flash});

  // Collects what changes with the runner's size: the muscle meshes, the model between its two
  // limits, and bones that each have limits of their own.
  Units::UnitMusclesResizer::Content body;
  for (auto* mesh : look.muscleMeshes) body.meshes.emplace_back(mesh);
  body.transform = look.model;
  body.from = look.modelFrom;
  body.to = look.modelTo;
  for (const RunnerBoneScale& bone : look.boneScales) {
    body.bones.push_back({&bone.bone->GetSceneObject(), bone.from, bone.to});
  }
  o.AddComponent<Units::UnitMusclesResizer>().SetContent(std::move(body));

  auto& animator = o.AddComponent<Engine::Animator>(assets.runnerController);
  // Needs the finished visuals, because it binds the controller's animation to the limbs in them.
  BindRunnerLimbs(animator, look);
  o.AddComponent<Units::UnitHandsIK>().SetContent({&animator});

  auto& capsule = o.AddComponent<Engine::CapsuleCollider>(RUNNER_RADIUS, RUNNER_HEIGHT);
  // Raised by half its height, 0.9 of 1.8, so the capsule stands on the object's origin, which is
  // at the feet.
  capsule.SetCenter({0.0f, RUNNER_HEIGHT * 0.5f, 0.0f});
  capsule.SetLayer(Track::RunnerLayer(color));
  auto& rigidbody = o.AddComponent<Engine::RigidBody>();
  rigidbody.SetMass(60.0f);
  // Without this, collisions could tip the capsule over; turning is left to code.
  rigidbody.SetConstraints(Engine::RigidBodyConstraints::FreezeRotation);

  o.AddComponent<Track::UnitGrowItemsPusher>().SetContent(
      {assets.neutralItem, PUSH_OFFSET, PUSH_FORCE, WARM_ITEMS});
  return o;
}

Track::GrowItem& BuildGrowItem(SceneObject& parent, const RaceAssets& assets, UnitColor color,
                                   Vector3 position) {
  SceneObject& o = parent.CreateChild(std::string(ColorName(color)) + "GrowItem");
  o.GetTransform().SetPosition(position);
  auto& item = o.AddComponent<Track::GrowItem>();
  Track::ModelChanger::Content models;
  // Every model is built up front. Each is registered with the changer under its type and gets its
  // own colorizer, so whichever one is shown can take the item's colour.
  for (const GrowItemModel& model : BuildGrowItemModels(o, *assets.items)) {
    models.configs.push_back({model.type, model.model});
    model.model->AddComponent<Units::SingleMaterialColorizer>().SetContent(
        {model.colorRenderer, assets.colorizerData, model.colorSlot});
  }
  auto& changer = o.AddComponent<Track::ModelChanger>();
  changer.SetContent(std::move(models));
  o.AddComponent<Track::ChangeGrowItemModelOnStart>().SetContent({&changer});
  // The player always runs in red; its own food carries the rim.
  AddRunnerMark(o, *assets.marks, assets.colors[static_cast<std::size_t>(color)], color, {0.0f, 0.02f, 0.0f},
                0.85f, MarkStance::Lying, color == UnitColor::Red);
  // Centred 0.4 up with radius 0.5, the trigger spans heights from -0.1 to 0.9, so it reaches just
  // below the ground and up a runner's legs.
  Engine::Collider& trigger = AddTrigger(o, ITEM_TRIGGER_RADIUS, {0.0f, 0.4f, 0.0f});
  item.SetContent({color, &trigger});
  return item;
}

SceneObject& BuildCoin(SceneObject& parent, const RaceAssets& assets, Vector3 position, int worth) {
  SceneObject& o = parent.CreateChild("Coin");
  o.GetTransform().SetPosition(position);
  BuildCoinModel(o, *assets.items);
  Engine::Collider& trigger = AddTrigger(o, ITEM_TRIGGER_RADIUS, {0.0f, 0.4f, 0.0f});
  // The worth is passed on as given, with no check of its range.
  o.AddComponent<Track::MoneyItem>().SetContent({&trigger, worth});
  return o;
}

SceneObject& BuildKey(SceneObject& parent, const RaceAssets& assets, Vector3 position) {
  SceneObject& o = parent.CreateChild("Key");
  o.GetTransform().SetPosition(position);
  BuildKeyModel(o, *assets.items);
  Engine::Collider& trigger = AddTrigger(o, ITEM_TRIGGER_RADIUS, {0.0f, 0.4f, 0.0f});
  o.AddComponent<Track::KeyItem>().SetContent({&trigger});
  return o;
}

Track::PlatformObjectsHolder& BuildPlatformHolder(
    SceneObject& parent, Vector3 centre, Vector3 size, std::vector<Engine::Ref<Track::GrowItem>> items) {
  SceneObject& o = parent.CreateChild("PlatformHolder");
  o.GetTransform().SetPosition(centre);
  auto& box = o.AddComponent<Engine::BoxCollider>(size);
  box.SetIsTrigger(true);
  auto& holder = o.AddComponent<Track::PlatformObjectsHolder>();
  // The items were already built by the caller, and only the list of references moves in here. The
  // second list starts empty.
  holder.SetContent({std::move(items), {}});
  return holder;
}

}  // namespace Tolvane::Content
