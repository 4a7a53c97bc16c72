#pragma once
// RenderQueue: what one camera sees in a frame, sorted for drawing: opaque instances
// grouped by mesh and material look (one instanced draw each), transparent instances back
// to front, line strips built towards the camera, the point lights that reach the view, and
// what casts a shadow into it. It is pure CPU work, so its culling and grouping are tested
// without a GPU; its buffers are reused from frame to frame.
#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "platform/sdl/line_strip.h"

namespace ih {

class Camera;
class Light;
class LineRenderer;

inline constexpr int k_mesh_kind_count = 6;
/// Batch mesh values: a MeshKind for its full mesh, the kind plus k_mesh_kind_count for its
/// coarse cut (round primitives small on screen), so there are twice as many mesh slots.
inline constexpr int k_mesh_slot_count = 2 * k_mesh_kind_count;
/// Batch mesh value of line strips (they have no primitive mesh).
inline constexpr int k_line_mesh = -1;
/// Round primitives less than this many pixels in radius on screen take their coarse cut...
inline constexpr float k_coarse_below_pixels = 16.0f;
/// ...and anything less than this is not drawn at all.
inline constexpr float k_unseen_below_pixels = 0.5f;

/// The mesh slot of a kind at a detail.
constexpr int mesh_slot(MeshKind kind, bool coarse) {
  return static_cast<int>(kind) + (coarse ? k_mesh_kind_count : 0);
}
/// The kind whose mesh fills a slot, at either detail.
constexpr MeshKind slot_kind(int slot) { return static_cast<MeshKind>(slot % k_mesh_kind_count); }

/// Everything of a material that needs its own draw call; the colour is per instance.
struct MaterialLook {
  std::string texture;
  Vec2 texture_scale{1, 1};
  Vec2 texture_offset{0, 0};
  Color emissive = Color::black();
  TextureMapping mapping = TextureMapping::Mesh;
  MaterialBlend blend = MaterialBlend::Opaque;
  friend bool operator==(const MaterialLook&, const MaterialLook&) = default;
};

struct BatchKey {
  int mesh = 0;  // a mesh slot, or k_line_mesh
  MaterialLook look;
  friend bool operator==(const BatchKey&, const BatchKey&) = default;
};

/// One instance as the GPU reads it: model matrix then colour (80 bytes).
struct InstanceData {
  Mat4 model{1.0f};
  Vec4 color{1, 1, 1, 1};
};

struct RenderBatch {
  BatchKey key;
  /// Opaque instances of this frame, nearest first.
  std::vector<InstanceData> instances;
  /// How far each instance reaches from the camera (its centre's distance plus its radius).
  std::vector<float> reach;
};

/// A transparent instance, drawn after the opaque ones, farthest first.
struct TransparentItem {
  int batch = 0;
  float distance = 0;
  InstanceData instance;
};

/// One line renderer's strip inside line_indices().
struct LineDraw {
  int batch = 0;
  uint32_t first_index = 0;
  int index_count = 0;
  float distance = 0;
  /// The material's colour, multiplied with the strip's own colours.
  Vec4 color{1, 1, 1, 1};
};

/// A point light as the shader takes it.
struct PointLightData {
  Vec3 position{0, 0, 0};
  Vec3 color{0, 0, 0};  ///< colour times intensity
  float range = 1;
};

class RenderQueue {
 public:
  /// Point lights one camera's view takes at most (the nearest ones).
  static constexpr int k_max_point_lights = 8;

  RenderQueue();

  /// Collects what `camera` sees from the given renderers (active ones; disabled renderers
  /// are skipped here): frustum, culling mask and per-layer cull distance applied; round
  /// meshes small on the camera's screen take their coarse cut, specks too small to see none.
  void build(const std::vector<MeshRenderer*>& meshes, const std::vector<LineRenderer*>& lines,
             const Camera& camera, float aspect);

  /// The point lights whose reach touches the view, nearest first, at most
  /// k_max_point_lights.
  void pick_point_lights(const std::vector<Light*>& lights, const Camera& camera, float aspect);
  /// The opaque renderers that cast shadows and lie in the volume `light_view_proj` maps to
  /// clip space, as instances per mesh kind; `culling_mask` is the camera's (what it does
  /// not draw casts nothing into its view).
  void build_shadow_casters(const std::vector<MeshRenderer*>& meshes, const Mat4& light_view_proj,
                            int culling_mask);

  /// Every batch known; those with no opaque instance this frame are left out when drawing.
  const std::vector<RenderBatch>& batches() const { return batches_; }
  /// Batch indices with opaque instances, in drawing order: the batch whose nearest instance
  /// ends nearest first, so what lies behind is hidden before it is shaded. A floor the
  /// camera stands over reaches farthest and comes last.
  const std::vector<int>& opaque_batches() const { return opaque_order_; }
  /// Transparent instances sorted back to front.
  const std::vector<TransparentItem>& transparent() const { return transparent_; }
  /// Line strips: opaque ones first, then the rest back to front.
  const std::vector<LineDraw>& lines() const { return line_draws_; }
  const std::vector<LineVertex>& line_vertices() const { return line_vertices_; }
  const std::vector<uint32_t>& line_indices() const { return line_indices_; }
  const std::vector<PointLightData>& point_lights() const { return point_lights_; }
  /// Shadow casters of one mesh kind.
  const std::vector<InstanceData>& shadow_casters(MeshKind kind) const {
    return casters_[static_cast<size_t>(kind)];
  }
  /// Radius about the origin of each unit mesh, by MeshKind.
  float bounding_radius(MeshKind kind) const { return radii_[static_cast<size_t>(kind)]; }

 private:
  struct KeyHash {
    size_t operator()(const BatchKey& k) const;
  };
  int batch_for(int mesh, const Material* material);
  void sort_opaque_near_first();
  int lookup_batch(int mesh, const Material* material);

  std::array<float, k_mesh_kind_count> radii_{};
  std::vector<RenderBatch> batches_;
  std::unordered_map<BatchKey, int, KeyHash> batch_index_;
  std::vector<int> opaque_order_;
  std::vector<TransparentItem> transparent_;
  std::vector<LineDraw> line_draws_;
  std::vector<LineVertex> line_vertices_;
  std::vector<uint32_t> line_indices_;
  std::vector<Vec3> scratch_points_;
  std::vector<uint32_t> order_scratch_;
  std::vector<InstanceData> instance_scratch_;
  std::vector<float> reach_scratch_;
  std::vector<PointLightData> point_lights_;
  std::vector<std::pair<float, PointLightData>> light_scratch_;
  std::array<std::vector<InstanceData>, k_mesh_kind_count> casters_;
  /// Batches already looked up during this build, by mesh and material: materials do not
  /// change while a frame is drawn, and most scenes use only a handful of them.
  struct Memo {
    int mesh;
    const Material* material;
    int batch;
  };
  std::vector<Memo> memo_;
  BatchKey probe_;  // reused for lookups so a frame allocates nothing once warmed up
};

}  // namespace ih
