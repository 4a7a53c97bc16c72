#include "platform/sdl/primitive_meshes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace ih {

namespace {

constexpr float k_pi = std::numbers::pi_v<float>;
/// How many cuts a round primitive has: around it, and pole to pole of a sphere (half on each
/// capsule cap; even, so a capsule's equator is a ring).
struct Cuts {
  int segments;
  int rings;
};
// Smooth enough at the sizes the game shows them up close; the coarse cut is for parts a few
// pixels across, where vertices shaded in software would be spent on nothing.
constexpr Cuts k_full{24, 12};
constexpr Cuts k_coarse{12, 6};  // multiples of a quarter turn, so the unit size holds

uint32_t add_vertex(MeshData& mesh, Vec3 p, Vec3 n, Vec2 uv) {
  mesh.vertices.push_back({p, n, uv});
  return static_cast<uint32_t>(mesh.vertices.size() - 1);
}

/// Two triangles over a quad a-b-c-d given counter-clockwise around its outward normal.
void add_quad(MeshData& mesh, uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
  mesh.indices.insert(mesh.indices.end(), {a, b, c, a, c, d});
}

void build_box(MeshData& mesh) {
  // Texture axes per face: on the sides u runs along the face and v up, so stripes and
  // bricks stand upright.
  struct Face {
    Vec3 normal, u, v;
  };
  const Face faces[] = {
      {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
      {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}},
      {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
  };
  for (const Face& f : faces) {
    const Vec3 c = f.normal * 0.5f;
    const uint32_t a = add_vertex(mesh, c - f.u * 0.5f - f.v * 0.5f, f.normal, {0, 0});
    const uint32_t b = add_vertex(mesh, c + f.u * 0.5f - f.v * 0.5f, f.normal, {1, 0});
    const uint32_t d = add_vertex(mesh, c + f.u * 0.5f + f.v * 0.5f, f.normal, {1, 1});
    const uint32_t e = add_vertex(mesh, c - f.u * 0.5f + f.v * 0.5f, f.normal, {0, 1});
    if (glm::dot(glm::cross(f.u, f.v), f.normal) > 0) add_quad(mesh, a, b, d, e);
    else add_quad(mesh, a, e, d, b);
  }
}

void build_plane(MeshData& mesh) {
  // A 10x10 grid of cells so per-vertex values (fog, uv) interpolate over short spans.
  constexpr int k_cells = 10;
  for (int z = 0; z <= k_cells; ++z) {
    for (int x = 0; x <= k_cells; ++x) {
      const float u = static_cast<float>(x) / k_cells, v = static_cast<float>(z) / k_cells;
      add_vertex(mesh, {u * 10.0f - 5.0f, 0, v * 10.0f - 5.0f}, {0, 1, 0}, {u, v});
    }
  }
  const auto at = [](int x, int z) { return static_cast<uint32_t>(z * (k_cells + 1) + x); };
  for (int z = 0; z < k_cells; ++z) {
    for (int x = 0; x < k_cells; ++x) {
      // Seen from above (+Y) with x right, +z runs away: x then -z is counter-clockwise.
      add_quad(mesh, at(x, z + 1), at(x + 1, z + 1), at(x + 1, z), at(x, z));
    }
  }
}

/// A ring of vertices at height y with radius r and normals `normal_of(angle)`.
template <class NormalOf>
uint32_t add_ring(MeshData& mesh, const Cuts& cuts, float y, float r, float v, NormalOf normal_of) {
  const uint32_t first = static_cast<uint32_t>(mesh.vertices.size());
  for (int s = 0; s <= cuts.segments; ++s) {
    const float u = static_cast<float>(s) / static_cast<float>(cuts.segments);
    const float a = u * 2.0f * k_pi;
    add_vertex(mesh, {std::cos(a) * r, y, std::sin(a) * r}, normal_of(a), {u, v});
  }
  return first;
}

/// Joins two rings (lower below upper) with quads facing outwards.
void join_rings(MeshData& mesh, const Cuts& cuts, uint32_t lower, uint32_t upper) {
  for (uint32_t s = 0; s < static_cast<uint32_t>(cuts.segments); ++s) {
    // Angle grows from +X towards +Z, which seen from outside runs right to left.
    add_quad(mesh, lower + s + 1, lower + s, upper + s, upper + s + 1);
  }
}

/// A sphere of `radius` whose upper half is raised by `stretch` and lower half lowered by it
/// (a capsule; a sphere when stretch is 0). `v` runs over the whole height.
void build_rounded(MeshData& mesh, const Cuts& cuts, float radius, float stretch) {
  const float height = 2.0f * (radius + stretch);
  uint32_t previous = 0;
  const auto ring_at = [&](int ring, float offset) {
    const float phi = static_cast<float>(ring) / static_cast<float>(cuts.rings) * k_pi;  // 0 at the bottom pole
    const float y = -std::cos(phi) * radius;
    const float r = std::sin(phi) * radius;
    const float ny = -std::cos(phi), nr = std::sin(phi);
    const float py = y + offset;
    return add_ring(mesh, cuts, py, r, (py + height * 0.5f) / height, [&](float a) {
      return Vec3(std::cos(a) * nr, ny, std::sin(a) * nr);
    });
  };
  for (int ring = 0; ring <= cuts.rings; ++ring) {
    const bool upper = ring * 2 > cuts.rings;
    if (stretch > 0 && ring * 2 == cuts.rings) {
      // The equator twice: once for each cap, with the straight side between them.
      const uint32_t low = ring_at(ring, -stretch);
      join_rings(mesh, cuts, previous, low);
      const uint32_t high = ring_at(ring, stretch);
      join_rings(mesh, cuts, low, high);
      previous = high;
      continue;
    }
    const uint32_t current = ring_at(ring, upper ? stretch : -stretch);
    if (ring > 0) join_rings(mesh, cuts, previous, current);
    previous = current;
  }
}

void build_cylinder(MeshData& mesh, const Cuts& cuts) {
  constexpr float r = 0.5f, h = 1.0f;
  const auto side = [](float a) { return Vec3(std::cos(a), 0, std::sin(a)); };
  const uint32_t low = add_ring(mesh, cuts, -h, r, 0.0f, side);
  const uint32_t high = add_ring(mesh, cuts, h, r, 1.0f, side);
  join_rings(mesh, cuts, low, high);
  for (const float y : {-h, h}) {
    const Vec3 n{0, y > 0 ? 1.0f : -1.0f, 0};
    const uint32_t centre = add_vertex(mesh, {0, y, 0}, n, {0.5f, 0.5f});
    const uint32_t first = static_cast<uint32_t>(mesh.vertices.size());
    for (int s = 0; s < cuts.segments; ++s) {
      const float a = static_cast<float>(s) / static_cast<float>(cuts.segments) * 2.0f * k_pi;
      add_vertex(mesh, {std::cos(a) * r, y, std::sin(a) * r}, n,
                 {0.5f + std::cos(a) * 0.5f, 0.5f + std::sin(a) * 0.5f});
    }
    for (uint32_t s = 0; s < static_cast<uint32_t>(cuts.segments); ++s) {
      const uint32_t a = first + s, b = first + (s + 1) % static_cast<uint32_t>(cuts.segments);
      // From above the angle runs clockwise (x right, z away), so the top fan goes b then a.
      if (y > 0) mesh.indices.insert(mesh.indices.end(), {centre, b, a});
      else mesh.indices.insert(mesh.indices.end(), {centre, a, b});
    }
  }
}

void build_cone(MeshData& mesh, const Cuts& cuts) {
  constexpr float r = 0.5f, h = 1.0f;
  // The side's normals lean up by the slope, so its light shades it as the round thing it is.
  const float slope = r / (2.0f * h);
  const auto side = [slope](float a) { return glm::normalize(Vec3(std::cos(a), slope, std::sin(a))); };
  const uint32_t low = add_ring(mesh, cuts, -h, r, 0.0f, side);
  const uint32_t tip = add_ring(mesh, cuts, h, 0.0f, 1.0f, side);
  join_rings(mesh, cuts, low, tip);
  const Vec3 down{0, -1, 0};
  const uint32_t centre = add_vertex(mesh, {0, -h, 0}, down, {0.5f, 0.5f});
  const uint32_t first = static_cast<uint32_t>(mesh.vertices.size());
  for (int s = 0; s < cuts.segments; ++s) {
    const float a = static_cast<float>(s) / static_cast<float>(cuts.segments) * 2.0f * k_pi;
    add_vertex(mesh, {std::cos(a) * r, -h, std::sin(a) * r}, down, {0.5f + std::cos(a) * 0.5f, 0.5f + std::sin(a) * 0.5f});
  }
  for (uint32_t s = 0; s < static_cast<uint32_t>(cuts.segments); ++s) {
    mesh.indices.insert(mesh.indices.end(), {centre, first + s, first + (s + 1) % static_cast<uint32_t>(cuts.segments)});
  }
}

}  // namespace

MeshData build_primitive_mesh(MeshKind kind, MeshDetail detail) {
  MeshData mesh;
  const Cuts& cuts = detail == MeshDetail::Coarse ? k_coarse : k_full;
  switch (kind) {
    case MeshKind::Box: build_box(mesh); break;
    case MeshKind::Plane: build_plane(mesh); break;
    case MeshKind::Sphere: build_rounded(mesh, cuts, 0.5f, 0.0f); break;
    case MeshKind::Capsule: build_rounded(mesh, cuts, 0.5f, 0.5f); break;
    case MeshKind::Cylinder: build_cylinder(mesh, cuts); break;
    case MeshKind::Cone: build_cone(mesh, cuts); break;
  }
  float r2 = 0;
  for (const MeshVertex& v : mesh.vertices) r2 = std::max(r2, glm::dot(v.position, v.position));
  mesh.bounding_radius = std::sqrt(r2);
  return mesh;
}

}  // namespace ih
