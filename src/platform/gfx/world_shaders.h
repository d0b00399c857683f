#pragma once
// GLSL sources of the world renderer: lit models (plain, coat-patterned and
// the animated water surface), the sky dome, blob shadows and particles, and
// the stretch of a scene drawn at a lowered render scale.
//
// Every source is written in the common subset of GLSL 3.30 core and GLSL
// ES 3.00: GlProgram puts the #version line (and the default precision on
// ES) in front, and optional #defines pick a variant. So no implicit int to
// float conversions, no features outside ES 3.00.
namespace engine::gfx::shaders {

// Every colour leaves through uShade (rgb * a + rgb): the shades the
// interface lays over the whole frame, drawn into the scene's own colours
// (see WorldRenderer::setShade).
//
// Light and fog are worked out per vertex (smooth-shaded models get their
// shading from the interpolation); a software rasterizer is bound by
// per-pixel work, so the plain variant hands the fragment stage one colour.
// COAT keeps the pieces apart so the fragment stage can paint stripes or
// spots (PATTERN 1 or 2) on the body-coloured parts; WATER moves the
// surface in waves and adds the sun's glint.
inline constexpr const char* kModelVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aTinted;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform float uTime;
uniform vec4 uTint;
uniform vec4 uFlash;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform vec3 uCameraPosition;
uniform vec4 uShade;
#ifdef COAT
out vec3 vLocal;
out vec3 vBase;
out vec3 vLight;
out vec3 vAdd;
out float vFog;
out float vTinted;
#endif
out vec4 vColor;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vec3 n = normalize(uNormalMatrix * aNormal);
  vec3 toEye = uCameraPosition - world.xyz;
  float distance = length(toEye);
  toEye /= max(distance, 0.001);
  vec3 add = vec3(0.0);
#ifdef WATER
  // Two crossing swells and a ripple; the normal follows their slopes.
  float a = world.x * 0.35 + uTime * 1.3, b = world.z * 0.5 + uTime * 1.7, c = (world.x + world.z) * 0.9 + uTime * 2.3;
  world.y += 0.14 * sin(a) + 0.09 * sin(b) + 0.03 * sin(c);
  float dx = 0.049 * cos(a) + 0.027 * cos(c), dz = 0.045 * cos(b) + 0.027 * cos(c);
  n = normalize(vec3(-dx, 1.0, -dz));
  add = uSunColor * pow(max(dot(reflect(-uSunDirection, n), toEye), 0.0), 40.0) * 0.6;
#endif
  float diffuse = max(dot(n, uSunDirection), 0.0);
  vec3 light = uSunColor * diffuse + mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
  vec3 base = aColor.rgb * mix(vec3(1.0), uTint.rgb, aTinted);
#ifdef WATER
  // Towards the horizon the sea takes the sky's colour.
  float rim = pow(1.0 - max(dot(n, toEye), 0.0), 4.0) * 0.5;
  base = mix(base, uFogColor / max(light, vec3(0.05)), rim);
#endif
  // The hurt flash replaces part of the lit colour.
  light *= 1.0 - uFlash.a;
  add += uFlash.rgb * uFlash.a;
  float fog = clamp(1.0 - exp(-uFogDensity * distance), 0.0, 1.0);
  vColor = vec4(mix(base * light + add, uFogColor, fog) * uShade.a + uShade.rgb, aColor.a * uTint.a);
#ifdef COAT
  vLocal = aPosition;
  vBase = base;
  vLight = light;
  vAdd = add;
  vFog = fog;
  vTinted = aTinted;
#endif
  gl_Position = uViewProjection * world;
}
)";

inline constexpr const char* kModelFragment = R"(
in vec4 vColor;
#ifdef COAT
in vec3 vLocal;
in vec3 vBase;
in vec3 vLight;
in vec3 vAdd;
in float vFog;
in float vTinted;
uniform vec3 uPatternColor;
uniform vec3 uFogColor;
uniform vec4 uShade;
float hash(vec3 p) { return fract(sin(dot(p, vec3(12.9898, 78.233, 37.719))) * 43758.5453); }
#endif
out vec4 fragColor;
void main() {
#ifdef COAT
  float mark = 0.0;
#if PATTERN == 1
  mark = step(0.6, sin(vLocal.z * 10.0 + sin(vLocal.y * 5.0) * 1.6));
#else
  vec3 p = vLocal * 7.0;
  vec3 cell = floor(p);
  vec3 centre = vec3(hash(cell), hash(cell + 17.0), hash(cell + 31.0)) * 0.5 + 0.25;
  mark = 1.0 - step(0.2, length(fract(p) - centre));
#endif
  vec3 base = mix(vBase, uPatternColor, mark * step(0.5, vTinted));
  fragColor = vec4(mix(base * vLight + vAdd, uFogColor, vFog) * uShade.a + uShade.rgb, vColor.a);
#else
  fragColor = vColor;
#endif
}
)";

// The sky is a dome around the eye, drawn after the opaque models at the far
// plane (only where nothing else was drawn); its colour is worked out per
// vertex, so the fragment stage only writes it.
inline constexpr const char* kSkyVertex = R"(
layout(location = 0) in vec3 aDirection;
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform float uRadius;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uSunDirection;
uniform vec4 uShade;
out vec3 vColor;
void main() {
  float up = aDirection.y;
  vec3 color = up > 0.0 ? mix(uHorizon, uZenith, sqrt(up)) : mix(uHorizon, uHorizon * 0.85, min(-up * 4.0, 1.0));
  float sun = max(dot(aDirection, uSunDirection), 0.0);
  float s2 = sun * sun, s4 = s2 * s2, s8 = s4 * s4;
  vColor = (color + vec3(1.0, 0.92, 0.75) * (s8 * s4 * 0.25)) * uShade.a + uShade.rgb;
  vec4 p = uViewProjection * vec4(uCameraPosition + aDirection * uRadius, 1.0);
  gl_Position = p.xyww;
}
)";

inline constexpr const char* kSkyFragment = R"(
in vec3 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor, 1.0); }
)";

// Shadows, particles and the sun share one layout: position, corner uv, colour.
inline constexpr const char* kSpriteVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vCorner;
out vec4 vColor;
void main() {
  vCorner = aCorner;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

inline constexpr const char* kSpriteFragment = R"(
in vec2 vCorner;
in vec4 vColor;
uniform float uSoftness;
out vec4 fragColor;
void main() {
  float r = length(vCorner);
  if (r > 1.0) discard;
  float edge = 1.0 - smoothstep(1.0 - uSoftness, 1.0, r);
  fragColor = vec4(vColor.rgb, vColor.a * edge);
}
)";

// The scene drawn at a lowered render scale, stretched over the frame: one
// triangle that covers the viewport, its corners made from the vertex index.
inline constexpr const char* kStretchVertex = R"(
out vec2 vUv;
void main() {
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = corner;
  gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

inline constexpr const char* kStretchFragment = R"(
in vec2 vUv;
uniform sampler2D uScene;
out vec4 fragColor;
void main() { fragColor = vec4(texture(uScene, vUv).rgb, 1.0); }
)";

}  // namespace engine::gfx::shaders
