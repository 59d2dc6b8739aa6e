/*
 * Builds meshes from formulas and hands each one back as a finished Mesh. Round shapes are
 * described as a profile of radii and heights that Revolve spins about the Y axis, while flat
 * parts add their own vertices; both gather in a Builder, whose Finish moves the arrays into the
 * mesh. Box, sphere, cylinder and cone are built at full size and also linked to a shared unit
 * mesh with the scale that stretches it to them. That cache, guarded by a mutex, is the only state
 * kept between calls. Combine and the muscle shape work on meshes that already exist.
 */
#include "engine/render/primitive_mesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <mutex>

namespace Engine {

namespace {

// Positions, normals and uvs run in parallel: entry i of each describes vertex i, and the
// triangles refer to that i.
struct Builder {
  std::vector<Vector3> positions;
  std::vector<Vector3> normals;
  std::vector<Vector2> uvs;
  std::vector<std::uint32_t> indices;

  // Normalises the normal here, so callers may pass any length as long as the direction is right.
  // The index returned is the one to give to Triangle.
  std::uint32_t Add(Vector3 p, Vector3 n, Vector2 uv) {
    positions.push_back(p);
    normals.push_back(n.Normalized());
    uvs.push_back(uv);
    return static_cast<std::uint32_t>(positions.size() - 1);
  }
  void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) { indices.insert(indices.end(), {a, b, c}); }

  // Moves the arrays out, so a builder yields one mesh and is not used again afterwards.
  std::shared_ptr<Mesh> Finish(std::string name) {
    auto mesh = std::make_shared<Mesh>(std::move(name));
    mesh->SetPositions(std::move(positions));
    mesh->SetNormals(std::move(normals));
    mesh->SetUVs(std::move(uvs));
    mesh->SetIndices(std::move(indices));
    return mesh;
  }
};

// A point of a surface of revolution about Y: distance from the axis, height, the normal's
// outward and upward parts, and the texture's v.
struct ProfilePoint {
  float radius;
  float y;
  // Only the ratio of the two parts matters, as Add brings the spun normal to length 1.
  float normalOut;
  float normalUp;
  float v;
};

// Turns a profile (top to bottom) about the Y axis. Yaw goes from +Z towards +X.
void Revolve(Builder& b, const std::vector<ProfilePoint>& profile, int segments) {
  // Vertices already in the builder shift every index by this much, so a surface can be added
  // after others.
  const std::uint32_t first = static_cast<std::uint32_t>(b.positions.size());
  // With 24 segments there are 25 columns: the last lies on the first but has u = 1 instead of 0.
  // Sharing one vertex would squeeze the whole texture backwards into the final segment.
  const std::uint32_t columns = static_cast<std::uint32_t>(segments) + 1;  // the seam is doubled for the uvs
  for (const ProfilePoint& p : profile) {
    for (int s = 0; s <= segments; ++s) {
      const float u = static_cast<float>(s) / static_cast<float>(segments);
      const float angle = u * 2.0f * Mathf::Pi;
      const Vector3 out{std::sin(angle), 0.0f, std::cos(angle)};
      b.Add(out * p.radius + Vector3{0, p.y, 0}, out * p.normalOut + Vector3{0, p.normalUp, 0}, {u, p.v});
    }
  }
  for (std::uint32_t ring = 0; ring + 1 < profile.size(); ++ring) {
    // A repeated point (a sharp edge) has no band of its own.
    if (profile[ring].radius == profile[ring + 1].radius && profile[ring].y == profile[ring + 1].y) continue;
    // At a pole all columns of the ring fall on one point, so one triangle of each quad would have
    // no area and is left out. The pole still keeps a vertex per column, each with its own u and
    // normal.
    const bool topPole = profile[ring].radius <= 0.0f;
    const bool bottomPole = profile[ring + 1].radius <= 0.0f;
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
      // a and bb lie on the upper ring, c and d right below them. With first 0 and 25 columns,
      // ring 1 and s 2 give a = 27, bb = 28, c = 52, d = 53.
      const std::uint32_t a = first + ring * columns + s, bb = a + 1;
      const std::uint32_t c = a + columns, d = c + 1;
      if (!topPole) b.Triangle(a, c, bb);
      if (!bottomPole) b.Triangle(bb, c, d);
    }
  }
}

