/*
 * Owns one vertex array and its buffers: the constructor records the attribute layout once, and
 * Fill swaps in new contents, ready for a draw call.
 */
#include "app/render/stream_geometry.h"

namespace Tolvane::App {

StreamGeometry::StreamGeometry(const GlApi& gl, std::size_t stride,
                               std::initializer_list<VertexAttribute> attributes, bool indexed)
    : _gl(gl) {
  gl.GenVertexArrays(1, &_vertexArray);
  gl.GenBuffers(1, &_vertices);
  gl.BindVertexArray(_vertexArray);
  gl.BindBuffer(GL_ARRAY_BUFFER, _vertices);
  if (indexed) {
    gl.GenBuffers(1, &_indices);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indices);
  }
  for (const VertexAttribute& a : attributes) {
    gl.EnableVertexAttribArray(a.location);
    // The attribute is tied to whichever buffer is bound to GL_ARRAY_BUFFER at this moment, so
    // _vertices has to be bound first. Byte components are normalised: 255 reads as 1.0.
    gl.VertexAttribPointer(a.location, a.components, a.type, a.type == GL_UNSIGNED_BYTE ? GL_TRUE : GL_FALSE,
                           static_cast<GLsizei>(stride), reinterpret_cast<const void*>(a.offset));
  }
  gl.BindVertexArray(0);
}

StreamGeometry::~StreamGeometry() {
  if (_indices) _gl.DeleteBuffers(1, &_indices);
  _gl.DeleteBuffers(1, &_vertices);
  _gl.DeleteVertexArrays(1, &_vertexArray);
}

void StreamGeometry::Fill(std::span<const std::byte> vertices, std::span<const std::uint32_t> indices) {
  _gl.BindVertexArray(_vertexArray);
  // Handing the driver fresh storage each frame lets it keep drawing from last frame's copy.
  _gl.BindBuffer(GL_ARRAY_BUFFER, _vertices);
  _gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size()), vertices.data(), GL_STREAM_DRAW);
  // Binding the vertex array also restored its index buffer, so no separate bind is needed;
  // without an index buffer, any indices passed in are ignored.
  if (_indices) {
    _gl.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size_bytes()), indices.data(),
                   GL_STREAM_DRAW);
  }
}

}  // namespace Tolvane::App
