#pragma once
// A linked GLSL program with uniform lookup by name (locations cached).
// Sources leave out the #version line: glslHeader() supplies it, so one
// source serves desktop GL 3.3 and WebGL2 (GLSL ES 3.00).
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/gfx/gl.h"

namespace engine::gfx {

/// The first lines of every shader of this build: "#version 330 core", or
/// "#version 300 es" with default precisions on ES builds.
const char* glslHeader();

class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  /// Compiles and links, with `defines` ("#define X\n" lines) after the
  /// header of both stages; false with the compiler's message in `error`.
  bool build(std::string_view name, const char* vertexSource, const char* fragmentSource, std::string& error,
             std::string_view defines = {});
  void use() const { glUseProgram(id_); }
  /// Location of a uniform (-1 when the program lacks it).
  GLint uniform(const char* name);
  GLuint id() const { return id_; }

 private:
  GLuint id_ = 0;
  std::unordered_map<std::string, GLint> locations_;
};

}  // namespace engine::gfx
