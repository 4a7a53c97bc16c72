#pragma once
// What a bullet leaves where it strikes: on a wall or the ground a burst of sparks, a puff of
// dust the colour of the surface and a bullet hole; on a soldier or the player a puff of blood
// and a few drops; on metal (a barrel) sparks alone.
#include "engine/core/math.h"

namespace ih {

class Engine;
class Object;

enum class ImpactSurface { Ground, Metal, Flesh };

/// The effects of a bullet striking `hit` (may be null) at `point`, facing `normal`.
void show_bullet_impact(Engine& engine, Object* hit, const Vec3& point, const Vec3& normal);
/// The same for a surface already known.
void show_bullet_impact(Engine& engine, ImpactSurface surface, const Vec3& point, const Vec3& normal,
                        const Color& dust = {0.72f, 0.66f, 0.55f, 1});

/// What kind of surface an object is and the colour of its dust.
ImpactSurface impact_surface_of(Object* hit, Color& dust);

}  // namespace ih
