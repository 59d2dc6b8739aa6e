#pragma once
// Geometry rebuilt every frame (shadows, particles, the interface): a vertex array whose buffers
// are refilled before drawing.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>

#include "app/render/gl_api.h"

namespace Tolvane::App {

struct VertexAttribute {
  GLuint location;
  GLint components;
  GLenum type;  // GL_FLOAT or GL_UNSIGNED_BYTE (normalised)
  std::size_t offset;
};

class StreamGeometry {
 public:
  StreamGeometry(const GlApi& gl, std::size_t stride, std::initializer_list<VertexAttribute> attributes,
                 bool indexed);
  StreamGeometry(const StreamGeometry&) = delete;
  StreamGeometry& operator=(const StreamGeometry&) = delete;
  ~StreamGeometry();

  // Replaces the contents and leaves the vertex array bound.
  void Fill(std::span<const std::byte> vertices, std::span<const std::uint32_t> indices = {});

 private:
  const GlApi& _gl;
  GLuint _vertexArray = 0;
  GLuint _vertices = 0;
  GLuint _indices = 0;
};

}  // namespace Tolvane::App
