/*
 * Keeps one mesh in GPU buffers and draws many copies of it. upload records the per-vertex layout
 * in the vertex array and leaves the instance attributes enabled but without a source. bind then
 * supplies that source, so it must come before draw_instanced.
 */
#include "platform/sdl/gl_mesh.h"

#include "platform/sdl/render_queue.h"

namespace ih {

namespace {
const void* offset_ptr(size_t bytes) { return reinterpret_cast<const void*>(bytes); }
}  // namespace

GlMesh::~GlMesh() {
  if (indices_ != 0) glDeleteBuffers(1, &indices_);
  if (vertices_ != 0) glDeleteBuffers(1, &vertices_);
  if (vao_ != 0) glDeleteVertexArrays(1, &vao_);
}

// Generates GL names on the first call only; a later call refills the same buffers and replaces
// the index count.
void GlMesh::upload(const MeshData& data) {
  if (vao_ == 0) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vertices_);
    glGenBuffers(1, &indices_);
  }
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vertices_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
               data.vertices.data(), GL_STATIC_DRAW);
  // The vertex array records this index buffer binding, so it must be bound first, and bind need
  // not repeat it.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
               data.indices.data(), GL_STATIC_DRAW);
  constexpr GLsizei stride = sizeof(MeshVertex);
  glEnableVertexAttribArray(k_attr_position);
  glVertexAttribPointer(k_attr_position, 3, GL_FLOAT, GL_FALSE, stride, offset_ptr(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(k_attr_normal);
  glVertexAttribPointer(k_attr_normal, 3, GL_FLOAT, GL_FALSE, stride, offset_ptr(offsetof(MeshVertex, normal)));
  glEnableVertexAttribArray(k_attr_uv);
  glVertexAttribPointer(k_attr_uv, 2, GL_FLOAT, GL_FALSE, stride, offset_ptr(offsetof(MeshVertex, uv)));
  for (GLuint i = 0; i < 4; ++i) {
    glEnableVertexAttribArray(k_attr_model + i);
    // A divisor of 1 advances the attribute once per instance rather than once per vertex.
    glVertexAttribDivisor(k_attr_model + i, 1);
  }
  glEnableVertexAttribArray(k_attr_color);
  glVertexAttribDivisor(k_attr_color, 1);
  glBindVertexArray(0);
  index_count_ = static_cast<int>(data.indices.size());
}

void GlMesh::bind(GLuint instance_buffer, size_t byte_offset) const {
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, instance_buffer);
  constexpr GLsizei stride = sizeof(InstanceData);
  for (GLuint i = 0; i < 4; ++i) {
    // A mat4 attribute takes four consecutive slots, one column each. The pointer captures the
    // buffer bound to GL_ARRAY_BUFFER at this moment, and byte_offset makes the chosen record
    // instance 0.
    glVertexAttribPointer(k_attr_model + i, 4, GL_FLOAT, GL_FALSE, stride,
                          offset_ptr(byte_offset + offsetof(InstanceData, model) + i * sizeof(Vec4)));
  }
  glVertexAttribPointer(k_attr_color, 4, GL_FLOAT, GL_FALSE, stride,
                        offset_ptr(byte_offset + offsetof(InstanceData, color)));
}

void GlMesh::draw_instanced(int count) const {
  glDrawElementsInstanced(GL_TRIANGLES, index_count_, GL_UNSIGNED_INT, nullptr, count);
}

}  // namespace ih
