#pragma once
// A linked GLSL program with its uniform locations looked up once.
#include <epoxy/gl.h>

#include <string>
#include <unordered_map>

#include "engine/core/math.h"

namespace engine::render {

class GlProgram {
 public:
  GlProgram() = default;
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;
  ~GlProgram();

  /// Compiles and links; false with a log line naming `name` on failure.
  bool build(const char* name, const char* vertex, const char* fragment);
  void use() const { glUseProgram(id_); }
  /// -1 when the program has no such active uniform (setting it is then a no-op).
  GLint at(const char* uniform);

  void set(const char* u, int v) { glUniform1i(at(u), v); }
  void set(const char* u, float v) { glUniform1f(at(u), v); }
  void set(const char* u, Vec2 v) { glUniform2f(at(u), v.x, v.y); }
  void set(const char* u, Vec3 v) { glUniform3f(at(u), v.x, v.y, v.z); }
  void set(const char* u, Vec4 v) { glUniform4f(at(u), v.x, v.y, v.z, v.w); }
  void set(const char* u, const Mat4& m) { glUniformMatrix4fv(at(u), 1, GL_FALSE, &m[0][0]); }
  void set(const char* u, const glm::mat3& m) { glUniformMatrix3fv(at(u), 1, GL_FALSE, &m[0][0]); }
  void set(const char* u, const Vec3* v, int n) { glUniform3fv(at(u), n, &v[0].x); }
  void set(const char* u, const Vec4* v, int n) { glUniform4fv(at(u), n, &v[0].x); }
  void set(const char* u, const float* v, int n) { glUniform1fv(at(u), n, v); }
  void set(const char* u, const int* v, int n) { glUniform1iv(at(u), n, v); }
  void set(const char* u, const Vec2* v, int n) { glUniform2fv(at(u), n, &v[0].x); }

 private:
  GLuint id_ = 0;
  std::unordered_map<const char*, GLint> locations_;  // keyed by the literal's address
};

}  // namespace engine::render
