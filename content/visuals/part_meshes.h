#pragma once
// The meshes the parts of a look are made of, each shape generated once: asking again with the
// same parameters gives the very same mesh. A runner's two arms, and every runner built with one
// set, then share their geometry, and the renderer uploads each shape once. Meshes handed out are
// shared, so nobody may change them (they are const for that reason).
#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/render/mesh.h"
#include "engine/render/primitive_mesh.h"

namespace Tolvane::Content {

class PartMeshes {
 public:
  using MeshPtr = std::shared_ptr<const Engine::Mesh>;

  PartMeshes() = default;
  // The coarser cuts it remembers refer back to it.
  PartMeshes(const PartMeshes&) = delete;
  PartMeshes& operator=(const PartMeshes&) = delete;

  // The primitives, with the parameters and defaults of Engine::PrimitiveMesh.
  MeshPtr Box(Engine::Vector3 size);
  MeshPtr Sphere(float radius, int segments = 24, int rings = 16);
  MeshPtr Capsule(const Engine::CapsuleShape& shape);
  MeshPtr Cylinder(float radius, float height, int segments = 24);
  MeshPtr Cone(float radius, float height, int segments = 24);
  MeshPtr Torus(float radius, float tube, int segments = 32, int sides = 16);
  MeshPtr Lathe(std::span<const Engine::Vector2> outline, int segments, const std::string& name);

  // The same shape cut with `detail` (0 to 1) of its segments, rings and sides, for drawing from
  // afar: null for a mesh these primitives did not make, or one already as coarse as it goes.
  MeshPtr Coarser(const MeshPtr& mesh, float detail);

  // Any other shape: `make` runs only the first time `kind` is asked for with these parameters.
  template <class Make>
  MeshPtr Shape(std::string_view kind, std::vector<float> parameters, const Make& make) {
    Key key{std::string(kind), std::move(parameters)};
    if (const auto it = _meshes.find(key); it != _meshes.end()) return it->second;
    MeshPtr mesh = make();
    _meshes.emplace(std::move(key), mesh);
    return mesh;
  }

  // Distinct shapes generated so far.
  std::size_t Size() const { return _meshes.size(); }

 private:
  struct Key {
    std::string kind;
    std::vector<float> parameters;
    // Spelled out: the web compiler's standard library has no three-way comparison of strings
    // and vectors yet.
    bool operator<(const Key& other) const {
      return std::tie(kind, parameters) < std::tie(other.kind, other.parameters);
    }
  };
  // `count` cut to `detail` of itself, never below `least` (nor above `count`).
  static int Cut(int count, float detail, int least);
  // Remembers how to make a coarser cut of `mesh`, once per mesh.
  MeshPtr Remember(MeshPtr mesh, std::function<MeshPtr(float)> coarser);

  std::map<Key, MeshPtr> _meshes;
  std::map<const Engine::Mesh*, std::function<MeshPtr(float)>> _coarser;
};

}  // namespace Tolvane::Content
