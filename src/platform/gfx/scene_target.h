#pragma once
// SceneTarget: where the 3D scene is drawn when the render scale
// (platform/components/render_scale.h) is below full size: a colour texture and a depth
// buffer of the scene's size, then stretched (linearly filtered) over the
// frame's framebuffer, under the interface drawn at full size afterwards.
// At full size the client draws straight into the frame instead.
#include "platform/base/status.h"
#include "platform/components/render_scale.h"
#include "platform/gfx/gl.h"
#include "platform/gfx/gl_program.h"

namespace engine::gfx {

class SceneTarget {
 public:
  SceneTarget() = default;
  ~SceneTarget();
  SceneTarget(const SceneTarget&) = delete;
  SceneTarget& operator=(const SceneTarget&) = delete;

  /// Builds the stretch shader; needs a current GL context.
  Status init();
  /// Binds a target of `size` (made again when the size changed) and clears
  /// it; an error when the driver refuses, and nothing is bound then.
  Status begin(SceneSize size);
  /// Binds `framebuffer` and stretches what was drawn over its
  /// `width` x `height` pixels.
  void stretchInto(GLuint framebuffer, int width, int height);

 private:
  void release();

  GlProgram program_;
  GLuint fbo_ = 0, color_ = 0, depth_ = 0, vao_ = 0;
  SceneSize size_{};
};

}  // namespace engine::gfx
