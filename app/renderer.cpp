/*
 * Draws a frame through OpenGL. BeginFrame records the viewport and clears, DrawScene draws
 * meshes, then shadows, then particles, and DrawUi lays the interface batch on top. Shader
 * programs are compiled when something first needs them and then kept. Meshes take one draw call
 * each, while shadows, particles and the interface are each packed into a vertex stream and drawn
 * with one call. The later steps rely on the viewport BeginFrame stored, and the scene and
 * interface passes put blending and depth writes back before they return.
 */
#include "app/renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "app/shader_sources.h"

namespace Tolvane::App {

using Engine::Matrix4x4;
using Engine::Vector3;

// Uniform locations of one lit program, looked up once when it is compiled. Lit fills this by
// position, and the members share one type, so a change of order here must be made there too or
// values go to the wrong uniforms without a compile error.
struct Renderer::LitUniforms {
  GLint model, normalMatrix, viewProjection, shapeWeights, color, specular, emission;
  GLint lightDirection, lightColor, skyColor, groundColor, cameraPosition, fogColor, fogRange;
};

namespace {

// Meshes are wound clockwise when seen from the front, in the engine's left-handed frame; the
// projection keeps that orientation on screen.
constexpr GLenum FrontFace = GL_CW;

struct ParticleVertex {
  float position[3];
  float corner[2];
  std::uint8_t color[4];
};
// 12 bytes of position, 8 of corner and 4 of colour: padding would break the stride and the size
// of the stream DrawParticles fills.
static_assert(sizeof(ParticleVertex) == 24);

std::uint8_t ToByte(float channel) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

// The inverse transpose of the model's 3x3 part, so normals stay perpendicular under
// non-uniform scale; written out as cofactors over the determinant.
std::array<float, 9> NormalMatrix(const Matrix4x4& m) {
  // For a scale of (2, 1, 1) the determinant is 2 and the result has 0.5, 1, 1 on its diagonal. A
  // model flattened to nothing along an axis has no inverse; the matrix then comes back as zeros
  // instead of infinities.
  const float a = m.At(0, 0), b = m.At(0, 1), c = m.At(0, 2);
  const float d = m.At(1, 0), e = m.At(1, 1), f = m.At(1, 2);
  const float g = m.At(2, 0), h = m.At(2, 1), i = m.At(2, 2);
  const float c00 = e * i - f * h, c01 = -(d * i - f * g), c02 = d * h - e * g;
  const float c10 = -(b * i - c * h), c11 = a * i - c * g, c12 = -(a * h - b * g);
  const float c20 = b * f - c * e, c21 = -(a * f - c * d), c22 = a * e - b * d;
  const float det = a * c00 + b * c01 + c * c02;
  const float s = std::fabs(det) > 1e-12f ? 1.0f / det : 0.0f;
  // Column-major: column j holds row entries (0..2, j) of the cofactor matrix.
  return {c00 * s, c10 * s, c20 * s, c01 * s, c11 * s, c21 * s, c02 * s, c12 * s, c22 * s};
}

void SetColor3(const GlApi& gl, GLint location, Engine::Color c) { gl.Uniform3f(location, c.r, c.g, c.b); }

std::string WithFog(std::string_view body) { return std::string(ShaderSources::Fog) + std::string(body); }

// Checked before LitProgramFor, which reads the mesh without testing the pointer.
bool Drawn(const MeshDraw& draw) { return draw.mesh && draw.color.a > 0.0f; }

// [1] for meshes with blend shapes weighted in, [0] for the rest: a shape at weight 0 adds
// nothing, and the program without shapes draws the same picture for less (and is often the only
// one a frame needs: the menu's figures stand at weight 0).
int LitProgramFor(const MeshDraw& draw) {
  if (draw.mesh->BlendShapeCount() == 0) return 0;
  for (int shape = 0; shape < std::min(draw.mesh->BlendShapeCount(), GpuMesh::MaxBlendShapes); ++shape) {
    if (draw.blendWeights[static_cast<std::size_t>(shape)] != 0.0f) return 1;
  }
  return 0;
}

}  // namespace

// Sets up the vertex layouts without compiling a program. The attribute numbers must match the
// shaders' inputs. A shadow vertex is six floats: the position in attribute 0, then corner x,
// corner y and opacity together in attribute 1.
Renderer::Renderer(const GlApi& gl, GlslDialect dialect, const RendererSettings& settings)
    : _gl(gl),
      _dialect(dialect),
      _meshes(gl),
      _glyphs(settings.fontPath, settings.boldFontPath, settings.fallbackFontPaths),
      _uiTexture(gl, _sprites.Atlas(), _glyphs.Atlas()),
      _shadowGeometry(gl, 6 * sizeof(float), {{0, 3, GL_FLOAT, 0}, {1, 3, GL_FLOAT, 3 * sizeof(float)}},
                      false),
      _particleGeometry(gl, sizeof(ParticleVertex),
                        {{0, 3, GL_FLOAT, offsetof(ParticleVertex, position)},
                         {1, 2, GL_FLOAT, offsetof(ParticleVertex, corner)},
                         {2, 4, GL_UNSIGNED_BYTE, offsetof(ParticleVertex, color)}},
                        false),
      _uiGeometry(gl, sizeof(UiVertex),
                  {{0, 2, GL_FLOAT, offsetof(UiVertex, x)},
                   {1, 2, GL_FLOAT, offsetof(UiVertex, u)},
                   {2, 4, GL_UNSIGNED_BYTE, offsetof(UiVertex, r)},
                   {3, 1, GL_FLOAT, offsetof(UiVertex, page)}},
                  true) {}

// Defined here, where LitUniforms is a complete type, because the unique_ptrs that own them need
// that to delete them.
Renderer::~Renderer() = default;

int Renderer::CompiledPrograms() const {
  return static_cast<int>(_lit[0].has_value()) + _lit[1].has_value() + _shadow.has_value() +
         _particle.has_value() + _ui.has_value();
}

// Compiles the program on first use and fills _litUniforms beside it, so that entry may be read
// only after Lit has run for the same index. MORPH is defined ahead of the vertex source because
// the preprocessor sees only defines above the line that tests them. Both programs share the
// fragment source.
const ShaderProgram& Renderer::Lit(int program) {
  if (_lit[program]) return *_lit[program];
  const ShaderProgram& p = program == 0
                               ? _lit[0].emplace(_gl, _dialect, "lit", WithFog(ShaderSources::LitVertex),
                                                 ShaderSources::LitFragment)
                               : _lit[1].emplace(_gl, _dialect, "lit (blend shapes)",
                                                 "#define MORPH\n" + WithFog(ShaderSources::LitVertex),
                                                 ShaderSources::LitFragment);
  _litUniforms[program] = std::make_unique<LitUniforms>(
      LitUniforms{p.Uniform("uModel"), p.Uniform("uNormalMatrix"), p.Uniform("uViewProjection"),
                  p.Uniform("uShapeWeights"), p.Uniform("uColor"), p.Uniform("uSpecular"),
                  p.Uniform("uEmission"), p.Uniform("uLightDirection"), p.Uniform("uLightColor"),
                  p.Uniform("uSkyColor"), p.Uniform("uGroundColor"), p.Uniform("uCameraPosition"),
                  p.Uniform("uFogColor"), p.Uniform("uFogRange")});
  return p;
}

const ShaderProgram& Renderer::Shadow() {
  if (!_shadow) {
    _shadow.emplace(_gl, _dialect, "shadow", ShaderSources::ShadowVertex,
                    WithFog(ShaderSources::ShadowFragment));
  }
  return *_shadow;
}

const ShaderProgram& Renderer::Particle() {
  if (!_particle) {
    _particle.emplace(_gl, _dialect, "particle", ShaderSources::ParticleVertex,
                      WithFog(ShaderSources::ParticleFragment));
  }
  return *_particle;
}

const ShaderProgram& Renderer::Ui() {
  if (_ui) return *_ui;
  const ShaderProgram& ui =
      _ui.emplace(_gl, _dialect, "ui", ShaderSources::UiVertex, ShaderSources::UiFragment);
  // A uniform is set on the program in use, so Use comes first. The program keeps the value, so
  // once is enough; unit 0 is the one DrawUi binds the texture to.
  ui.Use();
  _gl.Uniform1i(ui.Uniform("uAtlas"), 0);
  return ui;
}

void Renderer::BeginFrame(PixelSize drawable, Engine::Color clearColor) {
  _drawCalls = 0;
  _viewport = drawable;
  _gl.Viewport(0, 0, drawable.width, drawable.height);
  // Clearing obeys the write masks: with depth writes left off, the old depth values would survive
  // and hide the new scene.
  _gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  _gl.DepthMask(GL_TRUE);
  _gl.ClearColor(clearColor.r, clearColor.g, clearColor.b, clearColor.a);
  _gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Meshes come first so that the shadows and particles are tested against their depth. Both of
// those leave blending on and depth writes off, which the end of this method undoes.
void Renderer::DrawScene(const RenderList& list) {
  if (_viewport.width <= 0 || _viewport.height <= 0 || !list.camera.present) return;
  const Matrix4x4& viewProjection = list.camera.viewProjection;
  _gl.Enable(GL_DEPTH_TEST);
  _gl.DepthFunc(GL_LESS);
  DrawMeshes(list, viewProjection);
  DrawShadows(list, viewProjection);
  DrawParticles(list, viewProjection);
  _gl.DepthMask(GL_TRUE);
  _gl.Disable(GL_BLEND);
  _gl.BindVertexArray(0);
}

// Expects SetFrameUniforms to have run this frame for the mesh's program, as it sets only what
// differs between meshes and switches programs only when the last mesh used the other one.
void Renderer::DrawMesh(const MeshDraw& draw) {
  const int program = LitProgramFor(draw);
  if (program != _litInUse) {
    _lit[program]->Use();
    _litInUse = program;
  }
  const LitUniforms& u = *_litUniforms[program];
  const std::uint32_t total = draw.mesh->IndexCount();
  // Keeps the range inside the mesh: with 300 indices, a start of 240 and a count of 90 draws 60.
  // A start past the end leaves a count of 0 and nothing is drawn.
  const std::uint32_t first = std::min(draw.firstIndex, total);
  const std::uint32_t count = draw.indexCount == 0 ? total - first : std::min(draw.indexCount, total - first);
  if (count == 0) return;
  const std::array<float, 9> normal = NormalMatrix(draw.model);
  _gl.UniformMatrix4fv(u.model, 1, GL_FALSE, draw.model.m.data());
  _gl.UniformMatrix3fv(u.normalMatrix, 1, GL_FALSE, normal.data());
  if (program == 1) _gl.Uniform4fv(u.shapeWeights, 1, draw.blendWeights.data());
  _gl.Uniform4f(u.color, draw.color.r, draw.color.g, draw.color.b, draw.color.a);
  _gl.Uniform2f(u.specular, draw.specular, std::max(draw.shininess, 1.0f));
  _gl.Uniform3f(u.emission, draw.emission.r, draw.emission.g, draw.emission.b);
  draw.mesh->Bind();
  // With an index buffer bound, the pointer argument is an offset in bytes: index 240 becomes 960.
  _gl.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<std::uintptr_t>(first) * sizeof(std::uint32_t)));
  ++_drawCalls;
}

