#pragma once
// GLSL sources of the world renderer: lit models (with the animated water
// surface and coat patterns), the sky, blob shadows and particles. Written in
// the common subset of GLSL 3.30 core and GLSL ES 3.00; GlProgram adds the
// #version line (glslVersion, gl.h).
namespace engine::gfx::shaders {

// Models are flat-shaded, so light and fog are worked out per vertex and the
// fragment stage only picks the coat colour: the software rasterizer is
// bound by per-pixel work.
inline constexpr const char* kModelVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aTinted;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform float uTime;
uniform int uWater;
uniform vec4 uTint;
uniform vec4 uFlash;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform vec3 uCameraPosition;
out vec3 vLocal;
out vec4 vBase;
out vec3 vLight;
out vec3 vAdd;
out float vFog;
out float vTinted;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vec3 n = normalize(uNormalMatrix * aNormal);
  vec3 toEye = normalize(uCameraPosition - world.xyz);
  vec3 add = vec3(0.0);
  if (uWater == 1) {
    // Two crossing swells; the normal follows their slopes.
    float a = world.x * 0.35 + uTime * 1.3, b = world.z * 0.5 + uTime * 1.7, c = (world.x + world.z) * 0.9 + uTime * 2.3;
    world.y += 0.14 * sin(a) + 0.09 * sin(b) + 0.03 * sin(c);
    float dx = 0.14 * 0.35 * cos(a) + 0.03 * 0.9 * cos(c), dz = 0.09 * 0.5 * cos(b) + 0.03 * 0.9 * cos(c);
    n = normalize(vec3(-dx, 1.0, -dz));
    add = uSunColor * pow(max(dot(reflect(-uSunDirection, n), toEye), 0.0), 40.0) * 0.6;
  }
  float diffuse = max(dot(n, uSunDirection), 0.0);
  vec3 light = uSunColor * diffuse + mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
  vec4 base = vec4(aColor.rgb * mix(vec3(1.0), uTint.rgb, aTinted), aColor.a * uTint.a);
  if (uWater == 1) {
    float rim = pow(1.0 - max(dot(n, toEye), 0.0), 4.0) * 0.5;
    base.rgb = mix(base.rgb, uFogColor / max(light, vec3(0.05)), rim);
  }
  // The hurt flash replaces part of the lit colour.
  vLight = light * (1.0 - uFlash.a);
  vAdd = add + uFlash.rgb * uFlash.a;
  vFog = clamp(1.0 - exp(-uFogDensity * length(uCameraPosition - world.xyz)), 0.0, 1.0);
  vLocal = aPosition;
  vBase = base;
  vTinted = aTinted;
  gl_Position = uViewProjection * world;
}
)";

inline constexpr const char* kModelFragment = R"(
in vec3 vLocal;
in vec4 vBase;
in vec3 vLight;
in vec3 vAdd;
in float vFog;
in float vTinted;
uniform int uPattern;
uniform vec3 uPatternColor;
uniform vec3 uFogColor;
out vec4 fragColor;
float hash(vec3 p) { return fract(sin(dot(p, vec3(12.9898, 78.233, 37.719))) * 43758.5453); }
void main() {
  vec3 base = vBase.rgb;
  if (uPattern != 0 && vTinted > 0.5) {
    if (uPattern == 1) {
      if (sin(vLocal.z * 10.0 + sin(vLocal.y * 5.0) * 1.6) > 0.6) base = uPatternColor;
    } else {
      vec3 p = vLocal * 7.0;
      vec3 cell = floor(p);
      vec3 centre = vec3(hash(cell), hash(cell + 17.0), hash(cell + 31.0)) * 0.5 + 0.25;
      if (length(fract(p) - centre) < 0.2) base = uPatternColor;
    }
  }
  fragColor = vec4(mix(base * vLight + vAdd, uFogColor, vFog), vBase.a);
}
)";

// The sky is drawn last, at the far plane, where nothing else was drawn.
inline constexpr const char* kSkyVertex = R"(
uniform mat4 uInverseViewProjection;
out vec3 vRay;
void main() {
  vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
  vec4 far = uInverseViewProjection * vec4(p, 1.0, 1.0);
  vec4 near = uInverseViewProjection * vec4(p, -1.0, 1.0);
  vRay = far.xyz / far.w - near.xyz / near.w;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

inline constexpr const char* kSkyFragment = R"(
in vec3 vRay;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uSunDirection;
out vec4 fragColor;
void main() {
  vec3 dir = normalize(vRay);
  float up = dir.y;
  vec3 color = up > 0.0 ? mix(uHorizon, uZenith, sqrt(up)) : mix(uHorizon, uHorizon * 0.8, min(-up * 3.0, 1.0));
  float sun = max(dot(dir, uSunDirection), 0.0);
  float s2 = sun * sun, s4 = s2 * s2, s8 = s4 * s4, s16 = s8 * s8;
  float s256 = s16 * s16; s256 *= s256;
  color += vec3(1.0, 0.9, 0.7) * (s256 * s256 * 2.0 + s8 * s4 * 0.15);
  fragColor = vec4(color, 1.0);
}
)";

// Shadows and particles share one layout: position, corner uv, colour.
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

}  // namespace engine::gfx::shaders
