/*
 * Turns a vertex and a fragment source into one linked GL program and hands out its uniform
 * locations. build() puts the dialect header and the defines before each source, compiles both and
 * links them; an error carries the program's name and the driver's log. GL calls need a current
 * context, and that goes for the destructor too.
 */
#include "platform/gfx/gl_program.h"

#include <vector>

namespace engine::gfx {

namespace {

// On success the caller owns the shader and must delete it; on failure it is deleted here.
Result<GLuint> compile(GLenum kind, const char* source, const std::string& defines) {
  GLuint s = glCreateShader(kind);
  // GLSL wants #version ahead of everything else, so the header comes first and the defines
  // second.
  const char* parts[3] = {glslHeader(), defines.c_str(), source};
  glShaderSource(s, 3, parts, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (ok) return s;
  GLint length = 0;
  glGetShaderiv(s, GL_INFO_LOG_LENGTH, &length);
  // The extra byte keeps the text terminated even when the driver reports a log length of 0.
  std::vector<char> text(size_t(length) + 1);
  glGetShaderInfoLog(s, length, nullptr, text.data());
  glDeleteShader(s);
  return Error{text.data()};
}

}  // namespace

const char* glslHeader(GlslDialect dialect) {
  return dialect == GlslDialect::Es300 ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                                       : "#version 330 core\n";
}

const char* glslHeader() {
#if defined(__EMSCRIPTEN__) || defined(PREDATOR_GLES)
  return glslHeader(GlslDialect::Es300);
#else
  return glslHeader(GlslDialect::Core330);
#endif
}

GlProgram::~GlProgram() {
  if (id_) glDeleteProgram(id_);
}

Status GlProgram::build(std::string_view name, const char* vs, const char* fs, std::string_view defines) {
  // A string_view need not end in a null, which glShaderSource expects when given no lengths.
  const std::string lines(defines);
  Result<GLuint> v = compile(GL_VERTEX_SHADER, vs, lines);
  if (!v) return Error{std::string(name) + " shader: " + v.error()};
  Result<GLuint> f = compile(GL_FRAGMENT_SHADER, fs, lines);
  if (!f) {
    glDeleteShader(*v);
    return Error{std::string(name) + " shader: " + f.error()};
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, *v);
  glAttachShader(p, *f);
  glLinkProgram(p);
  // Shaders still attached are only marked for deletion; they go when the program does.
  glDeleteShader(*v);
  glDeleteShader(*f);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char text[1024] = {};
    glGetProgramInfoLog(p, sizeof text, nullptr, text);
    glDeleteProgram(p);
    return Error{std::string(name) + " program: " + text};
  }
  // Set only after a successful link, so id_ never names a broken program.
  id_ = p;
  return {};
}

GLint GlProgram::uniform(const char* name) {
  auto it = locations_.find(name);
  if (it != locations_.end()) return it->second;
  GLint loc = glGetUniformLocation(id_, name);
  // A missing uniform's -1 is cached as well, sparing the driver repeated lookups.
  locations_.emplace(name, loc);
  return loc;
}

}  // namespace engine::gfx
