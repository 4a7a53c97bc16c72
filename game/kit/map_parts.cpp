/*
 * Makes the objects a map's geometry consists of and the materials they share. named() looks a
 * name up in the map and passes the result to material(), whose cache lives as long as the
 * MapParts. solid_box() and collider_only() raise the collider count, while shape() does not. The
 * map is held by reference, so the MapSpec must outlive this object.
 */
#include "game/kit/map_parts.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/physics/box_collider.h"
#include "game/kit/kit_layers.h"
#include "game/kit/mesh_part.h"

namespace ih {

namespace {

std::array<float, 4> channels(Color c) { return {c.r, c.g, c.b, c.a}; }

}  // namespace

MaterialRef MapParts::material(const MapMaterial& look, Color color) {
  // operator[] inserts an empty entry for a new key and slot refers to it, so filling slot also
  // fills the cache.
  auto& slot = cache_[Key{look.texture, look.tile, channels(look.emissive), channels(color)}];
  if (slot) return slot;
  slot = Material::make(look.texture.empty() ? "Plain" : look.texture, color);
  slot->texture = look.texture;
  slot->emissive_color = look.emissive;
  // A tile of 2 gives a scale of 0.5. A tile of 0 or less skips this, which also avoids dividing
  // by zero.
  if (look.tile > 0) {
    slot->texture_mapping = TextureMapping::World;
    slot->texture_scale = {1.0f / look.tile, 1.0f / look.tile};
  }
  return slot;
}

MaterialRef MapParts::named(const std::string& name, const MapMaterial& fallback) {
  const auto it = map_.materials.find(name);
  const MapMaterial& look = it == map_.materials.end() ? fallback : it->second;
  return material(look, look.color);
}

Color MapParts::varied(Color color, const Vec3& key) {
  // A hash of the position to -1..1, then at most 6 % either way.
  const float h = std::sin(key.x * 12.9898f + key.y * 4.1414f + key.z * 78.233f) * 43758.5453f;
  // The fraction of h is stretched to -1..1: 0 gives a shade of 0.94, 0.5 gives 1 and 0.75 gives
  // 1.03. Channels are capped at 1 and alpha stays as it was.
  const float shade = 1.0f + 0.06f * (2.0f * (h - std::floor(h)) - 1.0f);
  return {std::min(color.r * shade, 1.0f), std::min(color.g * shade, 1.0f), std::min(color.b * shade, 1.0f), color.a};
}

Object& MapParts::collider_only(const std::string& name, Transform& parent, const Vec3& local_position,
                                const Quat& local_rotation, const Vec3& size) {
  Object& o = engine_.create_object(name, &parent);
  o.set_layer(kit_layers::Environment);
  o.transform().set_local_position(local_position);
  o.transform().set_local_rotation(local_rotation);
  // The size goes to the collider, not the transform, so parts hung under this object are not
  // stretched.
  o.add_component<BoxCollider>().set_size(size);
  ++colliders_;
  return o;
}

Object& MapParts::solid_box(const std::string& name, Transform& parent, const Vec3& local_position,
                            const Quat& local_rotation, const Vec3& size, const MaterialRef& material) {
  Object& o = engine_.create_object(name, &parent);
  o.set_layer(kit_layers::Environment);
  o.transform().set_local_position(local_position);
  o.transform().set_local_rotation(local_rotation);
  o.transform().set_local_scale(size);
  o.add_component<BoxCollider>();
  MeshRenderer& r = o.add_component<MeshRenderer>();
  r.mesh = MeshKind::Box;
  r.set_shared_material(material);
  ++colliders_;
  return o;
}

Object& MapParts::shape(const std::string& name, Transform& parent, MeshKind mesh, const Vec3& local_position,
                        const Quat& local_rotation, const Vec3& local_scale, const MaterialRef& material,
                        bool cast_shadows) {
  MeshRenderer& part = add_mesh_part(engine_, parent, name, mesh, local_position, local_rotation, local_scale,
                                     material, cast_shadows);
  // A map's parts are scenery whatever they hang under.
  part.game_object().set_layer(kit_layers::Environment);
  return part.game_object();
}

}  // namespace ih
