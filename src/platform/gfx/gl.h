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
