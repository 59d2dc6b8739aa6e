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
// Drawn instanced: what differs between copies of one mesh (where it stands, its colour, its
// shine) comes per instance, from attributes 10 to 15, so every brick of a level, say, is one
// draw. Compiled twice: with MORPH defined, up to four blend shapes add their weighted deltas to
// position and normal (a figure's body, drawn one at a time since the weights are uniforms);
// without, meshes that have none skip that work. Lighting is worked out per vertex: on flat faces
// a directional light and the ambient are the same everywhere anyway, and the software
// rasterisers of CI machines (and a phone's fill rate) thank us for the cheap fragments.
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
layout(location = 10) in vec4 aModelRow0;  // the rows of the model matrix but the last (0 0 0 1)
layout(location = 11) in vec4 aModelRow1;
layout(location = 12) in vec4 aModelRow2;
layout(location = 13) in vec4 aColor;
layout(location = 14) in vec4 aEmissionSpecular;  // emission, then highlight strength
layout(location = 15) in float aShininess;        // highlight exponent
uniform mat4 uViewProjection;
uniform vec3 uLightDirection; // towards the light
uniform vec3 uLightColor;
uniform vec3 uSkyColor;
uniform vec3 uGroundColor;
uniform vec3 uCameraPosition;
out vec2 vFogAndHighlight;
out vec4 vColor;  // lit colour without the highlight, then opacity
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
  mat4 model = transpose(mat4(aModelRow0, aModelRow1, aModelRow2, vec4(0.0, 0.0, 0.0, 1.0)));
  vec4 world = model * vec4(position, 1.0);
  // Normals go through the cofactors of the model's 3x3 part (the inverse transpose up to a
  // factor, which normalising takes out), so they stay perpendicular under non-uniform scale; a
  // mirroring model turns them back round.
  vec3 c0 = model[0].xyz, c1 = model[1].xyz, c2 = model[2].xyz;
  mat3 cofactors = mat3(cross(c1, c2), cross(c2, c0), cross(c0, c1));
  float handedness = dot(c0, cross(c1, c2)) < 0.0 ? -1.0 : 1.0;
  vec3 n = normalize(cofactors * normal) * handedness;
  float diffuse = max(dot(n, uLightDirection), 0.0);
  vec3 ambient = mix(uGroundColor, uSkyColor, n.y * 0.5 + 0.5);
  vec3 toEye = uCameraPosition - world.xyz;
  float distanceToEye = length(toEye);
  vec3 halfway = normalize(uLightDirection + toEye / max(distanceToEye, 0.0001));
  float highlight = diffuse > 0.0 ? pow(max(dot(n, halfway), 0.0), max(aShininess, 1.0)) * aEmissionSpecular.w : 0.0;
  vColor = vec4(aColor.rgb * (ambient + uLightColor * diffuse) + aEmissionSpecular.rgb, aColor.a);
  vFogAndHighlight = vec2(FogAmount(distanceToEye), highlight);
  gl_Position = uViewProjection * world;
}
)";

// The highlight is added here, in the light's colour. Lit meshes hand the rasteriser a vec2
// then a vec4 of values worked out per vertex, all read, like the shadows and the interface: a
// software rasteriser builds its triangle set-up code for each such set of varyings (and raster
// state), and every program shares one.
inline constexpr std::string_view LitFragment = R"(
in vec2 vFogAndHighlight;
in vec4 vColor;
uniform vec3 uLightColor;
uniform vec3 uFogColor;
out vec4 fragColor;
void main() {
  vec3 color = vColor.rgb + uLightColor * vFogAndHighlight.y;
  fragColor = vec4(mix(color, uFogColor, vFogAndHighlight.x), vColor.a);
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