// Flat disc at height y facing up or down.
void Cap(Builder& b, float radius, float y, bool up, int segments) {
  // The cap has its own rim vertices even where a wall already has some at the same place, because
  // the flat normal must not blend with the wall's. It adds segments + 2 vertices: the centre,
  // then the rim with its first point repeated.
  const Vector3 normal = up ? Vector3::Up() : Vector3::Down();
  const std::uint32_t centre = b.Add({0, y, 0}, normal, {0.5f, 0.5f});
  for (int s = 0; s <= segments; ++s) {
    const float angle = static_cast<float>(s) / static_cast<float>(segments) * 2.0f * Mathf::Pi;
    b.Add({std::sin(angle) * radius, y, std::cos(angle) * radius}, normal,
          {0.5f + 0.5f * std::sin(angle), 0.5f + 0.5f * std::cos(angle)});
  }
  for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
    const std::uint32_t p = centre + 1 + s;
    // The rim runs from +Z towards +X, so the same order would face up on both caps; the lower one
    // swaps two corners to face down.
    if (up) {
      b.Triangle(centre, p, p + 1);
    } else {
      b.Triangle(centre, p + 1, p);
    }
  }
}

int AtLeast(int v, int lo) { return std::max(v, lo); }
// NaN, infinity, zero and negative values all yield the fallback, so a bad size gives a usable
// shape instead of broken vertices.
float Positive(float v, float fallback) { return std::isfinite(v) && v > 0.0f ? v : fallback; }

// Each face gets four vertices of its own, 24 in all, so that edges stay sharp and every face
// shows the full texture.
std::shared_ptr<Mesh> BuildBox(Vector3 size) {
  Builder b;
  const Vector3 half = size * 0.5f;
  const Vector3 faces[] = {Vector3::Right(), Vector3::Left(), Vector3::Up(), Vector3::Down(), Vector3::Forward(), Vector3::Back()};
  for (const Vector3& n : faces) {
    // With u = n x v the corners below wind clockwise seen from outside.
    const Vector3 v = std::fabs(n.y) > 0.5f ? Vector3::Forward() : Vector3::Up();
    // v was chosen not to be parallel to n, as the cross product would otherwise be zero and the
    // face would collapse.
    const Vector3 u = Vector3::Cross(n, v);
    // Works on a cube from -1 to 1 and scales by half the size. For size (2, 4, 6) the right
    // face's corner(-1, -1) is (1, -1, -1) scaled to (1, -2, -3).
    const auto corner = [&](float su, float sv) { return Vector3::Scale(n + u * su + v * sv, half); };
    const std::uint32_t p0 = b.Add(corner(-1, -1), n, {0, 0});
    const std::uint32_t p1 = b.Add(corner(-1, 1), n, {0, 1});
    const std::uint32_t p2 = b.Add(corner(1, 1), n, {1, 1});
    const std::uint32_t p3 = b.Add(corner(1, -1), n, {1, 0});
    b.Triangle(p0, p1, p2);
    b.Triangle(p0, p2, p3);
  }
  return b.Finish("Box");
}

// Rings are spaced evenly by angle from the top pole. With 4 rings, r = 1 is at 45 degrees: radius
// and height are both about 0.707 of the sphere's radius, and v is 0.75. The normal is simply the
// direction from the centre.
std::shared_ptr<Mesh> BuildSphere(float radius, int segments, int rings) {
  std::vector<ProfilePoint> profile;
  for (int r = 0; r <= rings; ++r) {
    const float t = static_cast<float>(r) / static_cast<float>(rings);
    const float phi = t * Mathf::Pi;
    const float s = r == 0 || r == rings ? 0.0f : std::sin(phi);  // exact zero at the poles
    profile.push_back({radius * s, radius * std::cos(phi), s, std::cos(phi), 1.0f - t});
  }
  Builder b;
  Revolve(b, profile, segments);
  return b.Finish("Sphere");
}

