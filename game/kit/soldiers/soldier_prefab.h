#pragma once
// Builds a soldier: a capsule character with a head zone above it (the hit zones), an animated
// body dressed for its side (SoldierBody, SoldierAnimator), the death-replay camera's target
// point, a brain and a rifle. Snipers get a scoped rifle and patience.
#include <optional>
#include <string>

#include "engine/core/math.h"
#include "game/kit/soldiers/soldier_tuning.h"

namespace ih {

class Engine;
class Object;
class Transform;

struct SoldierSettings {
  std::string name;               ///< empty: "Soldier", "Sniper" or "Companion"
  Vec3 position{0, 0, 0};         ///< feet
  float yaw = 0.0f;               ///< degrees, 0 faces +Z
  bool is_companion = false;
  bool is_sniper = false;
  bool hunt_player = false;
  bool allow_to_attack = true;
  bool can_get_damage = true;
  /// A protected team-deathmatch replacement: pass can_get_damage false and this true.
  bool can_blink = false;
  float hit_points = 100.0f;
  /// How it sees, aims and shoots; empty: the kit's own rifleman, sniper or companion.
  std::optional<SoldierTuning> tuning;
  Transform* parent = nullptr;
};

/// Creates the soldier in the scene being built and returns its root (tagged "Flesh").
Object& make_soldier(Engine& engine, const SoldierSettings& settings);

}  // namespace ih
