#pragma once
// GlStateGuard: remembers the OpenGL state the UI pass changes and puts it back when it
// goes out of scope, so the 3D renderer finds its context as it left it.
#include <epoxy/gl.h>

namespace ih {

class GlStateGuard {
 public:
  GlStateGuard();
  ~GlStateGuard();
  GlStateGuard(const GlStateGuard&) = delete;
  GlStateGuard& operator=(const GlStateGuard&) = delete;

 private:
  GLint program_ = 0, vertex_array_ = 0, array_buffer_ = 0, active_texture_ = 0;
  GLint texture_ = 0, sampler_ = 0, unpack_alignment_ = 4, unpack_row_length_ = 0;
  GLint blend_src_rgb_ = 0, blend_dst_rgb_ = 0, blend_src_alpha_ = 0, blend_dst_alpha_ = 0;
  GLint blend_equation_rgb_ = 0, blend_equation_alpha_ = 0;
  GLint viewport_[4] = {0, 0, 0, 0};
  GLboolean depth_mask_ = GL_TRUE;
  GLboolean blend_ = GL_FALSE, depth_test_ = GL_FALSE, cull_face_ = GL_FALSE;
  GLboolean scissor_test_ = GL_FALSE, stencil_test_ = GL_FALSE;
};

}  // namespace ih
