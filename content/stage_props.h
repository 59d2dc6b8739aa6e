#pragma once
// Pieces the menu stage and the shop's preview stage share: a plain material and the podium a
// figure stands on (a white drum whose top is at the stage's height, over a coloured rim).
#include <memory>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/math/color.h"
#include "engine/render/material.h"

namespace Tolvane::Content {

std::shared_ptr<Engine::Material> PaintMaterial(std::string name, Engine::Color color,
                                                float smoothness = 0.4f);

struct PodiumShape {
  float radius = 1.3f;
  float height = 0.3f;
  float rimRadius = 1.45f;
  float rimHeight = 0.25f;
  float rimCentreY = -0.4f;  // the rim's middle, below the drum
};

void BuildPodium(Engine::SceneObject& stage, const PodiumShape& shape, Engine::Color rimColor);

}  // namespace Tolvane::Content
