/*
 * Saves a fixed set of OpenGL state on construction and writes it back on destruction, so drawing
 * done in between leaves that set unchanged. The same context must be current at both moments.
 * Texture and sampler bindings are covered for unit 0 only, and a pass that changes any other
 * state needs a matching save and restore added here.
 */
#include "platform/sdl/ui/gl_state_guard.h"

namespace ih {

namespace {
void set_enabled(GLenum cap, GLboolean on) {
  if (on) {
    glEnable(cap);
  } else {
    glDisable(cap);
  }
}
}  // namespace

GlStateGuard::GlStateGuard() {
  glGetIntegerv(GL_CURRENT_PROGRAM, &program_);
  glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vertex_array_);
  glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &array_buffer_);
  // The active unit is read before switching to unit 0, or the caller's choice would be lost. The
  // texture and sampler queries below answer for whichever unit is active.
  glGetIntegerv(GL_ACTIVE_TEXTURE, &active_texture_);
  glActiveTexture(GL_TEXTURE0);
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture_);
  glGetIntegerv(GL_SAMPLER_BINDING, &sampler_);
  glGetIntegerv(GL_UNPACK_ALIGNMENT, &unpack_alignment_);
  glGetIntegerv(GL_UNPACK_ROW_LENGTH, &unpack_row_length_);
  glGetIntegerv(GL_BLEND_SRC_RGB, &blend_src_rgb_);
  glGetIntegerv(GL_BLEND_DST_RGB, &blend_dst_rgb_);
  glGetIntegerv(GL_BLEND_SRC_ALPHA, &blend_src_alpha_);
  glGetIntegerv(GL_BLEND_DST_ALPHA, &blend_dst_alpha_);
  glGetIntegerv(GL_BLEND_EQUATION_RGB, &blend_equation_rgb_);
  glGetIntegerv(GL_BLEND_EQUATION_ALPHA, &blend_equation_alpha_);
  glGetIntegerv(GL_VIEWPORT, viewport_);
  glGetBooleanv(GL_DEPTH_WRITEMASK, &depth_mask_);
  blend_ = glIsEnabled(GL_BLEND);
  depth_test_ = glIsEnabled(GL_DEPTH_TEST);
  cull_face_ = glIsEnabled(GL_CULL_FACE);
  scissor_test_ = glIsEnabled(GL_SCISSOR_TEST);
  stencil_test_ = glIsEnabled(GL_STENCIL_TEST);
}

GlStateGuard::~GlStateGuard() {
  glUseProgram(static_cast<GLuint>(program_));
  glBindVertexArray(static_cast<GLuint>(vertex_array_));
  // The array buffer binding is not part of the vertex array object, so it is restored separately.
  glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(array_buffer_));
  // Binding a texture acts on the active unit, so unit 0 is selected first. If the caller had
  // GL_TEXTURE3 active, unit 0 gets its texture back and then unit 3 becomes active again.
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture_));
  glBindSampler(0, static_cast<GLuint>(sampler_));
  glActiveTexture(static_cast<GLenum>(active_texture_));
  glPixelStorei(GL_UNPACK_ALIGNMENT, unpack_alignment_);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, unpack_row_length_);
  glBlendFuncSeparate(static_cast<GLenum>(blend_src_rgb_), static_cast<GLenum>(blend_dst_rgb_),
                      static_cast<GLenum>(blend_src_alpha_), static_cast<GLenum>(blend_dst_alpha_));
  glBlendEquationSeparate(static_cast<GLenum>(blend_equation_rgb_), static_cast<GLenum>(blend_equation_alpha_));
  glViewport(viewport_[0], viewport_[1], viewport_[2], viewport_[3]);
  glDepthMask(depth_mask_);
  set_enabled(GL_BLEND, blend_);
  set_enabled(GL_DEPTH_TEST, depth_test_);
  set_enabled(GL_CULL_FACE, cull_face_);
  set_enabled(GL_SCISSOR_TEST, scissor_test_);
  set_enabled(GL_STENCIL_TEST, stencil_test_);
}

}  // namespace ih