// Uniform values belong to a program, so each lit program in use needs its own copy of the camera,
// light and fog. Setting _litInUse here also corrects it after the shadow, particle and interface
// passes of the last frame, which bind other programs without updating it.
void Renderer::SetFrameUniforms(int program, const RenderList& list, const Matrix4x4& viewProjection) {
  Lit(program).Use();
  const LitUniforms& u = *_litUniforms[program];
  const Lighting& light = list.lighting;
  _gl.UniformMatrix4fv(u.viewProjection, 1, GL_FALSE, viewProjection.m.data());
  const Vector3 towardsLight = light.towardsLight.Normalized();
  _gl.Uniform3f(u.lightDirection, towardsLight.x, towardsLight.y, towardsLight.z);
  SetColor3(_gl, u.lightColor, light.light);
  SetColor3(_gl, u.skyColor, light.sky);
  SetColor3(_gl, u.groundColor, light.ground);
  SetColor3(_gl, u.fogColor, light.fog);
  _gl.Uniform2f(u.fogRange, light.fogStart, light.fogEnd);
  _gl.Uniform3f(u.cameraPosition, list.camera.position.x, list.camera.position.y, list.camera.position.z);
  _litInUse = program;
}

void Renderer::DrawMeshes(const RenderList& list, const Matrix4x4& viewProjection) {
  // Only the lit programs this frame draws with: the other is not even compiled until needed.
  bool used[2] = {false, false};
  for (const MeshDraw& draw : list.meshes) {
    if (Drawn(draw)) used[LitProgramFor(draw)] = true;
  }
  if (!used[0] && !used[1]) return;
  // The plain program goes last and so stays bound when both are used, ready for plain meshes
  // without a switch.
  for (int program : {1, 0}) {
    if (used[program]) SetFrameUniforms(program, list, viewProjection);
  }

  _gl.Enable(GL_CULL_FACE);
  _gl.CullFace(GL_BACK);
  _gl.FrontFace(FrontFace);
  _gl.Disable(GL_BLEND);
  _gl.DepthMask(GL_TRUE);
  _transparent.clear();
  // Opaque meshes are drawn at once in list order; transparent ones are put aside by index, since
  // they must blend over the finished opaque picture.
  for (std::uint32_t i = 0; i < list.meshes.size(); ++i) {
    const MeshDraw& draw = list.meshes[i];
    if (!Drawn(draw)) continue;
    if (draw.transparent) {
      _transparent.push_back(i);
      continue;
    }
    DrawMesh(draw);
  }
  if (!_transparent.empty()) {
    // Far to near, so nearer glass covers farther glass.
    const Vector3 eye = list.camera.position;
    // Squared distance from the eye to the model's origin, its fourth column. Squares sort the
    // same way without a root: origins 5 and 3 away give 25 and 9, so the one at 5 is drawn first.
    auto distance = [&](std::uint32_t i) {
      const Matrix4x4& m = list.meshes[i].model;
      return (Vector3(m.At(0, 3), m.At(1, 3), m.At(2, 3)) - eye).SqrMagnitude();
    };
    std::sort(_transparent.begin(), _transparent.end(),
              [&](std::uint32_t a, std::uint32_t b) { return distance(a) > distance(b); });
    _gl.Enable(GL_BLEND);
    // Alpha has its own factors so that the target's coverage is kept: alpha 0.5 over an opaque
    // pixel gives 0.5 + 0.5 = 1, where the colour factors would give 0.75 and leave the pixel
    // partly see-through.
    _gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Transparent meshes are still hidden by opaque ones in front, but write no depth and so
    // cannot hide one another.
    _gl.DepthMask(GL_FALSE);
    for (std::uint32_t i : _transparent) DrawMesh(list.meshes[i]);
    _gl.DepthMask(GL_TRUE);
  }
  // The flat quads of the later passes must show whichever way they are wound.
  _gl.Disable(GL_CULL_FACE);
}

