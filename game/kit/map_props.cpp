#include "game/kit/map_props.h"

#include "engine/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/render/mesh_renderer.h"
#include "game/kit/kit_layers.h"

namespace ih {

namespace {

/// A drawn part of a prop; with `solid` it also carries the prop's collider.
Object& part(Engine& engine, const char* name, Object& prop, const Vec3& local, const Quat& turn, const Vec3& scale,
             MeshKind mesh, const MaterialRef& look, bool solid) {
  Object& o = engine.create_object(name, &prop.transform());
  o.set_layer(kit_layers::Environment);
  o.transform().set_local_position(local);
  o.transform().set_local_rotation(turn);
  o.transform().set_local_scale(scale);
  MeshRenderer& r = o.add_component<MeshRenderer>();
  r.mesh = mesh;
  r.set_shared_material(look);
  if (solid) o.add_component<BoxCollider>();
  return o;
}

/// The same colour a shade darker, for a crate's straps.
MaterialRef darker(const MaterialRef& look) {
  const Color c = look->color;
  return Material::make(look->name + "_strap", {c.r * 0.62f, c.g * 0.62f, c.b * 0.62f, c.a});
}

}  // namespace

Prefab prop_template(const PropGrid& grid, MaterialRef look) {
  const PropKind kind = grid.prop;
  const Vec3 size = grid.size;
  MaterialRef strap = kind == PropKind::Crate ? darker(look) : nullptr;
  return Prefab([kind, size, look, strap](Engine& engine, const Vec3& position, const Quat& rotation) -> Object& {
    Object& prop = engine.create_object(kind == PropKind::Crate ? "Crate" : "Sandbag");
    prop.set_layer(kit_layers::Environment);
    prop.transform().set_position(position);
    prop.transform().set_rotation(rotation);
    const Vec3 middle{0, size.y * 0.5f, 0};
    if (kind == PropKind::Crate) {
      part(engine, "Body", prop, middle, Quat(1, 0, 0, 0), size, MeshKind::Box, look, true);
      // A strap round the middle, standing a little proud of the boards.
      part(engine, "Strap", prop, middle, Quat(1, 0, 0, 0), {size.x * 1.02f, size.y * 0.14f, size.z * 1.02f},
           MeshKind::Box, strap, false);
    } else {
      // A capsule lying along x fills the box: the unit capsule is 2 long and 1 across.
      Object& bag = part(engine, "Bag", prop, middle, quat_from_euler({0, 0, 90}), {size.y, size.x * 0.5f, size.z},
                         MeshKind::Capsule, look, true);
      bag.get_component<BoxCollider>()->set_size({1, 2, 1});
    }
    return prop;
  });
}

}  // namespace ih
