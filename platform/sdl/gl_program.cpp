/*
 * Compiles two shader stages and links them into a program. Failure at any step puts the stage and
 * the driver's log in the caller's error string and leaves the previously built program in place.
 * These calls need a current GL context.
 */
#include "platform/sdl/gl_program.h"

#include <vector>

namespace ih {

namespace {

std::string info_log(GLuint object, bool is_program) {
  GLint length = 0;
  if (is_program) glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  else glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  // GL's length counts the terminating zero and is 0 when there is no log; one zeroed byte still
  // gives a valid empty string.
  std::vector<char> text(static_cast<size_t>(length > 1 ? length : 1), '\0');
  if (is_program) glGetProgramInfoLog(object, length, nullptr, text.data());
  else glGetShaderInfoLog(object, length, nullptr, text.data());
  return text.data();
}

// Returns 0 on failure, a name GL does not give to a shader, and has then already deleted the
// object.
GLuint compile(GLenum kind, const char* source, std::string& error) {
  const GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    error = info_log(shader, false);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

GlProgram::~GlProgram() {
  if (program_ != 0) glDeleteProgram(program_);
}

bool GlProgram::build(std::string_view name, const char* vertex_source, const char* fragment_source,
                      std::string& error) {
  std::string detail;
  const GLuint vs = compile(GL_VERTEX_SHADER, vertex_source, detail);
  if (vs == 0) {
    error = std::string(name) + " vertex shader: " + detail;
    return false;
  }
  const GLuint fs = compile(GL_FRAGMENT_SHADER, fragment_source, detail);
  if (fs == 0) {
    glDeleteShader(vs);
    error = std::string(name) + " fragment shader: " + detail;
    return false;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // Attached shaders are only marked for deletion here and go when the program does.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    error = std::string(name) + " link: " + info_log(program, true);
    glDeleteProgram(program);
    return false;
  }
  // The old program is replaced only after a successful link. Uniform locations belong to one
  // program, so they must be looked up again after a rebuild.
  if (program_ != 0) glDeleteProgram(program_);
  program_ = program;
  return true;
}

}  // namespace ih
