#include "platform/sdl/gl_shadow_map.h"

namespace ih {

namespace {

constexpr const char* k_depth_vertex = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 3) in mat4 a_model;
uniform mat4 u_view_proj;
void main() { gl_Position = u_view_proj * (a_model * vec4(a_position, 1.0)); }
)";

constexpr const char* k_depth_fragment = R"(#version 330 core
void main() {}
)";

}  // namespace

GlShadowMap::~GlShadowMap() {
  if (framebuffer_ != 0) glDeleteFramebuffers(1, &framebuffer_);
  if (texture_ != 0) glDeleteTextures(1, &texture_);
}

bool GlShadowMap::init(std::string& error) {
  if (!program_.build("shadow depth", k_depth_vertex, k_depth_fragment, error)) return false;
  view_proj_ = program_.uniform("u_view_proj");
  return true;
}

void GlShadowMap::resize(int size) {
  if (size == size_) return;
  if (texture_ == 0) glGenTextures(1, &texture_);
  if (framebuffer_ == 0) glGenFramebuffers(1, &framebuffer_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  // Sixteen bits hold the depth well enough over the map's depth and halve what each
  // lookup reads.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT,
               nullptr);
  // Linear filtering of comparisons gives soft edges from one lookup.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glBindTexture(GL_TEXTURE_2D, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
  size_ = size;
}

int GlShadowMap::render(const ShadowView& view, int size, const RenderQueue& queue,
                        const std::array<GlMesh, k_mesh_slot_count>& meshes, GLuint instance_buffer,
                        const std::array<size_t, k_mesh_kind_count>& caster_offsets) {
  // The world may be drawn into a picture of its own (a lower render scale): back to it after.
  GLint drawing_into = 0;
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawing_into);
  resize(size);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glDisable(GL_SCISSOR_TEST);
  glViewport(0, 0, size_, size_);
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glDisable(GL_BLEND);
  // The faces turned away from the sun go into the map: a lit face then never shadows
  // itself, and a slope-scaled offset keeps the shaded ones clean too.
  glEnable(GL_CULL_FACE);
  glCullFace(GL_FRONT);
  glFrontFace(GL_CW);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 2.0f);
  program_.use();
  glUniformMatrix4fv(view_proj_, 1, GL_FALSE, &view.view_proj[0][0]);
  int draws = 0;
  for (int k = 0; k < k_mesh_kind_count; ++k) {
    const auto& casters = queue.shadow_casters(static_cast<MeshKind>(k));
    if (casters.empty()) continue;
    // Round casters in their coarse cut: facets do not show at the map's texel size.
    const GlMesh& mesh = meshes[static_cast<size_t>(mesh_slot(static_cast<MeshKind>(k), true))];
    mesh.bind(instance_buffer, caster_offsets[static_cast<size_t>(k)]);
    mesh.draw_instanced(static_cast<int>(casters.size()));
    ++draws;
  }
  glDisable(GL_POLYGON_OFFSET_FILL);
  glCullFace(GL_BACK);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(drawing_into));
  return draws;
}

}  // namespace ih
