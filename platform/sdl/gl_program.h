#pragma once
// GlProgram: a linked vertex and fragment shader pair with its uniform locations looked up
// once by name.
#include <epoxy/gl.h>

#include <string>
#include <string_view>

namespace ih {

class GlProgram {
 public:
  GlProgram() = default;
  ~GlProgram();
  GlProgram(const GlProgram&) = delete;
  GlProgram& operator=(const GlProgram&) = delete;

  /// Compiles and links; false with the driver's message in `error`.
  bool build(std::string_view name, const char* vertex_source, const char* fragment_source,
             std::string& error);
  GLuint id() const { return program_; }
  void use() const { glUseProgram(program_); }
  /// Location of a uniform (-1 when the linker removed it, which GL then ignores).
  GLint uniform(const char* name) const { return glGetUniformLocation(program_, name); }

 private:
  GLuint program_ = 0;
};

}  // namespace ih
