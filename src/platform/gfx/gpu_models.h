#pragma once
// The model library on the GPU: one vertex buffer per model, uploaded the
// first time a model is drawn, with each part's range in it.
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/gfx/gl.h"
#include "platform/scene_view/model_library.h"

namespace engine::gfx {

struct GpuModel {
  const Model* model = nullptr;
  GLuint vao = 0, vbo = 0;
  struct Range {
    GLint first;
    GLsizei count;
  };
  std::vector<Range> parts;  // same order as model->parts
};

class GpuModels {
 public:
  GpuModels() = default;
  ~GpuModels();
  GpuModels(const GpuModels&) = delete;
  GpuModels& operator=(const GpuModels&) = delete;

  /// The uploaded form of a library model.
  const GpuModel& get(const Model& model);

 private:
  std::map<const Model*, std::unique_ptr<GpuModel>> models_;
};

}  // namespace engine::gfx