std::shared_ptr<Mesh> BuildCylinder(float radius, float height, int segments) {
  Builder b;
  // Both points carry the same outward normal, so the wall is smooth around and straight from top
  // to bottom.
  Revolve(b, {{radius, height * 0.5f, 1, 0, 1}, {radius, -height * 0.5f, 1, 0, 0}}, segments);
  Cap(b, radius, height * 0.5f, true, segments);
  Cap(b, radius, -height * 0.5f, false, segments);
  return b.Finish("Cylinder");
}

std::shared_ptr<Mesh> BuildCone(float radius, float height, int segments) {
  // The side's normal leans up by the slope: out and up in the ratio height : radius.
  const float slant = std::sqrt(radius * radius + height * height);
  // For radius 3 and height 4 the slant is 5, so the normal is 0.8 outwards and 0.6 up.
  const float out = height / slant, up = radius / slant;
  Builder b;
  Revolve(b, {{0.0f, height * 0.5f, out, up, 1}, {radius, -height * 0.5f, out, up, 0}}, segments);
  Cap(b, radius, -height * 0.5f, false, segments);
  return b.Finish("Cone");
}

// The unit meshes that stretched primitives point at, one per kind and cut, made on first use and
// let go once no mesh refers to them. They never change after they are made, so every world
// shares them; the lock keeps meshes built on several threads safe.
std::shared_ptr<const Mesh> SharedUnit(std::array<int, 3> key, std::shared_ptr<Mesh> (*make)(int, int)) {
  static std::mutex mutex;
  static std::map<std::array<int, 3>, std::weak_ptr<const Mesh>> units;
  // Held while the mesh is built too, so two threads asking for the same key get one mesh, not
  // two.
  const std::lock_guard lock(mutex);
  // A new key creates an empty slot. A slot whose mesh has been freed stays in the map and is
  // filled again below.
  std::weak_ptr<const Mesh>& slot = units[key];
  if (std::shared_ptr<const Mesh> unit = slot.lock()) return unit;
  std::shared_ptr<const Mesh> unit = make(key[1], key[2]);
  // Only a weak reference is stored; the caller's pointer is what keeps the unit alive.
  slot = unit;
  return unit;
}

// First part of the cache key. A cylinder and a cone with 24 segments both have the cut {24, 0},
// so the kind is what tells them apart.
enum UnitKind { UnitBox, UnitSphere, UnitCylinder, UnitCone };

// The scale must turn the unit's positions into those of the mesh, so both have to be built with
// the same cut.
std::shared_ptr<Mesh> Stretched(std::shared_ptr<Mesh> mesh, std::shared_ptr<const Mesh> unit, Vector3 scale) {
  mesh->SetStretch(std::move(unit), scale);
  return mesh;
}

}  // namespace

std::shared_ptr<Mesh> PrimitiveMesh::Box(Vector3 size) {
  const auto unit = SharedUnit({UnitBox, 0, 0}, [](int, int) { return BuildBox(Vector3::One()); });
  return Stretched(BuildBox(size), unit, size);
}

std::shared_ptr<Mesh> PrimitiveMesh::Sphere(float radius, int segments, int rings) {
  radius = Positive(radius, 0.5f);
  // The counts are raised before they enter the key, so asking for 1 segment or 3 finds the same
  // unit.
  segments = AtLeast(segments, 3);
  rings = AtLeast(rings, 2);
  const auto unit = SharedUnit({UnitSphere, segments, rings}, [](int s, int r) { return BuildSphere(1.0f, s, r); });
  return Stretched(BuildSphere(radius, segments, rings), unit, {radius, radius, radius});
}

std::shared_ptr<Mesh> PrimitiveMesh::Cylinder(float radius, float height, int segments) {
  radius = Positive(radius, 0.5f);
  height = Positive(height, 2.0f);
  segments = AtLeast(segments, 3);
  const auto unit = SharedUnit({UnitCylinder, segments, 0}, [](int s, int) { return BuildCylinder(1.0f, 1.0f, s); });
  // The unit has radius 1 and height 1, so the sizes themselves are the scale: radius 0.5 and
  // height 2 give (0.5, 2, 0.5).
  return Stretched(BuildCylinder(radius, height, segments), unit, {radius, height, radius});
}

