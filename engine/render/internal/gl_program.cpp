/*
 * Compiles a vertex and a fragment shader, links them into one program and caches its uniform
 * locations. build() reports failure through its return value and the log, and has to succeed
 * before uniforms are looked up, since locations belong to a linked program.
 */
#include "engine/render/internal/gl_program.h"

#include <string>
#include <vector>

#include "engine/core/log.h"

namespace engine::render {
namespace {

// The info log of a shader or program, read with the matching pair of calls.
template <class GetIv, class GetLog>
std::string infoLog(GLuint id, GetIv getIv, GetLog getLog) {
  GLint len = 0;
  getIv(id, GL_INFO_LOG_LENGTH, &len);
  // At least one zeroed byte, so that a length of 0 still yields an empty, terminated string.
  std::vector<char> text(size_t(std::max(len, 1)));
  getLog(id, len, nullptr, text.data());
  return text.data();
}

GLuint compile(const char* name, GLenum kind, const char* source) {
  const GLuint s = glCreateShader(kind);
  glShaderSource(s, 1, &source, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    log::error(name, std::string(kind == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                         " shader did not compile: " + infoLog(s, glGetShaderiv, glGetShaderInfoLog));
    glDeleteShader(s);
    return 0;
  }
  return s;
}

}  // namespace

GlProgram::~GlProgram() {
  if (id_) glDeleteProgram(id_);
}

bool GlProgram::build(const char* name, const char* vertex, const char* fragment) {
  const GLuint vs = compile(name, GL_VERTEX_SHADER, vertex);
  const GLuint fs = compile(name, GL_FRAGMENT_SHADER, fragment);
  // Both stages are compiled before this test, so one run logs the errors of both.
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return false;
  }
  id_ = glCreateProgram();
  glAttachShader(id_, vs);
  glAttachShader(id_, fs);
  glLinkProgram(id_);
  // Attached shaders are only marked for deletion here; GL frees them along with the program.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(id_, GL_LINK_STATUS, &ok);
  if (!ok) {
    log::error(name, "program did not link: " + infoLog(id_, glGetProgramiv, glGetProgramInfoLog));
    return false;
  }
  return true;
}

GLint GlProgram::at(const char* uniform) {
  auto it = locations_.find(uniform);
  if (it != locations_.end()) return it->second;
  const GLint loc = glGetUniformLocation(id_, uniform);
  // A -1 is cached too, so an absent uniform is asked for once.
  locations_.emplace(uniform, loc);
  return loc;
}

}  // namespace engine::render
