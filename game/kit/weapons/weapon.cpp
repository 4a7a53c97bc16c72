/*
 * Runs one weapon from trigger to hit. The holder passes its controls to take_controls, which
 * turns them into Fire, Reload or Melee; Fire spends a round and branches to a hit-scan shot or a
 * thrown grenade. Meanwhile update runs down the reload, swing and flash timers and narrows the
 * spread. Drawing, reloading and swinging each hold Fire back through shared timers and flags.
 * configure has to come before use, because it fills the stats that the other methods read.
 */
#include "game/kit/weapons/weapon.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/engine.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "game/kit/effects/impact_effects.h"
#include "game/kit/effects/tracer.h"
#include "game/kit/weapons/shot.h"
#include "game/kit/weapons/thrown_grenade.h"
#include "game/kit/weapons/weapon_holder.h"
#include "game/kit/weapons/weapon_model.h"

namespace ih {

namespace {

/// A semi-automatic pull that lands during the cooldown still fires if the cooldown ends
/// within this long, so quick taps are not lost.
constexpr float k_pull_buffer = 0.2f;
constexpr float k_flash_seconds = 0.05f;

float now(const Component& c) { return c.game_object().engine().time().time(); }

}  // namespace

void Weapon::bind(MessageTable& t) {
  t.on("Fire", &Weapon::Fire);
  t.on("Reload", &Weapon::Reload);
  t.on("Melee", &Weapon::Melee);
  t.on("restart", &Weapon::restart);
}

void Weapon::configure(const WeaponSpec& entry) {
  stats = entry;
  MyWeight = stats.weight;
  IsGernade = stats.kind == WeaponKind::Grenade || stats.explodes();
  // A weight of 30 gives 0.25 + 0.2 = 0.45 seconds.
  draw_seconds = 0.25f + stats.weight / 150.0f;
  // A grenade thrown at 45 degrees lands at its range.
  throw_speed = std::sqrt(std::max(stats.range, 1.0f) * 9.81f);
  apply_levels(stats.clip_size.initial_level, stats.damage.initial_level, stats.stability.initial_level);
}

// Sets the spare ammunition and fills the clip as well as reading the tables, so calling it in
// mid-mission discards the counts reached so far. The stability table supplies the spare rounds
// here, not the spread.
void Weapon::apply_levels(int clip_level, int damage_level, int stability_level) {
  clip_size = std::max(1, static_cast<int>(std::lround(stats.clip_size.value_at(clip_level))));
  damage = stats.damage.value_at(damage_level);
  ammo = std::max(0, static_cast<int>(std::lround(stats.stability.value_at(stability_level))));
  // The offer refills what a mission starts with at this level.
  GiveThisAmmoOnWatchAd = ammo;
  bullets_in_clip = clip_size;
}

// Looks at the direct parent only; a weapon nested any deeper finds no holder and cannot act.
WeaponHolder* Weapon::holder() const {
  const Transform* parent = transform().parent();
  return parent ? parent->game_object().get_component<WeaponHolder>() : nullptr;
}

// shoot and throw_grenade use the holder without a null check and rely on Fire having passed this
// test first.
bool Weapon::may_act() const {
  const WeaponHolder* h = holder();
  return h && h->is_active_and_enabled() && is_active_and_enabled();
}

// With a reload of 2 seconds and 0.5 left, this gives 0.75. A reload time of zero returns 0 and
// never divides.
float Weapon::reload_progress() const {
  if (!reloading_ || stats.reload_seconds <= 0.0f) return 0.0f;
  return std::clamp(1.0f - reload_left_ / stats.reload_seconds, 0.0f, 1.0f);
}

// Leaves out the fire-rate cooldown and the clip, so Fire can still return false while this is
// true.
bool Weapon::is_ready() const {
  return !reloading_ && !is_meleeing() && now(*this) >= ready_at_;
}

// At full zoom while aiming, a spread of 2 degrees narrows to 0.9 without a scope. With a scope, a
// spread of 0.2 is 4.2 from the hip and 0.2 when fully zoomed.
float Weapon::current_spread() const {
  const float spread = stats.spread + spread_bloom_;
  const WeaponHolder* h = holder();
  const float zoom = h && h->is_aiming() ? h->zoom_amount() : 0.0f;
  // A scoped rifle is only accurate through its scope; other weapons steady when aimed.
  if (stats.scope) return spread + 4.0f * (1.0f - zoom);
  return spread * (1.0f - 0.55f * zoom);
}

void Weapon::on_enable() {
  // Drawing the weapon takes a moment; whatever was under way when it was put away is dropped.
  ready_at_ = now(*this) + draw_seconds;
  reloading_ = false;
  melee_left_ = 0.0f;
  melee_hit_done_ = true;
  pull_pending_left_ = 0.0f;
  trigger_was_held_ = true;  // a trigger held through the switch is not a new pull
  if (Object* flash = muzzle_flash.get()) flash->set_active(false);
  flash_left_ = 0.0f;
}

// Dropping the reload costs no rounds, since they move into the clip only when it finishes.
void Weapon::on_disable() {
  reloading_ = false;
  melee_left_ = 0.0f;
  if (Object* flash = muzzle_flash.get()) flash->set_active(false);
}

void Weapon::restart() {
  bullets_in_clip = clip_size;
  reloading_ = false;
  reload_left_ = 0.0f;
  melee_left_ = 0.0f;
  melee_hit_done_ = true;
  spread_bloom_ = 0.0f;
  pull_pending_left_ = 0.0f;
  next_shot_at_ = 0.0f;
  // Ready from this moment, with no draw delay. The spare ammunition is left as it stands.
  ready_at_ = now(*this);
}

bool Weapon::Fire() {
  if (!may_act() || reloading_ || is_meleeing() || now(*this) < ready_at_) return false;
  // Tested ahead of the cooldown, so a pull on an empty clip gets its reload, swing or click even
  // right after the last shot.
  if (bullets_in_clip <= 0) {
    if (ammo > 0) {
      start_reload();
    } else if (melee_when_empty) {
      Melee();
    } else {
      play(empty_sound);
    }
    return false;
  }
  const float t = now(*this);
  if (t < next_shot_at_) return false;
  // Ten shots a second put the next one 0.1 s away. The floor of 0.01 keeps a zero rate from
  // dividing by zero and makes it a wait of 100 s.
  next_shot_at_ = t + 1.0f / std::max(stats.fire_rate, 0.01f);
  --bullets_in_clip;
  ++shots_fired_;
  if (IsGernade) {
    throw_grenade();
  } else {
    shoot();
  }
  // The last round starts the reload by itself, with no further pull needed.
  if (bullets_in_clip == 0 && ammo > 0) start_reload();
  return true;
}

// Rays start at the aim transform, not at the muzzle, so hits follow the view; the muzzle only
// sets where the tracer begins. The spread is read once, before this shot adds its own bloom, so
// all pellets share one cone. At a spread of 1 degree a shot adds 0.4, up to a cap of 4.
void Weapon::shoot() {
  WeaponHolder* h = holder();
  Transform& aim = h->aim();
  Engine& engine = game_object().engine();
  PhysicsWorld& physics = engine.service<PhysicsWorld>();
  const Vec3 origin = aim.position();
  const Vec3 forward = aim.forward(), right = aim.right(), up = aim.up();
  const float spread = current_spread();
  const Vec3 from = muzzle_position();

  DamageInfo info;
  info.amount = damage;
  // The top of the hierarchy is named as attacker, not the weapon object itself.
  info.attacker = Ref<Object>(&transform().root().game_object());
  info.origin = origin;
  info.from_player = h->from_player;
  info.weapon_number = number();

  // At least one ray is cast even if the entry lists no pellets. Each pellet that hits delivers
  // the full `damage`, and `info` is reused with just the point changed.
  for (int pellet = 0; pellet < std::max(1, stats.pellets); ++pellet) {
    const Vec3 dir = kit::spread_direction(forward, right, up, spread, engine.random());
    RaycastHit hit;
    // A miss leaves the end at full range, so the tracer still has somewhere to go.
    Vec3 end = origin + dir * stats.range;
    if (physics.raycast(origin, dir, hit, stats.range, shot_mask)) {
      end = hit.point;
      info.point = hit.point;
      kit::deliver_damage(hit.object(), info);
      if (Rigidbody* body = hit.rigidbody(); body && !body->is_kinematic()) {
        body->add_force_at_position(dir * hit_impulse, hit.point, ForceMode::Impulse);
      }
      if (effects) show_bullet_impact(engine, hit.object(), hit.point, hit.normal);
    }
    // One tracer per shot is enough to read; a shotgun's cloud of them is noise.
    if (effects && pellet == 0) Tracer::spawn(engine, from, end);
  }

  // Sustained fire blooms the cone; it settles back in update.
  spread_bloom_ = std::min(spread_bloom_ + std::max(0.25f, stats.spread * 0.4f), stats.spread * 2.0f + 2.0f);
  h->add_recoil(stats.recoil);
  if (WeaponModel* m = model.get()) {
    if (effects) m->fired(stats.recoil);
    else m->kick(stats.recoil);
  }
  if (effects) {
    if (Object* flash = muzzle_flash.get()) {
      flash->set_active(true);
      flash_left_ = k_flash_seconds;
    }
  }
  play(fire_sound);
}

void Weapon::throw_grenade() {
  WeaponHolder* h = holder();
  Transform& aim = h->aim();
  const Vec3 forward = aim.forward();
  // A little above the aim line so a throw at the horizon still arcs.
  const Vec3 dir = glm::normalize(forward + Vec3(0, 0.25f, 0));
  const Vec3 start = aim.position() + forward * 0.6f + aim.right() * 0.15f - Vec3(0, 0.1f, 0);
  // The fuse, blast and owner values are written after spawn returns, replacing the component's
  // defaults. With a level aim the throw leaves about 14 degrees above the horizon.
  ThrownGrenade& grenade = ThrownGrenade::spawn(game_object().engine(), start, dir * throw_speed);
  grenade.fuse_seconds = stats.fuse_seconds;
  grenade.blast_radius = stats.explosion_radius;
  grenade.blast_damage = damage;
  grenade.attacker = Ref<Object>(&transform().root().game_object());
  grenade.from_player = h->from_player;
  grenade.weapon_number = number();
  // A player's grenade passes through the Player layer, so it cannot bounce off the thrower as it
  // leaves the hand.
  if (h->from_player) grenade.collision_mask &= ~kit_layers::bit(kit_layers::Player);
  if (WeaponModel* m = model.get()) m->kick(4.0f);
  play(fire_sound);
}

void Weapon::Reload() {
  if (!may_act() || is_meleeing()) return;
  start_reload();
}

void Weapon::start_reload() {
  if (reloading_ || bullets_in_clip >= clip_size || ammo <= 0) return;
  reloading_ = true;
  reload_left_ = stats.reload_seconds;
  // Forgets a waiting pull, so the weapon does not go off by itself when the reload ends.
  pull_pending_left_ = 0.0f;
  play(reload_sound);
}

void Weapon::finish_reload() {
  reloading_ = false;
  // Takes what is missing or what is left, whichever is smaller: with 12 of 30 in the clip and 10
  // spare, the clip ends at 22 and the spare count at 0.
  const int taken = std::min(clip_size - bullets_in_clip, ammo);
  bullets_in_clip += taken;
  ammo -= taken;
}

void Weapon::Melee() {
  if (!may_act() || is_meleeing()) return;
  // A swing cancels a reload, which then has to start again from the beginning. The draw delay is
  // not tested, so a weapon can strike while still being drawn.
  reloading_ = false;
  melee_left_ = melee_seconds;
  melee_hit_done_ = false;
  if (WeaponModel* m = model.get()) m->swing(melee_seconds);
  play(melee_sound);
  if (WeaponHolder* h = holder()) h->offer_ammo(number());
}

void Weapon::melee_hit() {
  // Marked first, so a swing strikes at most once, even when it has no holder or meets nothing.
  melee_hit_done_ = true;
  WeaponHolder* h = holder();
  if (!h) return;
  Transform& aim = h->aim();
  RaycastHit hit;
  PhysicsWorld& physics = game_object().engine().service<PhysicsWorld>();
  const Vec3 origin = aim.position();
  const Vec3 dir = aim.forward();
  // A thin ray first (exact on what is in the crosshair), then a fat sweep so a swing near
  // the target still connects.
  if (!physics.raycast(origin, dir, hit, melee_range, shot_mask) &&
      !physics.sphere_cast(origin, 0.3f, dir, hit, melee_range, shot_mask)) {
    return;
  }
  DamageInfo info;
  info.amount = melee_damage;
  info.attacker = Ref<Object>(&transform().root().game_object());
  info.origin = origin;
  info.point = hit.point;
  info.from_player = h->from_player;
  info.weapon_number = number();
  kit::deliver_damage(hit.object(), info);
}

void Weapon::update() {
  const float dt = game_object().engine().time().delta_time();

  if (flash_left_ > 0.0f) {
    flash_left_ -= dt;
    if (flash_left_ <= 0.0f) {
      if (Object* flash = muzzle_flash.get()) flash->set_active(false);
    }
  }
  if (reloading_) {
    reload_left_ -= dt;
    if (reload_left_ <= 0.0f) finish_reload();
  }
  // The blow is tested before the timer is clamped, so a long frame that runs past the whole swing
  // still lands it. With 0.55 seconds the blow comes once 0.363 or less is left.
  if (melee_left_ > 0.0f) {
    melee_left_ -= dt;
    // The blow lands a third of the way into the swing.
    if (!melee_hit_done_ && melee_left_ <= melee_seconds * 0.66f) melee_hit();
    if (melee_left_ < 0.0f) melee_left_ = 0.0f;
  }
  // The cone closes again when the trigger rests, faster for steadier weapons.
  spread_bloom_ = std::max(0.0f, spread_bloom_ - dt * (3.0f + stats.spread * 2.0f));
}

void Weapon::take_controls(const WeaponControls& in) {
  if (!may_act()) {
    trigger_was_held_ = false;
    return;
  }
  // When both are pressed in one frame, the swing comes second and cancels the reload just
  // started.
  if (in.reload_pressed) Reload();
  if (in.melee_pressed) Melee();

  const float dt = game_object().engine().time().delta_time();
  const bool held = in.fire_input;
  // A pull is the change from released to held, so a semi-automatic weapon fires once however long
  // the trigger stays down.
  const bool pulled = held && !trigger_was_held_;
  trigger_was_held_ = held;
  if (pulled) pull_pending_left_ = k_pull_buffer;
  else pull_pending_left_ = std::max(0.0f, pull_pending_left_ - dt);

  const bool wants_shot = (stats.automatic && held) || pull_pending_left_ > 0.0f;
  if (!wants_shot) return;
  if (bullets_in_clip <= 0 && !pulled) return;  // an empty gun answers a pull, not a held trigger
  // The pull is used up once it fires or meets an empty clip, a reload or a swing. If just the
  // cooldown or the draw delay stopped it, it stays pending and is tried again next frame.
  if (Fire() || bullets_in_clip <= 0 || reloading_ || is_meleeing()) pull_pending_left_ = 0.0f;
}

// Silent when the clip is unset or the object has no AudioSource, which keeps sounds optional.
void Weapon::play(const AudioClipRef& clip, float volume) {
  if (!clip) return;
  if (auto* source = get_component<AudioSource>()) source->play_one_shot(clip, volume);
}

// Falls back to the weapon's own position when the scene sets no muzzle.
Vec3 Weapon::muzzle_position() const {
  if (const Object* m = muzzle.get()) return m->transform().position();
  return transform().position();
}

}  // namespace ih
