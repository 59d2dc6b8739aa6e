#include "app/render/renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <tuple>

#include "app/render/shader_sources.h"

namespace Tolvane::App {

using Engine::Matrix4x4;
using Engine::Vector3;

struct Renderer::LitUniforms {
  GLint viewProjection, shapeWeights;
  GLint lightDirection, lightColor, skyColor, groundColor, cameraPosition, fogColor, fogRange;
};

// What one copy of a mesh brings to an instanced draw, as the lit program's attributes 10 to 15
// read it.
struct Renderer::Instance {
  float modelRows[12];
  float color[4];
  float emissionSpecular[4];
  float shininess;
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
static_assert(sizeof(ParticleVertex) == 24);

std::uint8_t ToByte(float channel) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}

void SetColor3(const GlApi& gl, GLint location, Engine::Color c) { gl.Uniform3f(location, c.r, c.g, c.b); }

std::string WithFog(std::string_view body) { return std::string(ShaderSources::Fog) + std::string(body); }

bool Drawn(const MeshDraw& draw) { return draw.mesh != nullptr; }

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

Renderer::~Renderer() {
  if (_instanceBuffer) _gl.DeleteBuffers(1, &_instanceBuffer);
}

int Renderer::CompiledPrograms() const {
  return static_cast<int>(_lit[0].has_value()) + _lit[1].has_value() + _shadow.has_value() +
         _particle.has_value() + _ui.has_value();
}

const ShaderProgram& Renderer::Lit(int program) {
  if (_lit[program]) return *_lit[program];
  const ShaderProgram& p = program == 0
                               ? _lit[0].emplace(_gl, _dialect, "lit", WithFog(ShaderSources::LitVertex),
                                                 ShaderSources::LitFragment)
                               : _lit[1].emplace(_gl, _dialect, "lit (blend shapes)",
                                                 "#define MORPH\n" + WithFog(ShaderSources::LitVertex),
                                                 ShaderSources::LitFragment);
  _litUniforms[program] = std::make_unique<LitUniforms>(
      LitUniforms{p.Uniform("uViewProjection"), p.Uniform("uShapeWeights"), p.Uniform("uLightDirection"),
                  p.Uniform("uLightColor"), p.Uniform("uSkyColor"), p.Uniform("uGroundColor"),
                  p.Uniform("uCameraPosition"), p.Uniform("uFogColor"), p.Uniform("uFogRange")});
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
  ui.Use();
  _gl.Uniform1i(ui.Uniform("uAtlas"), 0);
  return ui;
}

void Renderer::BeginFrame(PixelSize drawable, Engine::Color clearColor) {
  _drawCalls = 0;
  _triangles = 0;
  _meshGroups.clear();
  _viewport = drawable;
  _gl.Viewport(0, 0, drawable.width, drawable.height);
  _gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  _gl.DepthMask(GL_TRUE);
  _gl.ClearColor(clearColor.r, clearColor.g, clearColor.b, clearColor.a);
  // The stencil shares its words with the depth: clearing both at once is a plain fill, where a
  // depth-only clear would have to keep the stencil bits of every pixel.
  _gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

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

// The index range a draw covers, clipped to its mesh.
std::pair<std::uint32_t, std::uint32_t> Renderer::IndexRange(const MeshDraw& draw) {
  const std::uint32_t total = draw.mesh->IndexCount();
  const std::uint32_t first = std::min(draw.firstIndex, total);
  const std::uint32_t count = draw.indexCount == 0 ? total - first : std::min(draw.indexCount, total - first);
  return {first, count};
}

bool Renderer::SameGroup(const MeshDraw& a, const MeshDraw& b) {
  // With blend shapes weighted in, the weights are the program's uniforms: one copy a draw.
  const int program = LitProgramFor(a);
  return program == 0 && program == LitProgramFor(b) && a.mesh == b.mesh && IndexRange(a) == IndexRange(b);
}

void Renderer::PushInstance(const MeshDraw& draw) {
  Instance instance{};
  for (int row = 0; row < 3; ++row) {
    for (int column = 0; column < 4; ++column) instance.modelRows[row * 4 + column] = draw.model.At(row, column);
  }
  const Engine::Color c = draw.color, e = draw.emission;
  std::copy_n(std::array{c.r, c.g, c.b, c.a}.data(), 4, instance.color);
  std::copy_n(std::array{e.r, e.g, e.b, draw.specular}.data(), 4, instance.emissionSpecular);
  instance.shininess = draw.shininess;
  _instances.push_back(instance);
}

void Renderer::UploadInstances() {
  if (!_instanceBuffer) _gl.GenBuffers(1, &_instanceBuffer);
  const std::size_t bytes = _instances.size() * sizeof(Instance);
  _gl.BindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
  // The store keeps its size while it is big enough, and is given up each frame (the driver may
  // hand a fresh one while the GPU still reads the last frame's).
  if (bytes > _instanceCapacity) _instanceCapacity = std::max(bytes, 2 * _instanceCapacity);
  _gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_instanceCapacity), nullptr, GL_STREAM_DRAW);
  _gl.BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), _instances.data());
}

