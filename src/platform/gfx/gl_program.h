#pragma once
// A linked GLSL program with uniform lookup by name (locations cached).
// Sources leave out the #version line: glslHeader() supplies it, so one
// source serves desktop GL 3.3 and WebGL2 (GLSL ES 3.00).
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/base/status.h"
#include "platform/gfx/gl.h"

namespace engine::gfx {

/// Shading languages a source must compile in.
enum class GlslDialect { Core330, Es300 };
/// The first lines of a shader in `dialect`: "#version 330 core", or
/// "#version 300 es" with default precisions.
const char* glslHeader(GlslDialect dialect);
/// The header of this build's dialect (ES 3.00 on WebGL2 builds).
const char* glslHeader();

class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  /// Compiles and links, with `defines` ("#define X\n" lines) after the
  /// header of both stages; an error with the compiler's message otherwise.
  Status build(std::string_view name, const char* vertexSource, const char* fragmentSource,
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
