/*
 * Checks a mesh's arrays, interleaves them into one vertex buffer and records the layout in a
 * vertex array object, so that drawing needs only a bind. All checks and the interleaving come
 * before the first GL call: a constructor that throws gets no destructor call, so GL objects made
 * earlier would leak. The GlApi is held by reference and must outlive the mesh, whose destructor
 * calls it with the GL context current.
 */
#include "app/render/gpu_mesh.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace Tolvane::App {

namespace {

using Engine::Vector3;

// The message is built by the caller even when the check passes, so calls belong outside loops
// over vertices or indices.
void Check(bool ok, const std::string& name, const std::string& what) {
  if (!ok) throw std::invalid_argument("mesh '" + name + "': " + what);
}

// Smooth normals from the faces, for meshes that come without them.
std::vector<Vector3> FaceNormals(const MeshSource& source) {
  // The cross product is left at its full length, twice the triangle's area, so large faces weigh
  // more in a shared vertex's normal. Triangle (0,0,0), (1,0,0), (0,1,0) adds (0,0,1) to its three
  // corners. Indices are used unchecked, so they must have been validated before.
  std::vector<Vector3> normals(source.positions.size());
  for (std::size_t i = 0; i + 2 < source.indices.size(); i += 3) {
    const auto a = source.indices[i], b = source.indices[i + 1], c = source.indices[i + 2];
    const Vector3 n =
        Vector3::Cross(source.positions[b] - source.positions[a], source.positions[c] - source.positions[a]);
    normals[a] += n;
    normals[b] += n;
    normals[c] += n;
  }
  for (Vector3& n : normals) n = n.Normalized();
  return normals;
}

}  // namespace

GpuMesh::GpuMesh(const GlApi& gl, const MeshSource& source, const std::string& name) : _gl(gl), _name(name) {
  const std::size_t vertexCount = source.positions.size();
  // Without normals there must be faces to compute them from; a mesh with no vertices passes.
  Check(!source.normals.empty() || vertexCount == 0 || !source.indices.empty(), name,
        "has neither normals nor faces");
  Check(source.normals.empty() || source.normals.size() == vertexCount, name,
        "has " + std::to_string(source.normals.size()) + " normals for " + std::to_string(vertexCount) +
            " vertices");
  Check(source.indices.size() % 3 == 0, name,
        "index count " + std::to_string(source.indices.size()) + " is not a multiple of 3");
  // The message is made only for a bad index: made for every index, it cost more than the upload.
  const auto pastTheEnd = std::find_if(source.indices.begin(), source.indices.end(),
                                       [&](std::uint32_t index) { return index >= vertexCount; });
  if (pastTheEnd != source.indices.end()) {
    Check(false, name,
          "index " + std::to_string(*pastTheEnd) + " is past the last vertex (" +
              std::to_string(vertexCount) + " vertices)");
  }
  // Shapes past the fourth are not drawn (the mesh cache warns about them).
  const auto shapes =
      source.blendShapes.first(std::min<std::size_t>(source.blendShapes.size(), MaxBlendShapes));
  for (std::size_t s = 0; s < shapes.size(); ++s) {
    const BlendShapeSource& shape = shapes[s];
    Check(shape.positionDeltas.size() == vertexCount, name,
          "blend shape " + std::to_string(s) + " has the wrong vertex count");
    Check(shape.normalDeltas.empty() || shape.normalDeltas.size() == vertexCount, name,
          "blend shape " + std::to_string(s) + " has the wrong normal count");
  }

  // Declared outside the branch because `normals` may view it until the interleaving is done.
  std::vector<Vector3> computedNormals;
  std::span<const Vector3> normals = source.normals;
  if (normals.empty()) {
    computedNormals = FaceNormals(source);
    normals = computedNormals;
  }

  _blendShapes = static_cast<int>(shapes.size());
  // Three floats each for position and normal, and six more per shape: two shapes make 18 floats,
  // a stride of 72 bytes.
  const std::size_t floatsPerVertex = 6 + 6 * static_cast<std::size_t>(_blendShapes);
  std::vector<float> interleaved;
  interleaved.reserve(vertexCount * floatsPerVertex);
  auto push = [&](Vector3 v) {
    interleaved.push_back(v.x);
    interleaved.push_back(v.y);
    interleaved.push_back(v.z);
  };
  for (std::size_t v = 0; v < vertexCount; ++v) {
    push(source.positions[v]);
    push(normals[v]);
    for (const BlendShapeSource& shape : shapes) {
      push(shape.positionDeltas[v]);
      // Zeros stand in for absent normal deltas, so every shape takes six floats and the offsets
      // below hold.
      push(shape.normalDeltas.empty() ? Vector3::Zero() : shape.normalDeltas[v]);
    }
  }
  _indexCount = static_cast<std::uint32_t>(source.indices.size());

  gl.GenVertexArrays(1, &_vertexArray);
  gl.GenBuffers(1, &_vertices);
  gl.GenBuffers(1, &_indices);
  // Bound before the buffers because the vertex array object records the index buffer binding and,
  // at each VertexAttribPointer call, the current vertex buffer.
  gl.BindVertexArray(_vertexArray);
  gl.BindBuffer(GL_ARRAY_BUFFER, _vertices);
  gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)),
                interleaved.data(), GL_STATIC_DRAW);
  gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indices);
  gl.BufferData(GL_ELEMENT_ARRAY_BUFFER,
                static_cast<GLsizeiptr>(source.indices.size() * sizeof(std::uint32_t)), source.indices.data(),
                GL_STATIC_DRAW);
  const auto stride = static_cast<GLsizei>(floatsPerVertex * sizeof(float));
  // Attributes 0/1 are position and normal, then each shape's position and normal deltas. The
  // attributes of absent shapes stay disabled and read as zero.
  for (GLuint attribute = 0; attribute < 2 + 2 * static_cast<GLuint>(_blendShapes); ++attribute) {
    gl.EnableVertexAttribArray(attribute);
    // Attributes are packed in order, 12 bytes each: the second shape's position deltas are
    // attribute 4, at byte 48.
    gl.VertexAttribPointer(
        attribute, 3, GL_FLOAT, GL_FALSE, stride,
        reinterpret_cast<const void*>(static_cast<std::uintptr_t>(attribute * 3 * sizeof(float))));
  }
  // Unbound so that a later index buffer binding does not replace the one recorded here.
  gl.BindVertexArray(0);
}

GpuMesh::~GpuMesh() {
  _gl.DeleteBuffers(1, &_indices);
  _gl.DeleteBuffers(1, &_vertices);
  _gl.DeleteVertexArrays(1, &_vertexArray);
}

void GpuMesh::Bind() const { _gl.BindVertexArray(_vertexArray); }

}  // namespace Tolvane::App