std::shared_ptr<Mesh> PrimitiveMesh::Cone(float radius, float height, int segments) {
  radius = Positive(radius, 0.5f);
  height = Positive(height, 1.0f);
  segments = AtLeast(segments, 3);
  const auto unit = SharedUnit({UnitCone, segments, 0}, [](int s, int) { return BuildCone(1.0f, 1.0f, s); });
  return Stretched(BuildCone(radius, height, segments), unit, {radius, height, radius});
}

std::shared_ptr<Mesh> PrimitiveMesh::Capsule(const CapsuleShape& shape) {
  const float radius = Positive(shape.radius, 0.5f);
  // The two caps alone take up twice the radius. Radius 0.5 with height 0.6 becomes height 1,
  // which keeps the straight part from going negative.
  const float height = std::max(Positive(shape.height, 2.0f), 2.0f * radius);
  const int segments = AtLeast(shape.segments, 3);
  const int capRings = AtLeast(shape.capRings, 1);
  const int bodyRings = AtLeast(shape.bodyRings, 1);
  // Height of the upper equator above the origin; radius 0.5 and height 2 give 0.5. The lower
  // equator mirrors it.
  const float halfStraight = height * 0.5f - radius;
  // v follows height, not the distance along the surface: 0 at the bottom pole and 1 at the top.
  const auto v = [&](float y) { return (y + height * 0.5f) / height; };
  std::vector<ProfilePoint> profile;
  for (int r = 0; r <= capRings; ++r) {  // top cap, pole to equator
    const float phi = static_cast<float>(r) / static_cast<float>(capRings) * Mathf::Pi * 0.5f;
    const float s = r == 0 ? 0.0f : std::sin(phi);
    const float y = halfStraight + radius * std::cos(phi);
    profile.push_back({radius * s, y, s, std::cos(phi), v(y)});
  }
  // A capsule no taller than it is wide is a sphere: no straight part, one equator.
  const bool straight = halfStraight > 1e-6f;
  // The equators come from the cap loops, so only rings strictly between them are added: 6 body
  // rings mean 5 extra rows.
  for (int r = 1; straight && r < bodyRings; ++r) {  // the straight part between the equators
    const float y = halfStraight - 2.0f * halfStraight * static_cast<float>(r) / static_cast<float>(bodyRings);
    profile.push_back({radius, y, 1.0f, 0.0f, v(y)});
  }
  // Without a straight part the top cap has already placed the equator, so this starts one ring
  // lower.
  for (int r = straight ? 0 : 1; r <= capRings; ++r) {  // bottom cap, equator to pole
    const float phi = Mathf::Pi * 0.5f + static_cast<float>(r) / static_cast<float>(capRings) * Mathf::Pi * 0.5f;
    const float s = r == capRings ? 0.0f : std::sin(phi);
    const float y = -halfStraight + radius * std::cos(phi);
    profile.push_back({radius * s, y, s, std::cos(phi), v(y)});
  }
  Builder b;
  Revolve(b, profile, segments);
  auto mesh = b.Finish("Capsule");
  // Runs on the finished mesh because the shape needs its positions, normals and bounds. NaN, zero
  // or negative adds none.
  if (std::isfinite(shape.muscleBulge) && shape.muscleBulge > 0.0f) AddMuscleBlendShape(*mesh, shape.muscleBulge);
  return mesh;
}

