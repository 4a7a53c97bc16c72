#pragma once
// MuzzleFlash: the burst of fire at a muzzle: a hot core, a flame thrown forward and a star of
// petals round the bore, in a colour of the weapon's own. It is built switched off; each time
// the weapon shows it, it takes a fresh roll and size so no two shots look alike.
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/material.h"

namespace ih {

class Engine;
class Transform;
enum class WeaponKind;

/// How a weapon's flash looks: the light its core and its flame give off (drawn added to
/// what is behind, so a bright day does not wash them out more than fire would).
struct MuzzleFlashLook {
  Color core{1.0f, 0.72f, 0.32f, 0.9f};
  Color flame{0.95f, 0.45f, 0.12f, 0.6f};
  float size = 0.08f;    ///< across the core, metres
  float length = 0.22f;  ///< of the forward flame
  int petals = 4;

  static MuzzleFlashLook rifle();
  /// The look of a weapon of `kind` (a suppressed one is small and dim, a shotgun's is big).
  static MuzzleFlashLook of(WeaponKind kind);
};

class MuzzleFlash : public Component {
  IH_COMPONENT(MuzzleFlash)

 public:
  /// Local scale the flash varies around.
  Vec3 base_scale{1, 1, 1};

 protected:
  void on_enable() override;
};

/// A flash under `muzzle` pointing along its +Z, switched off; returns its object.
Object& build_muzzle_flash(Engine& engine, Transform& muzzle, const MuzzleFlashLook& look);
/// The bright additive material of a glint (a sniper's scope catching the light).
const MaterialRef& muzzle_flash_glint_material();

}  // namespace ih
