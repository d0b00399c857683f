#pragma once
// GLSL sources of the world renderer: lit models (with the animated water
// surface and coat patterns), the sky, blob shadows and particles.
namespace engine::gfx::shaders {

inline constexpr const char* kModelVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aTinted;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
uniform float uTime;
uniform int uWater;
out vec3 vWorld;
out vec3 vNormal;
out vec3 vLocal;
out vec4 vColor;
out float vTinted;
void main() {
  vec4 world = uModel * vec4(aPosition, 1.0);
  vec3 normal = uNormalMatrix * aNormal;
  if (uWater == 1) {
    // Two crossing swells; the normal follows their slopes.
    float a = world.x * 0.35 + uTime * 1.3, b = world.z * 0.5 + uTime * 1.7, c = (world.x + world.z) * 0.9 + uTime * 2.3;
    world.y += 0.14 * sin(a) + 0.09 * sin(b) + 0.03 * sin(c);
    float dx = 0.14 * 0.35 * cos(a) + 0.03 * 0.9 * cos(c), dz = 0.09 * 0.5 * cos(b) + 0.03 * 0.9 * cos(c);
    normal = vec3(-dx, 1.0, -dz);
  }
  vWorld = world.xyz;
  vNormal = normal;
  vLocal = aPosition;
  vColor = aColor;
  vTinted = aTinted;
  gl_Position = uViewProjection * world;
}
)";

inline constexpr const char* kModelFragment = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec3 vLocal;
in vec4 vColor;
in float vTinted;
uniform vec4 uTint;
uniform vec4 uFlash;
uniform int uPattern;
uniform vec3 uPatternColor;
uniform int uWater;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uFogColor;
uniform float uFogDensity;
uniform vec3 uCameraPosition;
out vec4 fragColor;
float hash(vec3 p) { return fract(sin(dot(p, vec3(12.9898, 78.233, 37.719))) * 43758.5453); }
void main() {
  vec3 base = vColor.rgb * mix(vec3(1.0), uTint.rgb, vTinted);
  if (vTinted > 0.5 && uPattern == 1) {
    float s = sin(vLocal.z * 10.0 + sin(vLocal.y * 5.0) * 1.6);
    if (s > 0.6) base = uPatternColor;
  } else if (vTinted > 0.5 && uPattern == 2) {
    vec3 p = vLocal * 7.0;
    vec3 cell = floor(p);
    vec3 centre = vec3(hash(cell), hash(cell + 17.0), hash(cell + 31.0)) * 0.5 + 0.25;
    if (length(fract(p) - centre) < 0.2) base = uPatternColor;
  }
  vec3 n = normalize(vNormal);
  float diffuse = max(dot(n, uSunDirection), 0.0);
  vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
  vec3 color = base * (uSunColor * diffuse + ambient);
  vec3 toEye = normalize(uCameraPosition - vWorld);
  if (uWater == 1) {
    float glint = pow(max(dot(reflect(-uSunDirection, n), toEye), 0.0), 60.0);
    color += uSunColor * glint * 0.6;
    color = mix(color, uFogColor, pow(1.0 - max(dot(n, toEye), 0.0), 4.0) * 0.5);
  }
  color = mix(color, uFlash.rgb, uFlash.a);
  float fog = 1.0 - exp(-uFogDensity * length(uCameraPosition - vWorld));
  color = mix(color, uFogColor, clamp(fog, 0.0, 1.0));
  fragColor = vec4(color, vColor.a * uTint.a);
}
)";

inline constexpr const char* kSkyVertex = R"(#version 330 core
out vec2 vClip;
void main() {
  vec2 p = vec2((gl_VertexID == 1) ? 3.0 : -1.0, (gl_VertexID == 2) ? 3.0 : -1.0);
  vClip = p;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

inline constexpr const char* kSkyFragment = R"(#version 330 core
in vec2 vClip;
uniform mat4 uInverseViewProjection;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform vec3 uSunDirection;
out vec4 fragColor;
void main() {
  vec4 far = uInverseViewProjection * vec4(vClip, 1.0, 1.0);
  vec4 near = uInverseViewProjection * vec4(vClip, -1.0, 1.0);
  vec3 dir = normalize(far.xyz / far.w - near.xyz / near.w);
  float up = clamp(dir.y, -1.0, 1.0);
  vec3 color = mix(uHorizon, uZenith, pow(max(up, 0.0), 0.6));
  if (up < 0.0) color = mix(uHorizon, uHorizon * 0.8, min(-up * 3.0, 1.0));
  float sun = max(dot(dir, uSunDirection), 0.0);
  color += vec3(1.0, 0.9, 0.7) * (pow(sun, 900.0) * 2.0 + pow(sun, 12.0) * 0.15);
  fragColor = vec4(color, 1.0);
}
)";

// Shadows and particles share one layout: position, corner uv, colour.
inline constexpr const char* kSpriteVertex = R"(#version 330 core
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

inline constexpr const char* kSpriteFragment = R"(#version 330 core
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