std::shared_ptr<Mesh> PrimitiveMesh::Disc(float radius, float thickness, int sectors, int segmentsPerSector) {
  radius = Positive(radius, 0.5f);
  thickness = Positive(thickness, 0.1f);
  sectors = AtLeast(sectors, 1);
  segmentsPerSector = AtLeast(segmentsPerSector, 1);
  const float half = thickness * 0.5f;
  const float wedge = 2.0f * Mathf::Pi / static_cast<float>(sectors);
  // Angle 0 is at +Y and 90 degrees at -X.
  const auto rim = [&](float angle, float z) { return Vector3{-std::sin(angle) * radius, std::cos(angle) * radius, z}; };
  const auto uv = [](float angle) { return Vector2{0.5f - 0.5f * std::sin(angle), 0.5f + 0.5f * std::cos(angle)}; };
  Builder b;
  // One index list per sector and a last one for the rim; each becomes a sub-mesh in that order.
  std::vector<std::vector<std::uint32_t>> lists(static_cast<std::size_t>(sectors) + 1);
  for (int k = 0; k < sectors; ++k) {
    auto& list = lists[static_cast<std::size_t>(k)];
    // Starting half a wedge early centres sector k on k * wedge. With 4 sectors, sector 0 runs
    // from -45 to 45 degrees and sector 1 from 45 to 135.
    const float from = (static_cast<float>(k) - 0.5f) * wedge;
    for (const float z : {-half, half}) {
      const Vector3 normal{0.0f, 0.0f, z < 0.0f ? -1.0f : 1.0f};
      const std::uint32_t centre = b.Add({0.0f, 0.0f, z}, normal, {0.5f, 0.5f});
      for (int s = 0; s <= segmentsPerSector; ++s) {
        const float angle = from + wedge * static_cast<float>(s) / static_cast<float>(segmentsPerSector);
        b.Add(rim(angle, z), normal, uv(angle));
      }
      for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segmentsPerSector); ++s) {
        const std::uint32_t p = centre + 1 + s;
        // Counter-clockwise seen from the side the face looks to.
        if (z < 0.0f) {
          // The two faces look opposite ways, so their corner orders mirror each other.
          list.insert(list.end(), {centre, p + 1, p});
        } else {
          list.insert(list.end(), {centre, p, p + 1});
        }
      }
    }
  }
  auto& band = lists.back();
  const int segments = sectors * segmentsPerSector;
  for (int s = 0; s <= segments; ++s) {
    // Begins at the same half-wedge offset as sector 0, so the rim's vertices meet the sector
    // edges. They are separate vertices because their normals point outwards, not along Z.
    const float angle = (static_cast<float>(s) / static_cast<float>(segments) - 0.5f / static_cast<float>(sectors)) *
                        2.0f * Mathf::Pi;
    const Vector3 out{-std::sin(angle), std::cos(angle), 0.0f};
    const float u = static_cast<float>(s) / static_cast<float>(segments);
    b.Add(rim(angle, -half), out, {u, 0.0f});
    b.Add(rim(angle, half), out, {u, 1.0f});
  }
  // The rim was added last, two vertices per step. With 4 sectors of 6 segments there are 114
  // vertices, 50 of them on the rim, so it starts at 64.
  const std::uint32_t first = static_cast<std::uint32_t>(b.positions.size()) - 2 * static_cast<std::uint32_t>(segments + 1);
  for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
    const std::uint32_t a = first + 2 * s;
    // a and a + 1 are the -Z and +Z edges at this step, a + 2 and a + 3 those at the next.
    band.insert(band.end(), {a, a + 2, a + 1, a + 1, a + 2, a + 3});
  }
  // The builder's own index list is empty here; the triangles arrive through the sub-mesh lists
  // set next.
  auto mesh = b.Finish("Disc");
  mesh->SetSubMeshIndices(lists);
  return mesh;
}

std::shared_ptr<Mesh> PrimitiveMesh::Torus(float radius, float tube, int segments, int sides) {
  radius = Positive(radius, 0.5f);
  // A tube thicker than the ring's radius would carry its inner side past the axis to a negative
  // radius; at equality it just touches the axis.
  tube = std::min(Positive(tube, 0.15f), radius);
  segments = AtLeast(segments, 3);
  sides = AtLeast(sides, 3);
  // The tube's circle, from its top round the outside: a lathe outline that closes on itself.
  std::vector<ProfilePoint> profile;
  // The last point repeats the first in place but has v = 0 instead of 1, which closes the tube
  // without smearing the texture.
  for (int i = 0; i <= sides; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(sides);
    const float a = t * 2.0f * Mathf::Pi;
    const float out = std::sin(a), up = std::cos(a);
    profile.push_back({radius + tube * out, tube * up, out, up, 1.0f - t});
  }
  Builder b;
  Revolve(b, profile, segments);
  return b.Finish("Torus");
}

