#pragma once
// UiRenderer: draws ImGui's draw data (the interface, overlays, panels) with
// OpenGL into the bound framebuffer, in ImGui's order and with its blending.
//
//   Atlas     the font atlas is uploaded as one channel of coverage, a
//             quarter of the memory (and upload) of four.
//   Runs      the atlas's commands are cut into runs of consecutive
//             triangles of one kind: plain colour (every corner on the
//             atlas's white pixel) drawn without a texture, and of those
//             the wholly opaque ones without blending (the same pixels);
//             text, coverage from the atlas. Pictures (their own texture)
//             are drawn textured. A software rasterizer pays per pixel for
//             each texture fetch and each blend, and most of the interface
//             is plain colour.
#include <vector>

#include "platform/base/status.h"
#include "platform/gfx/gl.h"
#include "platform/gfx/gl_program.h"

struct ImDrawData;

namespace engine::gfx {

class UiRenderer {
 public:
  UiRenderer() = default;
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  /// Builds the shaders and uploads the current ImGui context's font atlas
  /// (built here if it was not); needs a current GL context.
  Status init();
  /// Draws `data` over a framebuffer of `width` x `height` pixels.
  void draw(const ImDrawData& data, int width, int height);

 private:
  enum Kind { kOpaque, kPlain, kText, kPicture, kKinds };
  struct Run {
    Kind kind;
    unsigned first, count;  // in indices
  };
  void use(Kind kind, const float* projection);

  GlProgram programs_[kKinds];
  GLuint atlas_ = 0, vao_ = 0, vbo_ = 0, ibo_ = 0;
  std::vector<Run> runs_;
};

}  // namespace engine::gfx
