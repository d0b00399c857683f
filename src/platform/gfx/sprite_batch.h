#pragma once
// Camera-facing or flat quads (blob shadows, particles) gathered each frame
// into one vertex buffer and drawn with a single call.
#include <vector>

#include "platform/gfx/gl.h"
#include "platform/math/math.h"

namespace engine::gfx {

class SpriteBatch {
 public:
  SpriteBatch();
  ~SpriteBatch();
  SpriteBatch(const SpriteBatch&) = delete;
  SpriteBatch& operator=(const SpriteBatch&) = delete;

  void clear() { vertices_.clear(); }
  /// A quad centred at `centre` spanning centre ± axisU ± axisV.
  void quad(Vec3 centre, Vec3 axisU, Vec3 axisV, Color color);
  bool empty() const { return vertices_.empty(); }
  size_t quads() const { return vertices_.size() / 6; }
  /// Uploads and draws everything gathered (the program is already bound).
  void draw();

 private:
  struct Vertex {
    Vec3 position;
    float u, v;
    Color color;
  };
  std::vector<Vertex> vertices_;
  GLuint vao_ = 0, vbo_ = 0;
  size_t capacity_ = 0;
};

}  // namespace engine::gfx