std::shared_ptr<Mesh> PrimitiveMesh::Lathe(std::span<const Vector2> outline, int segments, std::string name) {
  segments = AtLeast(segments, 3);
  Builder b;
  if (outline.size() < 2) return b.Finish(std::move(name));
  // Each segment's outward normal in the (out, up) plane; a zero-length one is a crease.
  const auto normalOf = [&](std::size_t i) -> Vector2 {
    const Vector2 d{outline[i + 1].x - outline[i].x, outline[i + 1].y - outline[i].y};
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    if (length < 1e-6f) return {0.0f, 0.0f};
    // A vertical step down, d = (0, -1), gives (1, 0), straight out; a step outwards at the top, d
    // = (1, 0), gives (0, 1), straight up.
    return {-d.y / length, d.x / length};  // going down the outline, out is to the left of travel
  };
  float total = 0.0f;
  std::vector<float> along{0.0f};
  // Measures the distance along the outline so that v falls evenly from 1 at the first point to 0
  // at the last, however unevenly the points are spaced. A repeated point adds no length, so both
  // copies share the same v.
  for (std::size_t i = 0; i + 1 < outline.size(); ++i) {
    total += std::hypot(outline[i + 1].x - outline[i].x, outline[i + 1].y - outline[i].y);
    along.push_back(total);
  }
  std::vector<ProfilePoint> profile;
  for (std::size_t i = 0; i < outline.size(); ++i) {
    const bool creaseBefore = i > 0 && outline[i] == outline[i - 1];
    const bool creaseAfter = i + 1 < outline.size() && outline[i] == outline[i + 1];
    // A plain point sums the normals of the segments on both sides, which after scaling to length
    // 1 points midway between them. At a repeated point the first copy takes the segment before
    // and the second the one after: for (0, 1), (1, 1), (1, 1), (1, 0) they face up and out.
    Vector2 n{0.0f, 0.0f};
    if (i > 0 && !creaseBefore) n = n + normalOf(i - 1);
    if (i + 1 < outline.size() && !creaseAfter) n = n + normalOf(i);
    if (creaseBefore && i + 1 < outline.size()) n = normalOf(i);
    if (creaseAfter && i > 0) n = normalOf(i - 1);
    const float length = std::sqrt(n.x * n.x + n.y * n.y);
    if (length > 1e-6f) n = {n.x / length, n.y / length};
    const float v = total > 0.0f ? 1.0f - along[i] / total : 0.0f;
    // A negative distance is pulled onto the axis, where Revolve treats it as a pole.
    profile.push_back({std::max(outline[i].x, 0.0f), outline[i].y, n.x, n.y, v});
  }
  Revolve(b, profile, segments);
  return b.Finish(std::move(name));
}

std::shared_ptr<Mesh> PrimitiveMesh::Combine(std::span<const MeshPiece> pieces, std::string name) {
  std::vector<Vector3> positions, normals;
  std::vector<Vector2> uvs;
  std::vector<std::vector<std::uint32_t>> lists;
  for (const MeshPiece& piece : pieces) {
    if (!piece.mesh || piece.subMesh < 0) continue;
    const Mesh& m = *piece.mesh;
    // Vertices of earlier pieces come first, so with 100 of them this piece's index 5 becomes 105.
    const auto base = static_cast<std::uint32_t>(positions.size());
    const Vector3 s = piece.scale;
    for (std::size_t v = 0; v < m.VertexCount(); ++v) {
      // Scale first, then rotation, then position, so the scale acts along the piece's own axes.
      positions.push_back(piece.position + piece.rotation * Vector3::Scale(m.Positions()[v], s));
      // Normals go through the inverse of the scale, so they stay square to stretched surfaces.
      const Vector3 n = v < m.Normals().size() ? m.Normals()[v] : Vector3::Up();
      // A zero factor leaves the component as it is rather than dividing by zero. With scale (2,
      // 1, 1), the normal (0.707, 0.707, 0) becomes (0.354, 0.707, 0), then about (0.447, 0.894,
      // 0).
      const auto inv = [](float a, float b) { return b != 0.0f ? a / b : a; };
      normals.push_back((piece.rotation * Vector3{inv(n.x, s.x), inv(n.y, s.y), inv(n.z, s.z)}).Normalized());
      uvs.push_back(v < m.UVs().size() ? m.UVs()[v] : Vector2{});
    }
    if (lists.size() <= static_cast<std::size_t>(piece.subMesh)) lists.resize(static_cast<std::size_t>(piece.subMesh) + 1);
    // Taken after the resize, which may move the lists. Pieces naming the same slot append to one
    // list.
    auto& list = lists[static_cast<std::size_t>(piece.subMesh)];
    for (const std::uint32_t i : m.Indices()) list.push_back(base + i);
  }
  auto mesh = std::make_shared<Mesh>(std::move(name));
  mesh->SetPositions(std::move(positions));
  mesh->SetNormals(std::move(normals));
  mesh->SetUVs(std::move(uvs));
  mesh->SetSubMeshIndices(lists);
  return mesh;
}