// Each disc is a square of two triangles lying flat in world space. The corner values from -1 to 1
// travel with the vertices, so a fragment can tell how far it is from the centre. All discs share
// one stream and one draw call, and an empty list returns before the program is compiled.
void Renderer::DrawShadows(const RenderList& list, const Matrix4x4& viewProjection) {
  if (list.shadows.empty()) return;
  _streamFloats.clear();
  for (const ShadowDraw& s : list.shadows) {
    const float r = s.radius;
    const float corners[6][2] = {{-1, -1}, {1, -1}, {1, 1}, {1, 1}, {-1, 1}, {-1, -1}};
    for (const auto& corner : corners) {
      // A hair above the ground so the disc never fights the floor for depth.
      _streamFloats.insert(_streamFloats.end(),
                           {s.centre.x + corner[0] * r, s.centre.y + 0.01f, s.centre.z + corner[1] * r,
                            corner[0], corner[1], s.opacity});
    }
  }
  const ShaderProgram& shadow = Shadow();
  shadow.Use();
  _gl.UniformMatrix4fv(shadow.Uniform("uViewProjection"), 1, GL_FALSE, viewProjection.m.data());
  _gl.Uniform3f(shadow.Uniform("uCameraPosition"), list.camera.position.x, list.camera.position.y,
                list.camera.position.z);
  _gl.Uniform2f(shadow.Uniform("uFogRange"), list.lighting.fogStart, list.lighting.fogEnd);
  _gl.Enable(GL_BLEND);
  _gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  _gl.DepthMask(GL_FALSE);
  _shadowGeometry.Fill(std::as_bytes(std::span<const float>(_streamFloats)));
  _gl.DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(list.shadows.size() * 6));
  ++_drawCalls;
}

