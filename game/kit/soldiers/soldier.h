#pragma once
// Soldier: the character component on an enemy or companion root (tagged "Flesh"). It holds
// the fields the mission reads and writes, takes damage by the kit's rules, blinks while a
// fresh team-deathmatch replacement is protected, and dies exactly once.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "game/kit/damage.h"

namespace ih {

class Soldier : public Component, public Damageable {
  IH_COMPONENT(Soldier)

 public:
  /// Frames a blink lasts before the protection ends.
  static constexpr int k_blink_frames = 301;
  /// Every hit a soldier takes counts double.
  static constexpr float k_damage_factor = 2.0f;
  /// Height of the eyes above the feet; perception rays start here.
  static constexpr float k_eye_height = 1.6f;
  /// Height of the chest above the feet; shots at a soldier aim here.
  static constexpr float k_chest_height = 1.15f;
  /// Height the rifle fires from (shoulder height, just under the eyes).
  static constexpr float k_muzzle_height = 1.45f;

  // ---- Fields the game's documents name ------------------------------------------------
  /// Heads for the player even when it cannot see them.
  bool HuntPlayer = false;
  /// True while it is engaging the player; cleared at death.
  bool AmAttacking = false;
  /// Holds a long-range post; its death is reported as a sniper's.
  bool IsSniper = false;
  /// Fights on the player's side (team deathmatch).
  bool IsCompanion = false;
  /// Where the death-replay camera travels to when this soldier killed the player.
  Ref<Object> PlayerDeathCamTargetPoint;
  /// In team deathmatch a soldier with this false takes no damage.
  bool CanGetDamage = true;
  /// Starts the protection blink on the next frame.
  bool CanBlink = false;

  // ---- Tuning ---------------------------------------------------------------------------
  /// Hit points at the start and now.
  float max_hit_points = 100.0f;
  float hit_points = 100.0f;
  /// A head shot is worth this many body hits.
  float head_shot_multiplier = 3.0f;
  /// Radius around the head centre that counts as the head for hits that carry no zone.
  float head_radius = 0.19f;
  /// Seconds the body lies on the ground before it is removed.
  float corpse_seconds = 5.0f;
  /// The two blink materials: the soldier's own (restored at the end) and the flash.
  MaterialRef first_material;
  MaterialRef second_material;
  /// Renderers that blink.
  std::vector<Ref<Renderer>> blink_renderers;
  /// The visible body, which its figure animates and topples at death (the root keeps standing).
  Ref<Object> model;
  /// The head zone, whose collider carries the head HitZone.
  Ref<Object> head;
  /// Capsule height standing.
  float standing_height = 1.4f;
  /// How far crouching lowers the capsule top, the eyes and the head zone.
  float crouch_drop = 0.5f;

  /// Applies the damage rules; a killing blow runs the death once.
  void take_damage(const DamageInfo& info) override;
  bool is_dead() const override { return dead_; }
  /// Killed by an air strike: dies, shows its explosion and reports the blast.
  void DieWithAirStrike();
  /// Plain damage of `amount` with no attacker (console and scripted scenes).
  void apply_damage(float amount);

  /// True when `other` fights on the other side (the player's side is the companions').
  bool is_enemy_of(const Soldier& other) const { return IsCompanion != other.IsCompanion; }
  /// Points on the body in world space (eyes, chest and muzzle drop when crouched).
  Vec3 feet_position() const;
  Vec3 eye_position() const;
  Vec3 chest_position() const;
  /// Where its bullets start.
  Vec3 muzzle_position() const;
  /// Centre of the head zone.
  Vec3 head_position() const;
  /// Ducks behind cover (a shorter capsule, so shots pass over) or stands up.
  void set_crouched(bool crouched);
  /// True while ducked.
  bool crouched() const { return crouched_; }
  /// Frames of the running blink so far (0 when not blinking).
  int blink_frame() const { return blink_frame_; }
  /// Who hurt it last (empty when nobody or gone) and from where.
  const Ref<Object>& last_attacker() const { return last_attacker_; }
  const Vec3& last_hit_origin() const { return last_hit_origin_; }
  /// The last hit that hurt struck the head.
  bool last_hit_was_head() const { return last_hit_head_; }

 protected:
  void on_enable() override;
  void on_disable() override;
  void update() override;

 private:
  static void bind(MessageTable& table);
  /// Whether this hit may hurt at all (team and protection rules).
  bool accepts(const DamageInfo& info) const;
  void die(const DamageInfo& info);
  void set_blink_material(const MaterialRef& material);

  bool dead_ = false;
  bool crouched_ = false;
  int blink_frame_ = 0;
  Ref<Object> last_attacker_;
  Vec3 last_hit_origin_{0, 0, 0};
  bool last_hit_head_ = false;
};

}  // namespace ih