std::shared_ptr<Mesh> PrimitiveMesh::Plane(float width, float depth, int subdivisions) {
  width = Positive(width, 10.0f);
  depth = Positive(depth, 10.0f);
  subdivisions = AtLeast(subdivisions, 1);
  Builder b;
  const int n = subdivisions;
  // Lays down (n + 1) by (n + 1) vertices row by row along Z; neighbouring quads share them, as
  // the normal is the same everywhere.
  for (int j = 0; j <= n; ++j) {
    for (int i = 0; i <= n; ++i) {
      const float u = static_cast<float>(i) / static_cast<float>(n);
      const float w = static_cast<float>(j) / static_cast<float>(n);
      b.Add({(u - 0.5f) * width, 0.0f, (w - 0.5f) * depth}, Vector3::Up(), {u, w});
    }
  }
  // Matches the order the vertices were added in: with n = 2 a row holds 3, so at(1, 2) is 7.
  const auto at = [&](int i, int j) { return static_cast<std::uint32_t>(j * (n + 1) + i); };
  for (int j = 0; j < n; ++j) {
    for (int i = 0; i < n; ++i) {
      // Going from -X,-Z through -X,+Z to +X,+Z winds clockwise seen from above.
      b.Triangle(at(i, j), at(i, j + 1), at(i + 1, j + 1));
      b.Triangle(at(i, j), at(i + 1, j + 1), at(i + 1, j));
    }
  }
  return b.Finish("Plane");
}

int PrimitiveMesh::AddMuscleBlendShape(Mesh& mesh, float bulge, std::string name) {
  const auto& positions = mesh.Positions();
  const auto& normals = mesh.Normals();
  const Bounds bounds = mesh.GetBounds();
  const float bottom = bounds.Min().y;
  // A flat mesh has no height, and the floor keeps the divisions by span below from dividing by
  // zero.
  const float span = std::max(bounds.Size().y, 1e-6f);
  BlendShape shape{std::move(name), {}, {}};
  shape.positionDeltas.reserve(positions.size());
  // The widening is a factor s(y) = 1 + bulge * sin^2(pi * t) on x and z, t the height fraction.
  // A surface scaled that way has its normal n turned to (nx, s * ny - s' * (x nx + z nz), nz).
  for (std::size_t i = 0; i < positions.size(); ++i) {
    const Vector3 p = positions[i];
    const float t = (p.y - bottom) / span;
    const float sine = std::sin(Mathf::Pi * t);
    // A bulge of 0.3 gives 1.3 at half height, 1.15 at a quarter, and 1 at both ends.
    const float s = 1.0f + bulge * sine * sine;
    // The derivative s' with respect to y, hence the division by span. It is zero at the ends and
    // at half height.
    const float slope = bulge * Mathf::Pi * std::sin(2.0f * Mathf::Pi * t) / span;
    // Stores only the offset from the plain mesh. It is measured from the line x = z = 0, so a
    // mesh standing off that axis is also pushed away from it.
    shape.positionDeltas.push_back({p.x * (s - 1.0f), 0.0f, p.z * (s - 1.0f)});
    // Without one normal per vertex, the shape carries position offsets alone.
    if (normals.size() == positions.size()) {
      const Vector3 n = normals[i];
      const Vector3 turned = Vector3{n.x, s * n.y - slope * (p.x * n.x + p.z * n.z), n.z}.Normalized();
      // Added in full, the difference gives the turned unit normal.
      shape.normalDeltas.push_back(turned - n);
    }
  }
  return mesh.AddBlendShape(std::move(shape));
}

}  // namespace Engine
