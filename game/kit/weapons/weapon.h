#pragma once
// Weapon: one of the player's guns (or the grenade), a child of the WeaponHolder. It owns the
// clip, the spare ammunition, fire rate, spread, recoil, reload and melee, and fires hit-scan
// shots along the camera's aim ray (or throws a grenade) while its holder lets it.
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/ref.h"
#include "game/kit/kit_layers.h"
#include "game/kit/weapon_catalog.h"
#include "game/kit/weapons/weapon_controls.h"

namespace ih {

class WeaponHolder;
class WeaponModel;

class Weapon : public Component {
  IH_COMPONENT(Weapon)

 public:
  // ---- Game fields ------------------------------------------------------------------------
  /// 0..100; the walk speed is scaled by 1 - MyWeight / 100 while this weapon is held.
  float MyWeight = 0.0f;
  /// Spare rounds (or grenades) carried besides the clip.
  int ammo = 0;
  /// What `ammo` is set to when the ammunition offer's video has been watched.
  int GiveThisAmmoOnWatchAd = 0;
  /// Throws a grenade instead of shooting.
  bool IsGernade = false;

  // ---- Tuning -----------------------------------------------------------------------------
  /// The catalogue entry this weapon was made from (number, rates, spread, recoil, range...).
  WeaponSpec stats;
  int clip_size = 1;
  int bullets_in_clip = 0;
  /// Damage of one hit (one pellet; the blast centre for a grenade).
  float damage = 0.0f;
  /// A trigger pull with an empty clip and no ammunition left does a melee attack instead.
  bool melee_when_empty = true;
  float melee_damage = 50.0f;
  float melee_range = 2.2f;
  /// Seconds a melee attack takes; nothing else happens meanwhile.
  float melee_seconds = 0.55f;
  /// Seconds from being drawn to being ready to fire; heavier weapons take longer.
  float draw_seconds = 0.3f;
  /// What shots hit. The player's own capsule is left out so a shot never stops in it.
  uint32_t shot_mask = kit_layers::k_shootable & ~kit_layers::bit(kit_layers::Player);
  /// Speed of a thrown grenade, metres per second.
  float throw_speed = 16.0f;
  /// Impulse given to a rigid body hit by a shot.
  float hit_impulse = 1.5f;
  /// Spawn sparks, tracers and the muzzle flash (off in tight benchmarks).
  bool effects = true;

  // Scene-set parts of the model and the sounds (all optional).
  Ref<Object> muzzle;        ///< where tracers and the flash start
  Ref<Object> muzzle_flash;  ///< shown for a moment on each shot
  Ref<WeaponModel> model;    ///< bob and recoil kick of the first-person model
  AudioClipRef fire_sound, reload_sound, empty_sound, melee_sound;

  /// Takes over a catalogue entry: number, weight, grenade flag, level-1 tables.
  void configure(const WeaponSpec& entry);
  /// Clip size, damage and ammunition from the upgrade tables at these levels (clamped to
  /// the tables), with a full clip and the refill of the offer.
  void apply_levels(int clip_level, int damage_level, int stability_level);

  /// One trigger pull: shoots (or throws) when the weapon is ready, its fire rate allows and
  /// the clip holds a round; an empty clip reloads, or with nothing left does a melee attack.
  /// True when a shot or throw left.
  bool Fire();
  /// Starts reloading when the clip is not full and ammunition is left.
  void Reload();
  /// Starts a melee attack (and the ammunition offer) unless one is already under way.
  void Melee();
  /// Back to a ready state with a full clip: respawn.
  void restart();
  /// This frame's trigger, reload and melee requests; the holder hands them over each frame
  /// while it is enabled, so a disabled holder's weapon never fires.
  void take_controls(const WeaponControls& controls);

  int number() const { return stats.number; }
  bool is_reloading() const { return reloading_; }
  /// How far the reload has got, 0..1 (0 when not reloading).
  float reload_progress() const;
  bool is_meleeing() const { return melee_left_ > 0.0f; }
  /// Ready to fire: drawn, not reloading and not in a melee attack.
  bool is_ready() const;
  /// Cone half-angle the next shot scatters within, degrees (aiming included).
  float current_spread() const;
  /// Shots fired since the weapon was made.
  int shots_fired() const { return shots_fired_; }
  /// The holder this weapon belongs to (its parent), or null.
  WeaponHolder* holder() const;

 protected:
  static void bind(MessageTable& t);
  void on_enable() override;
  void on_disable() override;
  void update() override;

 private:
  /// The holder is there, enabled and active: the only state in which the weapon acts.
  bool may_act() const;
  void shoot();
  void throw_grenade();
  void start_reload();
  void finish_reload();
  void melee_hit();
  void play(const AudioClipRef& clip, float volume = 1.0f);
  Vec3 muzzle_position() const;

  bool reloading_ = false;
  float reload_left_ = 0.0f;
  float melee_left_ = 0.0f;
  bool melee_hit_done_ = true;
  float ready_at_ = 0.0f;       // scaled time
  float next_shot_at_ = 0.0f;   // scaled time
  float spread_bloom_ = 0.0f;   // degrees added by sustained fire
  float flash_left_ = 0.0f;
  bool trigger_was_held_ = false;
  float pull_pending_left_ = 0.0f;  // a semi-automatic pull during the cooldown waits this long
  int shots_fired_ = 0;
};

}  // namespace ih
