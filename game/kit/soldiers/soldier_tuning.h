#pragma once
// SoldierTuning: how a kind of soldier sees, aims and shoots. The kit's defaults below make a
// plain rifleman; the game's soldiers take theirs from data/soldiers.json (SoldierCatalog).
namespace ih {

/// What the soldier's brain notices and how soon it acts on it.
struct SoldierSight {
  /// Seconds of sight before the first shot (a reaction time the player can use).
  float first_shot_delay = 0.35f;
  /// Farthest it sees and farthest it shoots, metres.
  float sight_range = 70.0f;
  float attack_range = 55.0f;
  /// Seconds allowed to attack without sight of the player after which it goes looking for
  /// him around where he is (0: never; it patrols until it sees him).
  float search_after_seconds = 0.0f;
  /// How far from the player the places it searches may lie, metres.
  float search_spread = 8.0f;

  friend bool operator==(const SoldierSight&, const SoldierSight&) = default;
};

/// Chance that a shot hits, from the distance and how long the shooter has had the target.
struct SoldierAccuracy {
  /// Between these distances (metres) the chance falls linearly from at_near to at_far.
  float near_distance = 6.0f;
  float far_distance = 60.0f;
  float at_near = 0.55f;
  float at_far = 0.06f;
  /// The aim settles over a fight: the chance starts at ramp_from times its value and
  /// reaches it after ramp_seconds (0: no ramp).
  float ramp_seconds = 0.0f;
  float ramp_from = 1.0f;
  /// A target standing still gets easier: up to still_bonus more after still_seconds.
  float still_seconds = 3.0f;
  float still_bonus = 0.6f;
  /// Times the chance while the shooter walks.
  float moving_factor = 0.6f;

  friend bool operator==(const SoldierAccuracy&, const SoldierAccuracy&) = default;
};

/// The soldier's rifle.
struct SoldierRifle {
  /// Damage of one bullet before the target's own rules.
  float damage = 6.0f;
  /// Shots per burst.
  int burst_size = 3;
  /// Seconds between the shots of a burst.
  float shot_interval = 0.12f;
  /// Pause between bursts, drawn between these two.
  float burst_pause_min = 0.7f;
  float burst_pause_max = 1.4f;
  /// Farthest a bullet flies, metres.
  float range = 80.0f;

  friend bool operator==(const SoldierRifle&, const SoldierRifle&) = default;
};

struct SoldierTuning {
  SoldierSight sight;
  SoldierAccuracy accuracy;
  SoldierRifle rifle;

  friend bool operator==(const SoldierTuning&, const SoldierTuning&) = default;
};

/// The kit's own sniper: sees and hits far, fires one heavy round at a time.
inline SoldierTuning kit_sniper_tuning() {
  SoldierTuning t;
  t.sight.first_shot_delay = 1.5f;
  t.sight.sight_range = 160.0f;
  t.sight.attack_range = 150.0f;
  t.accuracy.near_distance = 30.0f;
  t.accuracy.far_distance = 160.0f;
  t.accuracy.at_near = 0.8f;
  t.accuracy.at_far = 0.3f;
  t.rifle.damage = 30.0f;
  t.rifle.burst_size = 1;
  t.rifle.burst_pause_min = 3.5f;
  t.rifle.burst_pause_max = 5.0f;
  t.rifle.range = 170.0f;
  return t;
}

/// The kit's own companion: the rifleman with quicker eyes.
inline SoldierTuning kit_companion_tuning() {
  SoldierTuning t;
  t.sight.first_shot_delay = 0.25f;
  return t;
}

}  // namespace ih
