/*
 * Turns the scene's renderers into sorted draw lists for one camera. build culls each mesh, finds
 * the batch for its mesh and look, and files it as an instance of an opaque batch or as a separate
 * transparent item; lines then become strips in shared vertex and index lists. Batches persist
 * between builds, so their indices stay valid until the table is reset at the start of a build.
 * Point lights and shadow casters fill lists of their own and do not depend on build having run.
 */
#include "platform/sdl/render_queue.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/core/object.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "platform/sdl/primitive_meshes.h"

namespace ih {

namespace {

/// A game that keeps minting new looks (an emissive pulse per frame) would grow the batch
/// table without end; past this many the table starts again.
constexpr size_t k_max_batches = 4096;
/// Materials remembered per build; past this many the rest take the hash lookup.
constexpr size_t k_memo_size = 16;

/// The six planes of a view volume, normals pointing inwards, normalised.
struct Frustum {
  Vec4 planes[6];

  explicit Frustum(const Mat4& m) {
    // glm stores columns first, so a row is gathered from the same component of all four columns.
    const auto row = [&](int i) { return Vec4(m[0][i], m[1][i], m[2][i], m[3][i]); };
    const Vec4 r0 = row(0), r1 = row(1), r2 = row(2), r3 = row(3);
    // Each sum is one side of the clip test -w <= x, y, z <= w, rewritten as a plane that is
    // positive inside.
    planes[0] = r3 + r0;
    planes[1] = r3 - r0;
    planes[2] = r3 + r1;
    planes[3] = r3 - r1;
    planes[4] = r3 + r2;
    planes[5] = r3 - r2;
    for (Vec4& p : planes) {
      // Only the normal's length counts here. After the division, the plane test yields a true
      // distance that can be compared with a radius.
      const float len = glm::length(Vec3(p));
      if (len > 0) p /= len;
    }
  }

  // Errs towards visible: a sphere just outside a corner can pass all six tests, but one that
  // fails a plane lies wholly outside it.
  bool sphere_visible(Vec3 centre, float radius) const {
    for (const Vec4& p : planes) {
      if (glm::dot(Vec3(p), centre) + p.w < -radius) return false;
    }
    return true;
  }
};

/// Largest stretch a model matrix gives a unit length.
float max_scale(const Mat4& m) {
  // Compares squared column lengths so that one square root is enough; axis scales of 1, 2 and 3
  // give sqrt(9) = 3.
  const float x = glm::dot(Vec3(m[0]), Vec3(m[0]));
  const float y = glm::dot(Vec3(m[1]), Vec3(m[1]));
  const float z = glm::dot(Vec3(m[2]), Vec3(m[2]));
  return std::sqrt(std::max({x, y, z}));
}

Vec4 to_vec4(const Color& c) { return {c.r, c.g, c.b, c.a}; }

void hash_mix(size_t& seed, size_t value) { seed ^= value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2); }

void hash_float(size_t& seed, float v) { hash_mix(seed, std::hash<float>{}(v)); }

}  // namespace

// The material's colour is not in the key because it travels with each instance, so objects
// differing only in colour share a batch. Emissive alpha is left out of the hash too; lookup_batch
// sets it to 1 for every material.
size_t RenderQueue::KeyHash::operator()(const BatchKey& k) const {
  size_t h = std::hash<std::string>{}(k.look.texture);
  hash_mix(h, static_cast<size_t>(k.mesh + 2));
  hash_mix(h, static_cast<size_t>(k.look.blend));
  hash_mix(h, static_cast<size_t>(k.look.mapping));
  hash_float(h, k.look.texture_scale.x);
  hash_float(h, k.look.texture_scale.y);
  hash_float(h, k.look.texture_offset.x);
  hash_float(h, k.look.texture_offset.y);
  hash_float(h, k.look.emissive.r);
  hash_float(h, k.look.emissive.g);
  hash_float(h, k.look.emissive.b);
  return h;
}

