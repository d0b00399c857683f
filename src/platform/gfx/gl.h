#pragma once
// OpenGL entry points: 3.3 core on the desktop, where Mesa's libGL exports
// every core function, so the prototypes are used directly instead of a
// loader; OpenGL ES 3.0 (WebGL2) in the browser.
#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/glcorearb.h>
#endif

namespace engine::gfx {

/// The #version line of every shader. The shaders are written in the common
/// subset of GLSL 3.30 core and GLSL ES 3.00, without a #version line of
/// their own; GlProgram puts this one (and a default precision) in front.
inline const char* glslVersion() {
#ifdef __EMSCRIPTEN__
  return "#version 300 es";
#else
  return "#version 330 core";
#endif
}

}  // namespace engine::gfx
