#pragma once
// Meshes built in code: a box, a UV sphere, a capsule, a cylinder and a cone standing on the Y
// axis, a torus lying in the XZ plane, any outline turned about the Y axis, and a plane facing up;
// all centred on the origin (a turned outline where its points say), with unit normals, uvs in
// [0, 1] and one sub-mesh. Bodies may carry a "muscle" blend shape that swells their middle.
#include <memory>
#include <span>
#include <string>

#include "engine/math/quaternion.h"
#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/render/mesh.h"

namespace Engine {

struct CapsuleShape {
  float radius = 0.5f;
  float height = 2.0f;  // end to end, at least 2 * radius
  int segments = 24;    // around the axis
  int capRings = 8;     // from each pole to the equator
  int bodyRings = 6;    // along the straight part, so the muscle shape has vertices to move
  float muscleBulge = 0.0f;  // above 0: adds the muscle blend shape (a fraction of the width)
};

// One mesh placed into a combined mesh: scaled (by positive factors), turned, moved, and put in
// sub-mesh `subMesh` of the result.
struct MeshPiece {
  std::shared_ptr<const Mesh> mesh;
  Vector3 position{};
  Quaternion rotation = Quaternion::Identity();
  Vector3 scale = Vector3::One();
  int subMesh = 0;
};

class PrimitiveMesh {
 public:
  static constexpr const char* MuscleShapeName = "Muscle";

  static std::shared_ptr<Mesh> Box(Vector3 size = Vector3::One());
  static std::shared_ptr<Mesh> Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
  static std::shared_ptr<Mesh> Capsule(const CapsuleShape& shape = {});
  static std::shared_ptr<Mesh> Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
  // Base of the given radius at -height/2, apex at +height/2, with a closed base.
  static std::shared_ptr<Mesh> Cone(float radius = 0.5f, float height = 1.0f, int segments = 24);
  // A ring about the Y axis: `radius` to the middle of the tube, `tube` the tube's own radius.
  static std::shared_ptr<Mesh> Torus(float radius = 0.5f, float tube = 0.15f, int segments = 32, int sides = 16);
  // The outline, points (distance from the axis, height) from top to bottom, turned about Y.
  // Normals are smooth along the outline except where a point is repeated, which makes a sharp
  // edge; an end at distance 0 closes the surface there. Fewer than two points give an empty mesh.
  static std::shared_ptr<Mesh> Lathe(std::span<const Vector2> outline, int segments = 24, std::string name = "Lathe");
  // The pieces baked into one mesh with a sub-mesh per material slot (0 up to the highest
  // `subMesh` named; a slot no piece fills is empty), so a model of many parts draws as one
  // renderer. Blend shapes of the pieces are not carried over; a piece without a mesh is skipped.
  static std::shared_ptr<Mesh> Combine(std::span<const MeshPiece> pieces, std::string name = "Combined");
  // A round slab in the XY plane, `thickness` deep along Z, cut into `sectors` equal wedges, each
  // its own sub-mesh (front and back faces) so each can take a material; the rim is sub-mesh
  // `sectors`. Wedge k is centred on the angle 360·k / sectors turned from +Y towards −X (about
  // +Z), so a wheel turned by −a degrees about Z shows at +Y the wedge centred on a.
  static std::shared_ptr<Mesh> Disc(float radius = 0.5f, float thickness = 0.1f, int sectors = 1,
                                    int segmentsPerSector = 6);
  // In the XZ plane, normal +Y, `subdivisions` quads along each side.
  static std::shared_ptr<Mesh> Plane(float width = 10.0f, float depth = 10.0f, int subdivisions = 1);

  // Adds a blend shape that widens the mesh around its Y axis, most at half height and not at
  // all at the top and bottom: at weight 100 the middle is `bulge` times wider. Normals follow
  // the new slope. Returns the shape's index.
  static int AddMuscleBlendShape(Mesh& mesh, float bulge, std::string name = MuscleShapeName);
};

}  // namespace Engine