RenderQueue::RenderQueue() {
  for (int k = 0; k < k_mesh_kind_count; ++k) {
    // The coarse cuts fit inside the full ones.
    radii_[static_cast<size_t>(k)] = build_primitive_mesh(static_cast<MeshKind>(k)).bounding_radius;
  }
}

// A short linear search by pointer spares most repeats from hashing a string. It holds only within
// one build, since a material may change its look between frames. A null material is remembered
// like the others.
int RenderQueue::batch_for(int mesh, const Material* material) {
  for (const Memo& m : memo_) {
    if (m.mesh == mesh && m.material == material) return m.batch;
  }
  const int batch = lookup_batch(mesh, material);
  if (memo_.size() < k_memo_size) memo_.push_back({mesh, material, batch});
  return batch;
}

// Matches by the look's values, not by pointer, so separate materials that look alike get the same
// batch. probe_ is a member so its texture string can reuse its storage between lookups.
int RenderQueue::lookup_batch(int mesh, const Material* material) {
  probe_.mesh = mesh;
  if (material) {
    probe_.look.texture.assign(material->texture);
    probe_.look.texture_scale = material->texture_scale;
    probe_.look.texture_offset = material->texture_offset;
    probe_.look.emissive = material->emissive_color;
    probe_.look.emissive.a = 1.0f;
    probe_.look.mapping = material->texture_mapping;
    probe_.look.blend = material->blend;
  } else {
    probe_.look = MaterialLook{};
  }
  if (auto it = batch_index_.find(probe_); it != batch_index_.end()) return it->second;
  const int index = static_cast<int>(batches_.size());
  batches_.push_back({probe_, {}, {}});
  batch_index_.emplace(probe_, index);
  return index;
}

