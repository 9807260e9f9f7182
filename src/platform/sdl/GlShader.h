#pragma once
// A linked GLSL program. Compile and link errors are logged with the
// driver's message; a failed program is 0 and draws nothing.

#include "platform/sdl/GlHeaders.h"

namespace garrison {

class GlShader {
 public:
  GlShader(const char* name, const char* vertexSource, const char* fragmentSource);
  ~GlShader();
  GlShader(const GlShader&) = delete;
  GlShader& operator=(const GlShader&) = delete;

  GLuint program() const { return program_; }
  GLint Uniform(const char* name) const { return glGetUniformLocation(program_, name); }

 private:
  GLuint program_ = 0;
};

}  // namespace garrison
