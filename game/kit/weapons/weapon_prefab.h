#pragma once
// Builders for the kit's weapon objects: the player's weapon holder with one first-person
// weapon per catalogue entry, and the explosive barrels the maps place.
#include "engine/core/math.h"

namespace ih {

class Engine;
class Object;
class Transform;
class WeaponCatalog;
class WeaponHolder;

/// A "WeaponHolder" object (tagged "gun") under the camera with one Weapon child per
/// catalogue weapon, each with its model built from primitives on the FirstPerson layer. The
/// slot table is slot n = weapon n; slot 1 is owned. The weapons stay hidden until the
/// holder starts and equips "MyWeapon".
WeaponHolder& make_weapon_holder(Engine& engine, Transform& camera, const WeaponCatalog& catalog);

/// An explosive barrel standing at `position` (its foot), on the Environment layer.
Object& make_explosive_barrel(Engine& engine, const Vec3& position);

}  // namespace ih
