#pragma once

#include <string>

#include "engine/render/Gl.h"

namespace engine {

// A linked shader program. Sources carry no #version line: the one for desktop GL 3.3 core or for ES 3.0
// (with default precisions) is put in front, so one source serves both.
class GlProgram {
 public:
  // Throws std::runtime_error with the compiler's log, naming the program.
  GlProgram(const std::string& name, const char* vertexSource, const char* fragmentSource);
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  void use() const { glUseProgram(id_); }
  GLint uniform(const char* name) const { return glGetUniformLocation(id_, name); }

  static const char* versionHeader();

 private:
  GLuint compile(GLenum stage, const char* source);

  std::string name_;
  GLuint id_ = 0;
};

}  // namespace engine
