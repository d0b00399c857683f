#pragma once
// A linked GLSL program with uniform lookup by name (locations cached).
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/gfx/gl.h"

namespace engine::gfx {

class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  /// Compiles and links; false with the compiler's message in `error`.
  bool build(std::string_view name, const char* vertexSource, const char* fragmentSource, std::string& error);
  void use() const { glUseProgram(id_); }
  /// Location of a uniform (-1 when the program lacks it).
  GLint uniform(const char* name);
  GLuint id() const { return id_; }

 private:
  GLuint id_ = 0;
  std::unordered_map<std::string, GLint> locations_;
};

}  // namespace engine::gfx
