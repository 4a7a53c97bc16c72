#pragma once
// Models built of the renderer's primitives (the guns, the soldiers' bodies, the flashes, the
// strike aircraft) are made of parts: an object under the model, on its layer, at a pose and a
// scale, drawing one mesh with one material.
#include <string>

#include "engine/core/math.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"

namespace ih {

class Engine;
class Transform;

/// A part `name` under `parent`, on the parent's layer, at `position` and `rotation` (local),
/// the unit mesh of `kind` scaled by `scale`.
MeshRenderer& add_mesh_part(Engine& engine, Transform& parent, const std::string& name, MeshKind kind,
                            const Vec3& position, const Quat& rotation, const Vec3& scale,
                            const MaterialRef& material, bool cast_shadows = true);

/// A material of a colour that also glows (its emissive colour), blended as asked.
MaterialRef glowing_material(const std::string& name, Color color, Color glow,
                             MaterialBlend blend = MaterialBlend::Opaque);

}  // namespace ih