void Renderer::DrawParticles(const RenderList& list, const Matrix4x4& viewProjection) {
  if (list.particles.empty()) return;
  // Quads face the camera: spread along its right and up axes.
  const Vector3 right = list.camera.right;
  const Vector3 up = list.camera.up;
  // Sized in full before the pointer is taken, as a later resize could move the storage under it.
  // Six vertices of 24 bytes make 144 bytes a particle.
  _streamBytes.resize(list.particles.size() * 6 * sizeof(ParticleVertex));
  auto* out = reinterpret_cast<ParticleVertex*>(_streamBytes.data());
  for (const ParticleDraw& p : list.particles) {
    const float half = p.size * 0.5f;
    const std::uint8_t color[4] = {ToByte(p.color.r), ToByte(p.color.g), ToByte(p.color.b),
                                   ToByte(p.color.a)};
    const float corners[6][2] = {{-1, -1}, {1, -1}, {1, 1}, {1, 1}, {-1, 1}, {-1, -1}};
    for (const auto& corner : corners) {
      // A size of 0.2 gives a half of 0.1, so corner (1, -1) lies 0.1 to the right of the centre
      // and 0.1 below it, as the camera sees it.
      const Vector3 at = p.position + right * (corner[0] * half) + up * (corner[1] * half);
      *out++ = ParticleVertex{
          {at.x, at.y, at.z}, {corner[0], corner[1]}, {color[0], color[1], color[2], color[3]}};
    }
  }
  const ShaderProgram& particle = Particle();
  particle.Use();
  _gl.UniformMatrix4fv(particle.Uniform("uViewProjection"), 1, GL_FALSE, viewProjection.m.data());
  _gl.Uniform3f(particle.Uniform("uCameraPosition"), list.camera.position.x, list.camera.position.y,
                list.camera.position.z);
  SetColor3(_gl, particle.Uniform("uFogColor"), list.lighting.fog);
  _gl.Uniform2f(particle.Uniform("uFogRange"), list.lighting.fogStart, list.lighting.fogEnd);
  _gl.Enable(GL_BLEND);
  _gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Particles are drawn in list order; with depth writes on, a near one would cut its whole square
  // out of those drawn after it.
  _gl.DepthMask(GL_FALSE);
  _particleGeometry.Fill(_streamBytes);
  _gl.DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(list.particles.size() * 6));
  ++_drawCalls;
}

