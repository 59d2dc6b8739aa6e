#pragma once
// Draws a frame: the scene's meshes lit by one directional light with hemispherical ambient and
// distance fog, blob shadows, particles, then the interface on top in one pass.
#include <memory>
#include <string>
#include <vector>

#include "app/atlas_texture.h"
#include "app/gl_api.h"
#include "app/gl_window.h"
#include "app/glyph_cache.h"
#include "app/mesh_cache.h"
#include "app/render_list.h"
#include "app/shader_program.h"
#include "app/sprite_library.h"
#include "app/stream_geometry.h"
#include "app/text_painter.h"
#include "app/ui_batch.h"

namespace Tolvane::App {

inline constexpr const char* DefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr const char* DefaultBoldFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

struct RendererSettings {
  std::string fontPath = DefaultFontPath;
  std::string boldFontPath = DefaultBoldFontPath;
};

class Renderer {
 public:
  // Compiles the shaders and draws the sprites; throws std::runtime_error with a clear reason
  // (a shader log, a missing font) when it cannot.
  Renderer(const GlApi& gl, GlslDialect dialect, const RendererSettings& settings = {});
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;
  ~Renderer();

  MeshCache& Meshes() { return _meshes; }
  SpriteLibrary& Sprites() { return _sprites; }
  GlyphCache& Glyphs() { return _glyphs; }
  TextPainter& Text() { return _text; }

  // Sets the viewport to the drawable and clears colour and depth.
  void BeginFrame(PixelSize drawable, Engine::Color clearColor);
  void DrawScene(const RenderList& list);
  void DrawUi(const UiBatch& batch);
  int DrawCalls() const { return _drawCalls; }
  PixelSize Viewport() const { return _viewport; }

 private:
  struct LitUniforms;
  void DrawMeshes(const RenderList& list, const Engine::Matrix4x4& viewProjection);
  void DrawShadows(const RenderList& list, const Engine::Matrix4x4& viewProjection);
  void DrawParticles(const RenderList& list, const Engine::Matrix4x4& viewProjection);
  void DrawMesh(const MeshDraw& draw);
  void SetFrameUniforms(int program, const RenderList& list, const Engine::Matrix4x4& viewProjection);

  const GlApi& _gl;
  // [0] for rigid meshes, [1] for meshes with blend shapes.
  ShaderProgram _lit[2];
  ShaderProgram _shadow;
  ShaderProgram _particle;
  ShaderProgram _ui;
  std::unique_ptr<LitUniforms> _litUniforms[2];
  int _litInUse = -1;
  MeshCache _meshes;
  SpriteLibrary _sprites;
  GlyphCache _glyphs;
  TextPainter _text{_glyphs};
  AtlasTexture _uiTexture;
  StreamGeometry _shadowGeometry;
  StreamGeometry _particleGeometry;
  StreamGeometry _uiGeometry;
  std::vector<float> _streamFloats;         // shadow vertices of this frame
  std::vector<std::byte> _streamBytes;      // particle vertices of this frame
  std::vector<std::uint32_t> _transparent;  // indices into the list, far to near
  PixelSize _viewport;
  int _drawCalls = 0;
};

}  // namespace Tolvane::App