void Renderer::DrawGroup(const MeshDraw& draw, std::uint32_t firstInstance, std::uint32_t instances) {
  const int program = LitProgramFor(draw);
  if (program != _litInUse) {
    _lit[program]->Use();
    _litInUse = program;
  }
  const auto [first, count] = IndexRange(draw);
  if (count == 0 || instances == 0) return;
  if (program == 1) _gl.Uniform4fv(_litUniforms[program]->shapeWeights, 1, draw.blendWeights.data());
  draw.mesh->Bind();
  // The mesh's vertex array reads the copies from the group's stretch of the instance buffer.
  _gl.BindBuffer(GL_ARRAY_BUFFER, _instanceBuffer);
  const std::uintptr_t base = static_cast<std::uintptr_t>(firstInstance) * sizeof(Instance);
  constexpr auto stride = static_cast<GLsizei>(sizeof(Instance));
  const struct {
    GLuint location;
    GLint size;
    std::size_t offset;
  } attributes[] = {{10, 4, offsetof(Instance, modelRows)},
                    {11, 4, offsetof(Instance, modelRows) + 4 * sizeof(float)},
                    {12, 4, offsetof(Instance, modelRows) + 8 * sizeof(float)},
                    {13, 4, offsetof(Instance, color)},
                    {14, 4, offsetof(Instance, emissionSpecular)},
                    {15, 1, offsetof(Instance, shininess)}};
  for (const auto& a : attributes) {
    _gl.EnableVertexAttribArray(a.location);
    _gl.VertexAttribPointer(a.location, a.size, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(base + a.offset));
    _gl.VertexAttribDivisor(a.location, 1);
  }
  _gl.DrawElementsInstanced(
      GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
      reinterpret_cast<const void*>(static_cast<std::uintptr_t>(first) * sizeof(std::uint32_t)),
      static_cast<GLsizei>(instances));
  ++_drawCalls;
  _triangles += static_cast<std::uint64_t>(count / 3) * instances;
  _meshGroups.push_back(instances);
}

