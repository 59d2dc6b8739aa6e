#pragma once
// The look of what lies on the track, built under an item's object: the six grow-item models
// (the model changer switches them), the neutral item, coins and keys. Each grow-item model is
// one renderer whose slot colorSlot takes the item's colour; its other slots hold the parts that
// keep their own colours (a drumstick's bone, a mug's foam).
//   ChikensLeg  a drumstick: a plump meaty end on a white bone with a knobbly tip;
//   Pill        a two-tone capsule, one half coloured and one white;
//   Pig         a little round pig with a snout, ears, trotters and a curly tail;
//   Beer        a mug of the colour with a glass handle and a head of foam;
//   Donut       a ring of dough with coloured icing on top and white sprinkles;
//   Pizza       a slice with coloured cheese, a crust along its wide end and dark olives.
#include <array>
#include <memory>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/grow_item_type.h"

namespace Tolvane::Content {

struct GrowItemModel {
  Core::GrowItemType type = Core::GrowItemType::ChikensLeg;
  Engine::SceneObject* model = nullptr;
  Engine::MeshRenderer* colorRenderer = nullptr;  // slot colorSlot takes the unit colour
  int colorSlot = 0;
};

// The meshes and fixed materials of the track items, made once and shared by every item of a
// level (so two hundred items are a dozen meshes, not thousands).
struct ItemMeshes {
  std::array<std::shared_ptr<const Engine::Mesh>, 6> growItems;  // in GrowItemType order
  // Per grow-item model, its material slots; the colour slot holds the neutral material.
  std::array<std::vector<std::shared_ptr<Engine::Material>>, 6> growItemMaterials;
  std::shared_ptr<const Engine::Mesh> neutral, coin, key;
  // The same cut coarser, drawn from ItemFarDistance on (same sub-meshes, same materials).
  std::array<std::shared_ptr<const Engine::Mesh>, 6> farGrowItems;
  std::shared_ptr<const Engine::Mesh> farCoin, farKey;
  std::shared_ptr<Engine::Material> neutralMaterial, gold;
};
ItemMeshes MakeItemMeshes();

// The most triangles each kind of item mesh may have. A race shows a hundred items and coins at
// once, small on a phone's screen: detail beyond this is paid for in every frame and never seen.
// From this far from the camera an item is a few dozen pixels across on a phone and is drawn
// from its far mesh, cut with FarDetail of the sides of the near one.
inline constexpr float ItemFarDistance = 16.0f;
inline constexpr float FarDetail = 0.5f;

struct ItemTriangleBudgets {
  static constexpr int GrowItem = 1400;
  static constexpr int Neutral = 100;
  static constexpr int Coin = 400;
  static constexpr int Key = 300;
  // Any far mesh: the items a long way up the track are most of those in view.
  static constexpr int Far = 500;
};

// All six models under `item`, in GrowItemType order, all shown until a model changer picks one;
// coloured in the neutral material until a colouriser sets the item's colour.
std::vector<GrowItemModel> BuildGrowItemModels(Engine::SceneObject& item);
std::vector<GrowItemModel> BuildGrowItemModels(Engine::SceneObject& item, const ItemMeshes& meshes);
// The neutral item a fallen runner spills; returns its model object.
Engine::SceneObject& BuildNeutralItemModel(Engine::SceneObject& item);
Engine::SceneObject& BuildNeutralItemModel(Engine::SceneObject& item, const ItemMeshes& meshes);
// A coin and a key pickup; each returns its model object.
Engine::SceneObject& BuildCoinModel(Engine::SceneObject& item);
Engine::SceneObject& BuildCoinModel(Engine::SceneObject& item, const ItemMeshes& meshes);
Engine::SceneObject& BuildKeyModel(Engine::SceneObject& item);
Engine::SceneObject& BuildKeyModel(Engine::SceneObject& item, const ItemMeshes& meshes);

}  // namespace Tolvane::Content
