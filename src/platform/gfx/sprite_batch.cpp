/*
 * Collects coloured quads in memory and draws them all with one call. The constructor needs a
 * current GL context, and quad() only appends. draw() uploads the vertices but leaves them in the
 * list, and it relies on the caller for the shader and blending state.
 */
#include "platform/gfx/sprite_batch.h"

#include <cstddef>

namespace engine::gfx {

SpriteBatch::SpriteBatch() {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  constexpr GLsizei stride = sizeof(Vertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, u)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, color)));
  glBindVertexArray(0);
}

SpriteBatch::~SpriteBatch() {
  glDeleteBuffers(1, &vbo_);
  glDeleteVertexArrays(1, &vao_);
}

void SpriteBatch::quad(Vec3 c, Vec3 u, Vec3 v, Color color) {
  // u and v reach from the centre to the edges, so lengths 2 and 1 make a quad of 4 by 2. Corner
  // coordinates run from -1 to 1.
  Vertex a{c - u - v, -1, -1, color}, b{c + u - v, 1, -1, color}, d{c + u + v, 1, 1, color}, e{c - u + v, -1, 1, color};
  vertices_.insert(vertices_.end(), {a, b, d, a, d, e});
}

void SpriteBatch::draw() {
  if (vertices_.empty()) return;
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  size_t bytes = vertices_.size() * sizeof(Vertex);
  if (bytes > capacity_) {
    // Reserving double spares reallocation on small growth: 1000 bytes reserve 2000.
    capacity_ = bytes * 2;
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(capacity_), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), vertices_.data());
  glDrawArrays(GL_TRIANGLES, 0, GLsizei(vertices_.size()));
  glBindVertexArray(0);
}

}  // namespace engine::gfx
