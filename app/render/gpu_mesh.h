#pragma once
// One mesh in GPU buffers: positions, normals and up to four blend shapes, with a triangle list.
#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "app/render/gl_api.h"
#include "engine/math/vector3.h"

namespace Tolvane::App {

struct BlendShapeSource {
  std::span<const Engine::Vector3> positionDeltas;
  std::span<const Engine::Vector3> normalDeltas;  // may be empty
};

// What the renderer needs to know of a mesh, borrowed for the time of the upload.
struct MeshSource {
  std::span<const Engine::Vector3> positions;
  std::span<const Engine::Vector3> normals;  // empty: computed from the faces
  std::span<const std::uint32_t> indices;    // triangles
  std::span<const BlendShapeSource> blendShapes;
};

class GpuMesh {
 public:
  static constexpr int MaxBlendShapes = 4;

  // Checks the data before the GPU sees it: an index past the last vertex or mismatched array
  // lengths throw std::invalid_argument naming the mesh, instead of reading out of bounds.
  GpuMesh(const GlApi& gl, const MeshSource& source, const std::string& name);
  GpuMesh(const GpuMesh&) = delete;
  GpuMesh& operator=(const GpuMesh&) = delete;
  ~GpuMesh();

  void Bind() const;
  std::uint32_t IndexCount() const { return _indexCount; }
  int BlendShapeCount() const { return _blendShapes; }
  const std::string& Name() const { return _name; }

 private:
  const GlApi& _gl;
  GLuint _vertexArray = 0;
  GLuint _vertices = 0;
  GLuint _indices = 0;
  std::uint32_t _indexCount = 0;
  int _blendShapes = 0;
  std::string _name;
};

}  // namespace Tolvane::App
