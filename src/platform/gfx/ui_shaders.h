#pragma once
// GLSL sources of the interface (ui_renderer.h), in the common subset of
// GLSL 3.30 core and ES 3.00 like the world's (world_shaders.h): one vertex
// stage, and a fragment stage per kind of run: plain colour, TEXT (coverage
// from the font atlas's one channel), PICTURE (colour times the texture).
namespace engine::gfx::shaders {

inline constexpr const char* kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

inline constexpr const char* kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
#if defined(TEXT)
  fragColor = vec4(vColor.rgb, vColor.a * texture(uTexture, vUv).r);
#elif defined(PICTURE)
  fragColor = vColor * texture(uTexture, vUv);
#else
  fragColor = vColor;
#endif
}
)";

}  // namespace engine::gfx::shaders
