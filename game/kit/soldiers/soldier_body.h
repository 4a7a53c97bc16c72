#pragma once
// The soldier's visible body: a figure of primitives (helmeted head, torso in a vest with
// pouches, arms with gloves, legs with knee pads and boots, a rifle in its hands) under the
// soldier's "Model" object. Each side has its own look: enemies wear rust-brown camouflage,
// dark vests, balaclavas and red armbands; companions blue camouflage, open faces, goggles on
// the helmet and blue bands; snipers a green hooded ghillie with a scoped rifle whose lens
// glints while they aim.
#include <vector>

#include "engine/core/math.h"
#include "engine/render/material.h"

namespace ih {

class Engine;
class Object;
class Renderer;
class Transform;

enum class SoldierLook { Enemy, Sniper, Companion };

/// The moving parts of a built body; all are children of the model and die with it. Pairs
/// are left then right.
struct SoldierBody {
  Transform* model = nullptr;
  Transform* pelvis = nullptr;
  Transform* chest = nullptr;
  Transform* head = nullptr;
  Transform* gun = nullptr;
  Transform* upper_arms[2]{};
  Transform* forearms[2]{};
  Transform* hands[2]{};
  Transform* thighs[2]{};
  Transform* shins[2]{};
  Transform* feet[2]{};
  /// The rifle's muzzle (a child of the gun) and the flash shown on a shot (inactive).
  Object* muzzle = nullptr;
  Object* muzzle_flash = nullptr;
  /// The sniper scope's glint (null for other looks).
  Renderer* glint = nullptr;
  /// The uniform's material and the renderers wearing it (they blink while protected).
  MaterialRef uniform;
  std::vector<Renderer*> uniform_renderers;
  /// Where the support hand holds the rifle and its butt, rifle frame.
  Vec3 support_grip{0};
  Vec3 butt{0};
};

/// Builds the body of `look` under `model` on `layer`.
SoldierBody build_soldier_body(Engine& engine, Object& model, SoldierLook look, int layer);

}  // namespace ih
