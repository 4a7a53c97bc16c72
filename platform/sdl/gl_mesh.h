#pragma once
// GlMesh: one primitive mesh uploaded to the GPU once (vertex array, vertices, indices),
// drawn instanced with per-instance model matrices and colours from a shared buffer.
#include <epoxy/gl.h>

#include <cstddef>

#include "platform/sdl/primitive_meshes.h"

namespace ih {

/// Attribute slots shared by the mesh shader and the vertex arrays.
inline constexpr GLuint k_attr_position = 0;
inline constexpr GLuint k_attr_normal = 1;
inline constexpr GLuint k_attr_uv = 2;
inline constexpr GLuint k_attr_model = 3;  // four slots, one per matrix column
inline constexpr GLuint k_attr_color = 7;

class GlMesh {
 public:
  GlMesh() = default;
  ~GlMesh();
  GlMesh(const GlMesh&) = delete;
  GlMesh& operator=(const GlMesh&) = delete;

  void upload(const MeshData& data);
  /// Binds the vertex array and points its instance attributes at `byte_offset` within
  /// `instance_buffer` (InstanceData records).
  void bind(GLuint instance_buffer, size_t byte_offset) const;
  /// Draws `count` instances of the bound mesh.
  void draw_instanced(int count) const;
  int triangle_count() const { return index_count_ / 3; }

 private:
  GLuint vao_ = 0;
  GLuint vertices_ = 0;
  GLuint indices_ = 0;
  int index_count_ = 0;
};

}  // namespace ih
