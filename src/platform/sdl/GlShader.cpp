/*
 * Turns a vertex and a fragment source into one linked GL program. Both stages are compiled before
 * either result is looked at, so a single construction logs the errors of both, and linking is
 * tried only when both succeeded. A failure at either step leaves the program at 0, which the
 * destructor skips. A GL context must be current.
 */
#include "platform/sdl/GlShader.h"

#include <string>

#include "platform/Log.h"

namespace garrison {
namespace {

GLuint Compile(const char* name, GLenum stage, const char* source) {
  const GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    Log::Error(std::string("Shader \"") + name + "\" does not compile: " + log);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

GlShader::GlShader(const char* name, const char* vertexSource, const char* fragmentSource) {
  const GLuint vertex = Compile(name, GL_VERTEX_SHADER, vertexSource);
  const GLuint fragment = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
  if (vertex != 0 && fragment != 0) {
    program_ = glCreateProgram();
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    glLinkProgram(program_);
    GLint ok = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
      char log[1024] = {};
      glGetProgramInfoLog(program_, sizeof log, nullptr, log);
      Log::Error(std::string("Shader \"") + name + "\" does not link: " + log);
      glDeleteProgram(program_);
      program_ = 0;
    }
  }
  // A shader still attached to a linked program is only marked here and goes when the program
  // does.
  if (vertex != 0) glDeleteShader(vertex);
  if (fragment != 0) glDeleteShader(fragment);
}

GlShader::~GlShader() {
  if (program_ != 0) glDeleteProgram(program_);
}

}  // namespace garrison
