#pragma once
// MapParts: what building one map's geometry needs at hand: its materials, made once per
// look and colour so the renderer batches every piece alike, and the two kinds of part a map
// is made of: solid boxes (collider and drawing) and drawn shapes without a collider (the
// dressing on walls and the visible parts of props whose box is their collider).
#include <array>
#include <map>
#include <string>
#include <tuple>

#include "engine/core/math.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/kit/environment_catalog.h"

namespace ih {

class Engine;
class Object;
class Transform;

class MapParts {
 public:
  MapParts(Engine& engine, const MapSpec& map) : engine_(engine), map_(map) {}

  Engine& engine() { return engine_; }
  const MapSpec& map() const { return map_; }
  /// Static colliders made so far.
  int colliders() const { return colliders_; }

  /// The shared material of a look in a colour.
  MaterialRef material(const MapMaterial& look, Color color);
  /// The map's material of that name in its own colour, or `fallback` when the map has none.
  MaterialRef named(const std::string& name, const MapMaterial& fallback);
  /// `color`, a shade lighter or darker by `key` (a piece's position), so a row of the same
  /// crates or houses does not look stamped out.
  static Color varied(Color color, const Vec3& key);

  /// A static, drawn box on the Environment layer: the unit mesh and collider scaled to `size`.
  Object& solid_box(const std::string& name, Transform& parent, const Vec3& local_position,
                    const Quat& local_rotation, const Vec3& size, const MaterialRef& material);
  /// An object on the Environment layer with a collider of `size` and nothing drawn; the
  /// parts under it show what it is.
  Object& collider_only(const std::string& name, Transform& parent, const Vec3& local_position,
                        const Quat& local_rotation, const Vec3& size);
  /// A drawn shape without a collider.
  Object& shape(const std::string& name, Transform& parent, MeshKind mesh, const Vec3& local_position,
                const Quat& local_rotation, const Vec3& local_scale, const MaterialRef& material,
                bool cast_shadows = true);

 private:
  using Key = std::tuple<std::string, float, std::array<float, 4>, std::array<float, 4>>;
  Engine& engine_;
  const MapSpec& map_;
  std::map<Key, MaterialRef> cache_;
  int colliders_ = 0;
};

}  // namespace ih