void RenderQueue::build(const std::vector<MeshRenderer*>& meshes,
                        const std::vector<LineRenderer*>& lines, const Camera& camera,
                        float aspect) {
  // Done before this build hands out indices, and both containers go together because the map's
  // values index the vector. A single build may still run past the limit.
  if (batches_.size() > k_max_batches) {
    batches_.clear();
    batch_index_.clear();
  }
  // Batches are emptied rather than removed, which keeps the indices in batch_index_ correct and
  // the vectors' storage available.
  for (RenderBatch& b : batches_) {
    b.instances.clear();
    b.reach.clear();
  }
  memo_.clear();
  opaque_order_.clear();
  transparent_.clear();
  line_draws_.clear();
  line_vertices_.clear();
  line_indices_.clear();

  const Vec3 eye = camera.transform().position();
  const Frustum frustum(camera.projection_matrix(aspect) * camera.world_to_camera_matrix());
  // Pixels on screen per unit of size at unit distance.
  const float focal = camera.screen_size.y * 0.5f / std::tan(glm::radians(std::max(camera.field_of_view, 1.0f)) * 0.5f);

  for (MeshRenderer* r : meshes) {
    if (!r->enabled() || !r->game_object().active_in_hierarchy()) continue;
    const Mat4 model = r->transform().local_to_world_matrix();
    const Vec3 centre(model[3]);
    const float distance = glm::length(centre - eye);
    if (!camera.draws(r->game_object().layer(), distance)) continue;
    const float radius = bounding_radius(r->mesh) * max_scale(model);
    if (!frustum.sphere_visible(centre, radius)) continue;
    // With the eye inside the sphere the ratio is taken as 1, which also avoids dividing by a zero
    // distance.
    const float pixels = distance > radius ? radius / distance * focal : focal;
    if (pixels < k_unseen_below_pixels) continue;
    // Boxes and planes have no coarser cut, so they stay in one slot instead of splitting into two
    // batches.
    const bool round = r->mesh == MeshKind::Sphere || r->mesh == MeshKind::Capsule || r->mesh == MeshKind::Cylinder ||
                       r->mesh == MeshKind::Cone;
    const Material* material = r->shared_material().get();
    const int batch = batch_for(mesh_slot(r->mesh, round && pixels < k_coarse_below_pixels), material);
    const InstanceData instance{model, material ? to_vec4(material->color) : Vec4(1, 1, 1, 1)};
    // Taken only after batch_for, which may grow batches_ and move its elements.
    RenderBatch& target = batches_[static_cast<size_t>(batch)];
    if (target.key.look.blend == MaterialBlend::Opaque) {
      // An empty list marks the batch's first instance this frame, so each batch is listed once
      // and no listed batch is empty.
      if (target.instances.empty()) opaque_order_.push_back(batch);
      target.instances.push_back(instance);
      // Sorting by the far side puts large surfaces late: a floor at distance 2 with radius 50
      // reaches 52 and follows a crate at 10 with radius 1, which reaches 11.
      target.reach.push_back(distance + radius);
    } else {
      // Blended items stay separate because their back-to-front order must hold across batches.
      transparent_.push_back({batch, distance, instance});
    }
  }
  std::stable_sort(transparent_.begin(), transparent_.end(),
                   [](const TransparentItem& a, const TransparentItem& b) { return a.distance > b.distance; });
  sort_opaque_near_first();

  for (LineRenderer* l : lines) {
    if (!l->enabled() || !l->game_object().active_in_hierarchy() || l->positions.size() < 2) continue;
    scratch_points_.clear();
    if (l->use_world_space) {
      scratch_points_.insert(scratch_points_.end(), l->positions.begin(), l->positions.end());
    } else {
      const Mat4 model = l->transform().local_to_world_matrix();
      for (const Vec3& p : l->positions) scratch_points_.push_back(Vec3(model * Vec4(p, 1.0f)));
    }
    Vec3 lo = scratch_points_[0], hi = scratch_points_[0];
    for (const Vec3& p : scratch_points_) {
      lo = glm::min(lo, p);
      hi = glm::max(hi, p);
    }
    const Vec3 centre = (lo + hi) * 0.5f;
    // Half the box diagonal plus the larger width: points (0,0,0) and (6,8,0) with width 0.1 give
    // 5.1.
    const float radius = glm::length(hi - lo) * 0.5f + std::max(l->start_width, l->end_width);
    const float distance = glm::length(centre - eye);
    // Measured to the near edge, so a long line is not dropped just because its middle is far
    // away.
    if (!camera.draws(l->game_object().layer(), std::max(distance - radius, 0.0f))) continue;
    if (!frustum.sphere_visible(centre, radius)) continue;
    const LineStyle style{l->start_width, l->end_width, l->start_color, l->end_color, l->texture_scale};
    const uint32_t first = static_cast<uint32_t>(line_indices_.size());
    const int count = append_line_strip(scratch_points_, style, eye, line_vertices_, line_indices_);
    // Nothing was appended in this case, so the next line's first index is still right.
    if (count == 0) continue;
    const Material* material = l->shared_material().get();
    line_draws_.push_back({batch_for(k_line_mesh, material), first, count, distance,
                           material ? to_vec4(material->color) : Vec4(1, 1, 1, 1)});
  }
  // Opaque strips first (they write depth), then the blended ones farthest first.
  const auto opaque = [this](const LineDraw& d) {
    return batches_[static_cast<size_t>(d.batch)].key.look.blend == MaterialBlend::Opaque;
  };
  std::stable_sort(line_draws_.begin(), line_draws_.end(), [&](const LineDraw& a, const LineDraw& b) {
    const bool oa = opaque(a), ob = opaque(b);
    if (oa != ob) return oa;
    // Two opaque strips compare as equal, and the stable sort leaves them in their incoming order.
    return !oa && a.distance > b.distance;
  });
}

