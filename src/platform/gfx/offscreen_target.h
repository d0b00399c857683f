#pragma once
// An offscreen framebuffer (colour and depth) of a fixed size: screenshots
// render here so the picture does not depend on the window, and its pixels
// can be read back and written as a PNG.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/status.h"
#include "platform/gfx/gl.h"

namespace engine::gfx {

class OffscreenTarget {
 public:
  OffscreenTarget() = default;
  ~OffscreenTarget();
  OffscreenTarget(const OffscreenTarget&) = delete;
  OffscreenTarget& operator=(const OffscreenTarget&) = delete;

  /// Creates the buffers; an error when the driver refuses.
  Status create(int width, int height);
  /// Makes it the draw target.
  void bind() const;
  /// Goes back to the window's framebuffer.
  static void unbind();
  GLuint framebuffer() const { return fbo_; }
  int width() const { return width_; }
  int height() const { return height_; }
  /// What was drawn, as RGB bytes with the rows bottom-up (GL's order).
  std::vector<uint8_t> readPixels() const;
  /// Writes what was drawn as a PNG, atomically.
  Status writePng(const std::string& file) const;

 private:
  GLuint fbo_ = 0, color_ = 0, depth_ = 0;
  int width_ = 0, height_ = 0;
};

}  // namespace engine::gfx
