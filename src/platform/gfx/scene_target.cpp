/*
 * Keeps a colour texture and a depth buffer of the scene's size and copies the picture into
 * another framebuffer with a single triangle. After init(), each frame calls begin(), draws the
 * scene, then calls stretchInto(). The buffers live on between frames and are rebuilt only when
 * the size changes.
 */
#include "platform/gfx/scene_target.h"

#include "platform/gfx/world_shaders.h"

namespace engine::gfx {

SceneTarget::~SceneTarget() {
  release();
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

void SceneTarget::release() {
  if (fbo_) glDeleteFramebuffers(1, &fbo_);
  if (color_) glDeleteTextures(1, &color_);
  if (depth_) glDeleteRenderbuffers(1, &depth_);
  // Zeroed names make a repeated release harmless and tell begin() that it has to build again.
  fbo_ = color_ = depth_ = 0;
  size_ = {};
}

Status SceneTarget::init() {
  if (Status built = program_.build("stretch", shaders::kStretchVertex, shaders::kStretchFragment); !built)
    return built;
  glGenVertexArrays(1, &vao_);  // the stretch reads no vertex buffer, but core GL wants a VAO bound
  return {};
}

Status SceneTarget::begin(SceneSize size) {
  // The size is recorded only once the framebuffer proved complete, and a failure releases
  // everything, so the next call tries afresh.
  if (!(size == size_) || !fbo_) {
    release();
    glGenFramebuffers(1, &fbo_);
    glGenTextures(1, &color_);
    glGenRenderbuffers(1, &depth_);
    glBindTexture(GL_TEXTURE_2D, color_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.width, size.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The texture has no mipmaps, and GL's default minifying filter needs them: without this line
    // it would count as incomplete and not sample properly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.width, size.height);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      release();
      return Error{"the scene target is incomplete"};
    }
    size_ = size;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
  // glClear obeys the scissor test, so a rectangle left over from earlier drawing would keep part
  // of the old picture.
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, size.width, size.height);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  return {};
}

void SceneTarget::stretchInto(GLuint framebuffer, int width, int height) {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glViewport(0, 0, width, height);
  // Depth, blending or scissoring left on by the scene could reject, mix or cut the triangle. They
  // stay off afterwards, so later drawing must enable what it needs.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_SCISSOR_TEST);
  program_.use();
  glUniform1i(program_.uniform("uScene"), 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, color_);
  glBindVertexArray(vao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace engine::gfx