// Drawing near things first lets the depth test reject hidden pixels behind them. Instances and
// reach are parallel arrays, so an index list is sorted and then applied to both: reach 9, 4, 6
// gives order 1, 2, 0.
void RenderQueue::sort_opaque_near_first() {
  for (int b : opaque_order_) {
    RenderBatch& batch = batches_[static_cast<size_t>(b)];
    const size_t n = batch.instances.size();
    if (n < 2) continue;
    order_scratch_.resize(n);
    for (size_t i = 0; i < n; ++i) order_scratch_[i] = static_cast<uint32_t>(i);
    std::stable_sort(order_scratch_.begin(), order_scratch_.end(),
                     [&](uint32_t x, uint32_t y) { return batch.reach[x] < batch.reach[y]; });
    instance_scratch_.clear();
    reach_scratch_.clear();
    for (uint32_t i : order_scratch_) {
      instance_scratch_.push_back(batch.instances[i]);
      reach_scratch_.push_back(batch.reach[i]);
    }
    // Swapping hands the old storage to the scratch vectors for the next batch.
    batch.instances.swap(instance_scratch_);
    batch.reach.swap(reach_scratch_);
  }
  // After the sort above, front() is the batch's nearest instance.
  std::stable_sort(opaque_order_.begin(), opaque_order_.end(), [this](int x, int y) {
    return batches_[static_cast<size_t>(x)].reach.front() < batches_[static_cast<size_t>(y)].reach.front();
  });
}

void RenderQueue::pick_point_lights(const std::vector<Light*>& lights, const Camera& camera, float aspect) {
  point_lights_.clear();
  light_scratch_.clear();
  const Vec3 eye = camera.transform().position();
  const Frustum frustum(camera.projection_matrix(aspect) * camera.world_to_camera_matrix());
  for (const Light* l : lights) {
    // Writing the range test as a negation also drops a NaN range.
    if (!l->game_object().active_in_hierarchy() || !(l->range > 0) || l->intensity <= 0) continue;
    const Vec3 p = l->transform().position();
    if (!camera.draws(l->game_object().layer(), std::max(glm::length(p - eye) - l->range, 0.0f))) continue;
    if (!frustum.sphere_visible(p, l->range)) continue;
    const Vec3 colour = Vec3(l->color.r, l->color.g, l->color.b) * l->intensity;
    light_scratch_.push_back({glm::length(p - eye), {p, colour, l->range}});
  }
  std::stable_sort(light_scratch_.begin(), light_scratch_.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  // Lights are ranked by distance to their centre, and those past the limit are dropped however
  // bright they are.
  const size_t n = std::min(light_scratch_.size(), static_cast<size_t>(k_max_point_lights));
  for (size_t i = 0; i < n; ++i) point_lights_.push_back(light_scratch_[i].second);
}

void RenderQueue::build_shadow_casters(const std::vector<MeshRenderer*>& meshes, const Mat4& light_view_proj,
                                       int culling_mask) {
  for (auto& list : casters_) list.clear();
  const Frustum frustum(light_view_proj);
  for (MeshRenderer* r : meshes) {
    if (!r->cast_shadows || !r->enabled() || !r->game_object().active_in_hierarchy()) continue;
    // Layers are bits of the mask: layer 3 is tested against 8.
    if ((culling_mask & (1 << r->game_object().layer())) == 0) continue;
    const Material* material = r->shared_material().get();
    // Blended materials cast no shadow; a renderer without a material counts as opaque.
    if (material && material->blend != MaterialBlend::Opaque) continue;
    const Mat4 model = r->transform().local_to_world_matrix();
    if (!frustum.sphere_visible(Vec3(model[3]), bounding_radius(r->mesh) * max_scale(model))) continue;
    // Grouped by mesh kind alone, with a plain white colour, since looks play no part in this
    // list.
    casters_[static_cast<size_t>(r->mesh)].push_back({model, Vec4(1, 1, 1, 1)});
  }
}

}  // namespace ih
