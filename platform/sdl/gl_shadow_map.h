#pragma once
// GlShadowMap: the depth of the world as the sun sees it, drawn before a camera's pass so
// the mesh shader can tell lit from shadowed ground. Owns the depth texture (remade when
// the quality level asks for another size), its framebuffer and a depth-only program.
#include <epoxy/gl.h>

#include <array>
#include <string>

#include "platform/sdl/gl_mesh.h"
#include "platform/sdl/gl_program.h"
#include "platform/sdl/render_queue.h"
#include "platform/sdl/shadow_view.h"

namespace ih {

class GlShadowMap {
 public:
  GlShadowMap() = default;
  ~GlShadowMap();
  GlShadowMap(const GlShadowMap&) = delete;
  GlShadowMap& operator=(const GlShadowMap&) = delete;

  bool init(std::string& error);
  /// Draws the queue's shadow casters seen through `view` into a map `size` texels on a
  /// side; `caster_offsets` are the byte offsets of each mesh kind's casters in
  /// `instance_buffer`. Binds the framebuffer that was bound before again. Returns the draw calls made.
  int render(const ShadowView& view, int size, const RenderQueue& queue,
             const std::array<GlMesh, k_mesh_slot_count>& meshes, GLuint instance_buffer,
             const std::array<size_t, k_mesh_kind_count>& caster_offsets);
  /// The depth texture, set up for comparisons (sampler2DShadow).
  GLuint texture() const { return texture_; }
  int size() const { return size_; }

 private:
  void resize(int size);

  GlProgram program_;
  GLint view_proj_ = -1;
  GLuint framebuffer_ = 0;
  GLuint texture_ = 0;
  int size_ = 0;
};

}  // namespace ih
