/*
 * Loads sprite pictures on first request, decodes them to RGBA and hands out GL texture names,
 * keeping the outcome in a map by file name so that later frames cost one lookup. The limits are
 * applied before the costly step they guard: file size on reading, then the dimensions in the
 * header, then the full decode. The destructor deletes the textures, so the GL context must be
 * current both when a picture is first asked for and when the cache dies.
 */
#include "platform/gfx/texture_cache.h"

#include <stb/stb_image.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/base/log.h"
#include "platform/storage/atomic_file.h"

namespace engine::gfx {
namespace {

// Sprite pictures are a few hundred kilobytes at most.
constexpr size_t kMaxPictureFileBytes = 16 << 20;
constexpr int64_t kMaxPicturePixels = 4096 * 4096;

}  // namespace

TextureCache::~TextureCache() {
  for (auto& [file, id] : textures_)
    if (id) glDeleteTextures(1, &id);
}

GLuint TextureCache::texture(const std::string& file) {
  auto it = textures_.find(file);
  if (it != textures_.end()) return it->second;
  std::filesystem::path path = assetDir_ / file;
  // A regular file of bounded size (a FIFO must not stall the frame), and a
  // picture whose size cannot exhaust memory when decoded.
  Result<std::vector<uint8_t>> bytes = readFileBytes(path.string(), kMaxPictureFileBytes);
  std::string why = bytes.error();
  int w = 0, h = 0, channels = 0;
  unsigned char* pixels = nullptr;
  if (bytes) {
    const int size = int(bytes->size());
    // Parses only the header, so the dimensions are known before pixel memory is allocated: 4096 x
    // 4096 passes, 8192 x 2049 does not.
    if (!stbi_info_from_memory(bytes->data(), size, &w, &h, &channels))
      why = stbi_failure_reason() ? stbi_failure_reason() : "not a picture";
    else if (int64_t(w) * h > kMaxPicturePixels)
      why = std::to_string(w) + " x " + std::to_string(h) + " pixels is too large";
    else
      pixels = stbi_load_from_memory(bytes->data(), size, &w, &h, &channels, 4);
    if (!pixels && why.empty()) why = stbi_failure_reason() ? stbi_failure_reason() : "?";
  }
  GLuint id = 0;
  if (!pixels) {
    log("sprite picture " + path.string() + " unreadable (" + why + "); drawing its colour");
  } else {
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    // Four channels were requested from the decoder, so rows suit GL's default 4-byte alignment at
    // any width.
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
