#pragma once
// What a gun throws off when it fires besides the flash: spent cases flying out of the
// ejection port (brass, or a red shotgun shell once the pump is worked) and a wisp of smoke
// from the muzzle, heavy after a shotgun or a sniper rifle.
#include "engine/core/math.h"

namespace ih {

class Engine;
enum class WeaponKind;

enum class ShellKind { None, Pistol, Rifle, Sniper, Shotgun };

/// A weapon's leavings.
struct GunLeavings {
  ShellKind shell = ShellKind::None;
  /// Seconds from the shot to the case flying out (a pump or bolt is worked first).
  float eject_delay = 0.0f;
  /// 0 no smoke .. 1 a thick puff.
  float smoke = 0.0f;

  static GunLeavings of(WeaponKind kind);
};

/// A spent case out of a port at `port` whose right, up and forward are given.
void eject_shell(Engine& engine, ShellKind kind, const Vec3& port, const Vec3& right, const Vec3& up,
                 const Vec3& forward);
/// Smoke drifting from a muzzle at `muzzle` pointing along `forward`.
void muzzle_smoke(Engine& engine, const Vec3& muzzle, const Vec3& forward, float amount);

}  // namespace ih