// Draws the listed meshes in runs of copies that can share a draw; the instances were pushed in
// the same order.
void Renderer::DrawRuns(const RenderList& list, std::span<const std::uint32_t> order) {
  std::size_t start = 0;
  for (std::size_t i = 1; i <= order.size(); ++i) {
    if (i < order.size() && SameGroup(list.meshes[order[start]], list.meshes[order[i]])) continue;
    DrawGroup(list.meshes[order[start]], static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(i - start));
    start = i;
  }
}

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
  for (int program : {1, 0}) {
    if (used[program]) SetFrameUniforms(program, list, viewProjection);
  }

  // Copies of one shape (program, mesh and index range) lie side by side and go in one draw,
  // nearest first; the draws go nearest first too, by their nearest copy. Opaque meshes drawn
  // front to back let the depth test turn away the fragments of what stands behind before they
  // are shaded. Ties keep the list's order, so a frame draws the same way every time.
  _order.clear();
  _depths.resize(list.meshes.size());
  for (std::uint32_t i = 0; i < list.meshes.size(); ++i) {
    if (!Drawn(list.meshes[i])) continue;
    _order.push_back(i);
    const Matrix4x4& m = list.meshes[i].model;
    _depths[i] = (Vector3(m.At(0, 3), m.At(1, 3), m.At(2, 3)) - list.camera.position).SqrMagnitude();
  }
  const auto shape = [&](std::uint32_t i) {
    const MeshDraw& d = list.meshes[i];
    return std::tuple(LitProgramFor(d), d.mesh, IndexRange(d));
  };
  std::sort(_order.begin(), _order.end(), [&](std::uint32_t a, std::uint32_t b) {
    return std::tuple(shape(a), _depths[a], a) < std::tuple(shape(b), _depths[b], b);
  });
  _runs.clear();
  for (std::uint32_t start = 0, i = 1; i <= _order.size(); ++i) {
    if (i < _order.size() && shape(_order[start]) == shape(_order[i])) continue;
    _runs.push_back({start, i - start, _depths[_order[start]]});
    start = i;
  }
  std::sort(_runs.begin(), _runs.end(), [](const Run& a, const Run& b) {
    return std::tie(a.nearest, a.start) < std::tie(b.nearest, b.start);
  });
  _sorted.clear();
  for (const Run& run : _runs) {
    _sorted.insert(_sorted.end(), _order.begin() + run.start, _order.begin() + run.start + run.count);
  }
  std::swap(_order, _sorted);
  _instances.clear();
  for (std::uint32_t i : _order) PushInstance(list.meshes[i]);
  UploadInstances();

  _gl.Enable(GL_CULL_FACE);
  _gl.CullFace(GL_BACK);
  _gl.FrontFace(FrontFace);
  _gl.Disable(GL_BLEND);
  _gl.DepthMask(GL_TRUE);
  DrawRuns(list, _order);
  _gl.Disable(GL_CULL_FACE);
}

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
  _triangles += list.shadows.size() * 2;
}

void Renderer::DrawParticles(const RenderList& list, const Matrix4x4& viewProjection) {
  if (list.particles.empty()) return;
  // Quads face the camera: spread along its right and up axes.
  const Vector3 right = list.camera.right;
  const Vector3 up = list.camera.up;
  _streamBytes.resize(list.particles.size() * 6 * sizeof(ParticleVertex));
  auto* out = reinterpret_cast<ParticleVertex*>(_streamBytes.data());
  for (const ParticleDraw& p : list.particles) {
    const float half = p.size * 0.5f;
    const std::uint8_t color[4] = {ToByte(p.color.r), ToByte(p.color.g), ToByte(p.color.b),
                                   ToByte(p.color.a)};
    const float corners[6][2] = {{-1, -1}, {1, -1}, {1, 1}, {1, 1}, {-1, 1}, {-1, -1}};
    for (const auto& corner : corners) {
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
  _gl.DepthMask(GL_FALSE);
  _particleGeometry.Fill(_streamBytes);
  _gl.DrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(list.particles.size() * 6));
  ++_drawCalls;
  _triangles += list.particles.size() * 2;
}

void Renderer::DrawUi(const UiBatch& batch) {
  if (batch.Empty() || _viewport.width <= 0 || _viewport.height <= 0) return;
  _uiTexture.Update(_sprites.Atlas(), _glyphs.Atlas());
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
  _triangles += batch.Indices().size() / 3;
  _gl.ActiveTexture(GL_TEXTURE0);
  _gl.BindVertexArray(0);
  _gl.DepthMask(GL_TRUE);
  _gl.Disable(GL_BLEND);
}

}  // namespace Tolvane::App