// Draws the whole batch in one call, which works because each vertex names its atlas page and both
// atlases lie in one texture. Nothing is drawn when the batch is empty or the viewport has no
// area.
void Renderer::DrawUi(const UiBatch& batch) {
  if (batch.Empty() || _viewport.width <= 0 || _viewport.height <= 0) return;
  // Has to come before the page transforms are read below, or they could describe the texture as
  // it was before it grew.
  _uiTexture.Update(_sprites.Atlas(), _glyphs.Atlas());
  // The interface is layered by the order of its quads, so scene depth must not hide any of it.
  _gl.Disable(GL_DEPTH_TEST);
  _gl.Disable(GL_CULL_FACE);
  _gl.DepthMask(GL_FALSE);
  _gl.Enable(GL_BLEND);
  _gl.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  const ShaderProgram& ui = Ui();
  ui.Use();
  _gl.Uniform2f(ui.Uniform("uScreenSize"), static_cast<float>(_viewport.width),
                static_cast<float>(_viewport.height));
  // Where each atlas lies in the texture: it moves when the texture grows.
  const PageUvTransform spritePage = _uiTexture.SpritePage(), glyphPage = _uiTexture.GlyphPage();
  _gl.Uniform4f(ui.Uniform("uSpritePage"), spritePage.scaleU, spritePage.scaleV, spritePage.offsetU,
                spritePage.offsetV);
  _gl.Uniform4f(ui.Uniform("uGlyphPage"), glyphPage.scaleU, glyphPage.scaleV, glyphPage.offsetU,
                glyphPage.offsetV);
  _uiTexture.Bind(0);
  _uiGeometry.Fill(std::as_bytes(std::span<const UiVertex>(batch.Vertices())), batch.Indices());
  _gl.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.Indices().size()), GL_UNSIGNED_INT, nullptr);
  ++_drawCalls;
  _gl.ActiveTexture(GL_TEXTURE0);
  _gl.BindVertexArray(0);
  _gl.DepthMask(GL_TRUE);
  _gl.Disable(GL_BLEND);
}

}  // namespace Tolvane::App
