/*
 * Builds the podium as two cylinders added under a stage, each painted with a material made for it
 * alone, so recolouring one leaves the other as it was.
 */
#include "content/stage_props.h"

#include "engine/render/mesh_renderer.h"
#include "engine/render/primitive_mesh.h"

namespace Tolvane::Content {

std::shared_ptr<Engine::Material> PaintMaterial(std::string name, Engine::Color color, float smoothness) {
  auto material = std::make_shared<Engine::Material>(std::move(name), color);
  material->SetSmoothness(smoothness);
  return material;
}

void BuildPodium(Engine::SceneObject& stage, const PodiumShape& shape, Engine::Color rimColor) {
  Engine::SceneObject& podium = stage.CreateChild("Podium");
  // Half the height down puts the drum's top at y 0. With the default shape it spans -0.3 to 0,
  // and the rim, from -0.525 to -0.275, overlaps its foot by 0.025.
  podium.GetTransform().SetLocalPosition({0.0f, -shape.height * 0.5f, 0.0f});
  podium.AddComponent<Engine::MeshRenderer>(Engine::PrimitiveMesh::Cylinder(shape.radius, shape.height, 48),
                                            PaintMaterial("Podium", {0.98f, 0.98f, 1.0f}));
  Engine::SceneObject& rim = stage.CreateChild("Rim");
  rim.GetTransform().SetLocalPosition({0.0f, shape.rimCentreY, 0.0f});
  rim.AddComponent<Engine::MeshRenderer>(
      Engine::PrimitiveMesh::Cylinder(shape.rimRadius, shape.rimHeight, 48), PaintMaterial("Rim", rimColor));
}

}  // namespace Tolvane::Content
