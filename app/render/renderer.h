#pragma once
// Draws a frame: the scene's meshes lit by one directional light with hemispherical ambient and
// distance fog, blob shadows, particles, then the interface on top in one pass.
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <string>
#include <vector>

#include "app/render/atlas_texture.h"
#include "app/render/gl_api.h"
#include "app/render/glyph_cache.h"
#include "app/render/mesh_cache.h"
#include "app/interface/pixel_size.h"
#include "app/render/render_list.h"
#include "app/render/shader_program.h"
#include "app/render/sprite_library.h"
#include "app/render/stream_geometry.h"
#include "app/render/text_painter.h"
#include "app/render/ui_batch.h"

namespace Tolvane::App {

inline constexpr const char* DefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr const char* DefaultBoldFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

struct RendererSettings {
  std::string fontPath = DefaultFontPath;
  std::string boldFontPath = DefaultBoldFontPath;
  std::vector<std::string> fallbackFontPaths = DefaultFallbackFontPaths;
};

class Renderer {
 public:
  // Opens the fonts; throws std::runtime_error with a clear reason (a missing font) when it
  // cannot. Each shader program is compiled the first time something is drawn with it, so a
  // frame pays the driver only for the programs it uses (a screen without particles never
  // compiles theirs); a program that does not compile throws std::runtime_error with the
  // driver's log from that draw.
  Renderer(const GlApi& gl, GlslDialect dialect, const RendererSettings& settings = {});
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;
  ~Renderer();

  MeshCache& Meshes() { return _meshes; }
  SpriteLibrary& Sprites() { return _sprites; }
  GlyphCache& Glyphs() { return _glyphs; }
  TextPainter& Text() { return _text; }
  const AtlasTexture& InterfaceTexture() const { return _uiTexture; }

  // Sets the viewport to the drawable and clears colour and depth.
  void BeginFrame(PixelSize drawable, Engine::Color clearColor);
  void DrawScene(const RenderList& list);
  void DrawUi(const UiBatch& batch);
  int DrawCalls() const { return _drawCalls; }
  // Triangles handed to the GL since BeginFrame, interface included.
  std::uint64_t Triangles() const { return _triangles; }
  // How many copies each mesh draw of this frame drew, in the order of the draws.
  std::span<const std::uint32_t> MeshGroups() const { return _meshGroups; }
  // Shader programs compiled so far.
  int CompiledPrograms() const;
  PixelSize Viewport() const { return _viewport; }

 private:
  struct LitUniforms;
  struct Instance;
  void DrawMeshes(const RenderList& list, const Engine::Matrix4x4& viewProjection);
  void DrawShadows(const RenderList& list, const Engine::Matrix4x4& viewProjection);
  void DrawParticles(const RenderList& list, const Engine::Matrix4x4& viewProjection);
  static std::pair<std::uint32_t, std::uint32_t> IndexRange(const MeshDraw& draw);
  static bool SameGroup(const MeshDraw& a, const MeshDraw& b);
  void PushInstance(const MeshDraw& draw);
  void UploadInstances();
  void DrawRuns(const RenderList& list, std::span<const std::uint32_t> order);
  void DrawGroup(const MeshDraw& draw, std::uint32_t firstInstance, std::uint32_t instances);
  void SetFrameUniforms(int program, const RenderList& list, const Engine::Matrix4x4& viewProjection);
  // The programs, each compiled when first asked for.
  const ShaderProgram& Lit(int program);
  const ShaderProgram& Shadow();
  const ShaderProgram& Particle();
  const ShaderProgram& Ui();

  const GlApi& _gl;
  GlslDialect _dialect;
  // [0] for rigid meshes, [1] for meshes with blend shapes.
  std::optional<ShaderProgram> _lit[2];
  std::optional<ShaderProgram> _shadow;
  std::optional<ShaderProgram> _particle;
  std::optional<ShaderProgram> _ui;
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
  std::vector<float> _streamFloats;     // shadow vertices of this frame
  std::vector<std::byte> _streamBytes;  // particle vertices of this frame
  std::vector<std::uint32_t> _order;    // indices into the list, grouped by mesh
  // What sorts the meshes front to back: each one's squared distance from the eye (by list
  // index), the runs of copies that share a draw, and the order being built.
  struct Run {
    std::uint32_t start, count;
    float nearest;
  };
  std::vector<float> _depths;
  std::vector<Run> _runs;
  std::vector<std::uint32_t> _sorted;
  std::vector<Instance> _instances;     // this frame's copies, in drawing order
  GLuint _instanceBuffer = 0;
  std::size_t _instanceCapacity = 0;  // bytes
  std::vector<std::uint32_t> _meshGroups;
  PixelSize _viewport;
  int _drawCalls = 0;
  std::uint64_t _triangles = 0;
};

}  // namespace Tolvane::App
