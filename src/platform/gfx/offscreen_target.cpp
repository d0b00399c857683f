/*
 * Renders into a framebuffer made of two renderbuffers and brings the picture back as bytes or as
 * a PNG file. create() must succeed first; bind() then directs drawing here, readPixels() copies
 * the colour buffer out, and writePng() encodes such a copy in memory before handing it to the
 * atomic file writer. The GL context must be current throughout, destruction included.
 */
#include "platform/gfx/offscreen_target.h"

#include <stb/stb_image_write.h>

#include <cstdint>
#include <span>
#include <vector>

#include "platform/storage/atomic_file.h"

namespace engine::gfx {

OffscreenTarget::~OffscreenTarget() {
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (color_) glDeleteRenderbuffers(1, &color_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
}

Status OffscreenTarget::create(int width, int height) {
  width_ = width, height_ = height;
  glGenFramebuffers(1, &fbo_);
  glGenRenderbuffers(1, &color_);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, color_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  // The window's framebuffer is bound again on success and failure alike, so callers must bind()
  // before they draw.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!ok) return Error{"the offscreen framebuffer is incomplete"};
  return {};
}

void OffscreenTarget::bind() const { glBindFramebuffer(GL_FRAMEBUFFER, fbo_); }

void OffscreenTarget::unbind() { glBindFramebuffer(GL_FRAMEBUFFER, 0); }

std::vector<uint8_t> OffscreenTarget::readPixels() const {
  std::vector<uint8_t> pixels(size_t(width_) * size_t(height_) * 3);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
  // Rows are packed without padding: GL's default alignment of 4 would stretch a 5 pixel row from
  // 15 to 16 bytes and overrun the buffer sized above.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
  // Only the read binding is reset, so a target bound for drawing remains the draw target and
  // rendering can go on after a read.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  return pixels;
}

Status OffscreenTarget::writePng(const std::string& file) const {
  std::vector<uint8_t> pixels = readPixels();
  // GL rows run bottom-up; PNG rows top-down.
  std::vector<uint8_t> png;
  // The flip setting is global to stb, so it is switched off again right after encoding, before
  // the result is even checked.
  stbi_flip_vertically_on_write(1);
  int ok = stbi_write_png_to_func(
      [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<uint8_t>*>(context);
        out->insert(out->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
      },
      &png, width_, height_, 3, pixels.data(), width_ * 3);
  stbi_flip_vertically_on_write(0);
  if (!ok) return Error{"the picture could not be encoded"};
  return writeFileAtomically(file, std::span<const uint8_t>(png));
}

}  // namespace engine::gfx
