#pragma once
// The look of what lies on the track, built under an item's object: the six grow-item models
// (the model changer switches them), the neutral item, coins and keys. Each grow-item model has
// one renderer slot that takes the item's colour.
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/render/mesh_renderer.h"
#include "game/core/grow_item_type.h"

namespace Tolvane::Content {

struct GrowItemModel {
  CoreLogic::GrowItemType type = CoreLogic::GrowItemType::ChikensLeg;
  Engine::SceneObject* model = nullptr;
  Engine::MeshRenderer* colorRenderer = nullptr;  // slot colorSlot takes the unit colour
  int colorSlot = 0;
};

// All six models under `item`, in GrowItemType order, all shown until a model changer picks one;
// coloured in the neutral material until a colouriser sets the item's colour.
std::vector<GrowItemModel> BuildGrowItemModels(Engine::SceneObject& item);
// The neutral item a fallen runner spills; returns its model object.
Engine::SceneObject& BuildNeutralItemModel(Engine::SceneObject& item);
// A coin and a key pickup; each returns its model object.
Engine::SceneObject& BuildCoinModel(Engine::SceneObject& item);
Engine::SceneObject& BuildKeyModel(Engine::SceneObject& item);

}  // namespace Tolvane::Content
