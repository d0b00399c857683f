/*
 * Packs the vertices of all parts of a model into one static buffer on the first request and
 * returns the same entry afterwards. The cache key is the model's address, so a model must stay
 * where it is, with unchanged vertices, for its upload to remain right. Uploading and destruction
 * both call GL and need the context current.
 */
#include "platform/gfx/gpu_models.h"

#include <cstddef>

namespace engine::gfx {

GpuModels::~GpuModels() {
  for (auto& [m, g] : models_) {
    glDeleteBuffers(1, &g->vbo);
    glDeleteVertexArrays(1, &g->vao);
  }
}

const GpuModel& GpuModels::get(const Model& model) {
  auto it = models_.find(&model);
  if (it != models_.end()) return *it->second;
  auto g = std::make_unique<GpuModel>();
  g->model = &model;
  std::vector<ModelVertex> all;
  for (const ModelPart& p : model.parts) {
    // A part starts at the vertex count gathered so far: parts of 36 and 24 vertices become {0,
    // 36} and {36, 24}.
    g->parts.push_back({GLint(all.size()), GLsizei(p.vertices.size())});
    all.insert(all.end(), p.vertices.begin(), p.vertices.end());
  }
  glGenVertexArrays(1, &g->vao);
  glGenBuffers(1, &g->vbo);
  glBindVertexArray(g->vao);
  glBindBuffer(GL_ARRAY_BUFFER, g->vbo);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(all.size() * sizeof(ModelVertex)), all.data(), GL_STATIC_DRAW);
  constexpr GLsizei stride = sizeof(ModelVertex);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ModelVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ModelVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ModelVertex, color)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(ModelVertex, tinted)));
  glBindVertexArray(0);
  return *models_.emplace(&model, std::move(g)).first->second;
}

}  // namespace engine::gfx
