#pragma once
// The renderer's GLSL, without the version line (ShaderProgram adds it). Kept to what GLSL 3.30
// core and GLSL ES 3.00 share: layout locations on vertex inputs, one declared fragment output,
// texture(), no implicit int-to-float conversions, float literals with a decimal point.
#include <string_view>

namespace Tolvane::App::ShaderSources {

// Fog by distance from the eye, shared by every 3D program (put in front of its body).
inline constexpr std::string_view Fog = R"(
uniform vec2 uFogRange;  // start, end
float FogAmount(float distanceToEye) {
  return clamp((distanceToEye - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.0001), 0.0, 1.0);
}
)";

// Lit meshes: one directional light, hemispherical ambient, a soft highlight, fog by distance.
// Compiled twice: with MORPH defined, up to four blend shapes add their weighted deltas to
// position and normal; without, meshes that have none skip that work. Lighting is worked out
// per vertex: on flat faces a directional light and the ambient are the same everywhere anyway,
// and the software rasterisers of CI machines (and a phone's fill rate) thank us for the cheap
// fragments.
inline constexpr std::string_view LitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
#ifdef MORPH
layout(location = 2) in vec3 aShape0Position;
layout(location = 3) in vec3 aShape0Normal;
layout(location = 4) in vec3 aShape1Position;
layout(location = 5) in vec3 aShape1Normal;
layout(location = 6) in vec3 aShape2Position;
layout(location = 7) in vec3 aShape2Normal;
layout(location = 8) in vec3 aShape3Position;
layout(location = 9) in vec3 aShape3Normal;
uniform vec4 uShapeWeights;
#endif
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform vec4 uColor;
uniform vec2 uSpecular;       // strength, exponent
uniform vec3 uEmission;
uniform vec3 uLightDirection; // towards the light
uniform vec3 uLightColor;
uniform vec3 uSkyColor;
uniform vec3 uGroundColor;
uniform vec3 uCameraPosition;
out vec2 vFogAndHighlight;
out vec4 vLitAndDiffuse;  // the colour under ambient light plus emission, then the diffuse term
void main() {
#ifdef MORPH
  vec3 position = aPosition + aShape0Position * uShapeWeights.x + aShape1Position * uShapeWeights.y
                + aShape2Position * uShapeWeights.z + aShape3Position * uShapeWeights.w;
  vec3 normal = aNormal + aShape0Normal * uShapeWeights.x + aShape1Normal * uShapeWeights.y
              + aShape2Normal * uShapeWeights.z + aShape3Normal * uShapeWeights.w;
#else
  vec3 position = aPosition;
  vec3 normal = aNormal;
#endif
  vec4 world = uModel * vec4(position, 1.0);
  vec3 n = normalize(uNormalMatrix * normal);
  float diffuse = max(dot(n, uLightDirection), 0.0);
  vec3 ambient = mix(uGroundColor, uSkyColor, n.y * 0.5 + 0.5);
  vec3 toEye = uCameraPosition - world.xyz;
  float distanceToEye = length(toEye);
  vec3 halfway = normalize(uLightDirection + toEye / max(distanceToEye, 0.0001));
  float highlight = diffuse > 0.0 ? pow(max(dot(n, halfway), 0.0), uSpecular.y) * uSpecular.x : 0.0;
  vLitAndDiffuse = vec4(uColor.rgb * ambient + uEmission, diffuse);
  vFogAndHighlight = vec2(FogAmount(distanceToEye), highlight);
  gl_Position = uViewProjection * world;
}
)";

// The direct light's share comes apart from the rest, and is added here: so lit meshes hand the
// rasteriser a vec2 then a vec4 of values worked out per vertex, all read, like the shadows and
// the interface. A software rasteriser builds its triangle set-up code for each such set of
// varyings (and raster state), and every program shares one. (The sum is linear in what is
// interpolated, so the colour is the same as adding it up in the vertex stage.)
inline constexpr std::string_view LitFragment = R"(
in vec2 vFogAndHighlight;
in vec4 vLitAndDiffuse;
uniform vec4 uColor;
uniform vec3 uLightColor;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
  vec3 color = vLitAndDiffuse.rgb + uColor.rgb * uLightColor * vLitAndDiffuse.a
             + uLightColor * vFogAndHighlight.y;
  fragColor = vec4(mix(color, uFogColor, vFogAndHighlight.x), uColor.a);
}
)";

// Blob shadows: ground-aligned quads whose corners carry -1..1 coordinates; a soft dark disc.
// Like every program, they hand the rasteriser a vec2 then a vec4 (see LitFragment).
inline constexpr std::string_view ShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aDisc;  // x, y across the disc, z opacity
uniform mat4 uViewProjection;
out vec2 vDisc;
out vec4 vOpacityAndWorld;  // opacity, then the world position
void main() {
  vDisc = aDisc.xy;
  vOpacityAndWorld = vec4(aDisc.z, aPosition);
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
  // Pulled a step of the 24-bit depth buffer (what the window asks for) towards the eye, so the
  // disc never fights the floor for depth: in the vertex stage rather than by polygon offset,
  // which would need a set-up of its own.
  gl_Position.z -= 2.0 / 16777216.0 * gl_Position.w;
}
)";

inline constexpr std::string_view ShadowFragment = R"(
in vec2 vDisc;
in vec4 vOpacityAndWorld;
uniform vec3 uCameraPosition;
out vec4 fragColor;
void main() {
  float r = length(vDisc);
  float fog = FogAmount(distance(uCameraPosition, vOpacityAndWorld.yzw));
  float alpha = vOpacityAndWorld.x * (1.0 - smoothstep(0.35, 1.0, r)) * (1.0 - fog);
  fragColor = vec4(0.0, 0.0, 0.0, alpha);
}
)";

// Particles: camera-facing quads expanded on the CPU, round and soft-edged.
inline constexpr std::string_view ParticleVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vCorner;
out vec4 vColor;
out vec3 vWorldPosition;
void main() {
  vCorner = aCorner;
  vColor = aColor;
  vWorldPosition = aPosition;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

inline constexpr std::string_view ParticleFragment = R"(
in vec2 vCorner;
in vec4 vColor;
in vec3 vWorldPosition;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
  float r = length(vCorner);
  float alpha = vColor.a * (1.0 - smoothstep(0.6, 1.0, r));
  float fog = FogAmount(distance(uCameraPosition, vWorldPosition));
  fragColor = vec4(mix(vColor.rgb, uFogColor, fog), alpha);
}
)";

// User interface: pixel positions (origin bottom left) and one texture holding both atlases, the
// sprites' and the glyphs', as coverage in the red channel. Each vertex names its page; the
// vertex stage moves its uv into that page, so a pixel takes a single texture read.
inline constexpr std::string_view UiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aPage;
uniform vec2 uScreenSize;
uniform vec4 uSpritePage;  // uv scale, then offset
uniform vec4 uGlyphPage;
out vec2 vUv;
out vec4 vColor;
void main() {
  vec4 page = aPage > 0.5 ? uGlyphPage : uSpritePage;
  vUv = aUv * page.xy + page.zw;
  vColor = aColor;
  gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

inline constexpr std::string_view UiFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uAtlas;
out vec4 fragColor;
void main() {
  fragColor = vec4(vColor.rgb, vColor.a * texture(uAtlas, vUv).r);
}
)";

}  // namespace Tolvane::App::ShaderSources
