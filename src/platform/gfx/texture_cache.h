#pragma once
// Sprite pictures from PNG files under the asset directory, uploaded once as
// GL textures. A file that cannot be read is reported once and drawn as its
// sprite's flat colour.
#include <filesystem>
#include <map>
#include <string>

#include "platform/gfx/gl.h"

namespace engine::gfx {

class TextureCache {
 public:
  explicit TextureCache(std::filesystem::path assetDir) : assetDir_(std::move(assetDir)) {}
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  /// GL texture of `file` (relative to the asset directory), or 0 when it cannot be loaded.
  GLuint texture(const std::string& file);

 private:
  std::filesystem::path assetDir_;
  std::map<std::string, GLuint> textures_;  // 0 remembers a failure
};

}  // namespace engine::gfx
