/*
 * Puts one primitive mesh under a model as a child object and returns its renderer for further
 * tuning, and makes materials that carry an emissive colour.
 */
#include "game/kit/mesh_part.h"

#include "engine/engine.h"

namespace ih {

MeshRenderer& add_mesh_part(Engine& engine, Transform& parent, const std::string& name, MeshKind kind,
                            const Vec3& position, const Quat& rotation, const Vec3& scale,
                            const MaterialRef& material, bool cast_shadows) {
  Object& o = engine.create_object(name, &parent);
  // The layer is read from the parent at this moment, so the parent needs its own layer set before
  // its parts are added.
  o.set_layer(parent.game_object().layer());
  o.transform().set_local_position(position);
  o.transform().set_local_rotation(rotation);
  o.transform().set_local_scale(scale);
  auto& mesh = o.add_component<MeshRenderer>();
  mesh.mesh = kind;
  mesh.cast_shadows = cast_shadows;
  mesh.set_shared_material(material);
  return mesh;
}

MaterialRef glowing_material(const std::string& name, Color color, Color glow, MaterialBlend blend) {
  MaterialRef m = Material::make(name, color);
  m->emissive_color = glow;
  m->blend = blend;
  return m;
}

}  // namespace ih
