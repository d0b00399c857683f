#include "platform/gfx/texture_cache.h"

#include <stb/stb_image.h>

#include "platform/log.h"

namespace engine::gfx {

TextureCache::~TextureCache() {
  for (auto& [file, id] : textures_)
    if (id) glDeleteTextures(1, &id);
}

GLuint TextureCache::texture(const std::string& file) {
  auto it = textures_.find(file);
  if (it != textures_.end()) return it->second;
  std::filesystem::path path = assetDir_ / file;
  int w = 0, h = 0, channels = 0;
  unsigned char* pixels = stbi_load(path.string().c_str(), &w, &h, &channels, 4);
  GLuint id = 0;
  if (!pixels) {
    log("sprite picture " + path.string() + " unreadable (" + (stbi_failure_reason() ? stbi_failure_reason() : "?") +
        "); drawing its colour");
  } else {
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    stbi_image_free(pixels);
  }
  textures_.emplace(file, id);
  return id;
}

}  // namespace engine::gfx
