#pragma once
// The engine's primitive meshes built on the CPU: positions, normals and uvs with an index
// list, in the unit sizes MeshKind promises. Triangles wind counter-clockwise around their
// outward normal by the usual right-hand rule (cross(b - a, c - a) points out).
#include <cstdint>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/mesh_renderer.h"

namespace ih {

struct MeshVertex {
  Vec3 position{0, 0, 0};
  Vec3 normal{0, 1, 0};
  Vec2 uv{0, 0};
};

struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;
  /// Radius of a sphere about the origin that holds every vertex (for culling).
  float bounding_radius = 0.0f;

  int triangle_count() const { return static_cast<int>(indices.size() / 3); }
};

/// How finely a round primitive is cut: the full mesh, or a coarse one for things too small
/// on screen for its facets to show (boxes and planes are the same in both).
enum class MeshDetail { Full, Coarse };

/// The mesh of a primitive, generated fresh (the renderer uploads each once).
MeshData build_primitive_mesh(MeshKind kind, MeshDetail detail = MeshDetail::Full);

}  // namespace ih
