#pragma once
// The weapons' models, built from the renderer's primitives: one per weapon kind, each of
// several parts (receiver, barrel, magazine, stock, sights, scope...). Every model has its
// grip at the origin with the barrel along +Z, so the first-person view, the soldiers' hands
// and the armory's turntable hold them all alike. Parts that move have fixed names: "Magazine"
// (drops out on a reload), "Slide" and "Pump" (cycle after a shot).
#include "engine/core/math.h"

namespace ih {

class Engine;
class Transform;
enum class WeaponKind;

/// Where a model is held and where it fires from, in its own frame.
struct GunHold {
  Vec3 support{0, 0, 0};  ///< where the other hand holds it (the grip itself for a one-hand weapon)
  Vec3 butt{0, 0, 0};     ///< the end that goes against the shoulder
  Vec3 muzzle{0, 0, 0};   ///< where shots leave
  Vec3 ejection{0, 0, 0}; ///< where spent cases fly out (on the right of the receiver)
  bool two_handed = true;
};

/// The hold points of a weapon of `kind`.
GunHold gun_hold(WeaponKind kind);

/// Builds the parts of a weapon model of `kind` under `model`, on its layer, and returns the
/// muzzle's local position (the first-person weapons, the soldiers and the armory share it).
Vec3 build_weapon_model(Engine& engine, Transform& model, WeaponKind kind);

}  // namespace ih
