/*
 * Fires a soldier's rifle in bursts: each frame update() runs its timers down, asks the brain for
 * a fire solution and calls fire() when the shot is ready, in range and off cooldown. fire() rolls
 * hit or miss only to bend the aim point, then lets a ray decide what is struck, so an obstacle on
 * the shootable layers stops even a rolled hit. awake() must have run before fire(), since it
 * fills the physics pointer and the sibling handles.
 */
#include "game/kit/soldiers/soldier_attack.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/engine.h"
#include "engine/physics/physics_world.h"
#include "engine/random/random.h"
#include "engine/time/time.h"
#include "game/kit/damage.h"
#include "game/kit/effects/impact_effects.h"
#include "game/kit/effects/tracer.h"
#include "game/kit/kit_layers.h"
#include "game/kit/soldiers/soldier.h"
#include "game/kit/soldiers/soldier_ai.h"
#include "game/kit/weapons/shot.h"

namespace ih {

void SoldierAttack::awake() {
  soldier_ = get_component<Soldier>();
  ai_ = get_component<SoldierAI>();
  physics_ = &game_object().engine().service<PhysicsWorld>();
  show_effects(false);
}

void SoldierAttack::on_disable() {
  show_effects(false);
  // The burst is dropped but cooldown_ is kept, so switching the rifle off and on does not cut a
  // pause short.
  burst_left_ = 0;
}

void SoldierAttack::show_effects(bool show) {
  if (Object* flash = muzzle_flash.get()) flash->set_active(show);
}

void SoldierAttack::update() {
  const float dt = Time::delta_time();
  if (effect_left_ > 0.0f) {
    effect_left_ -= dt;
    if (effect_left_ <= 0.0f) show_effects(false);
  }
  // Counted down before the early returns below, so a pause goes on running out while there is
  // nothing to shoot at.
  cooldown_ = std::max(0.0f, cooldown_ - dt);
  Soldier* soldier = soldier_.get();
  SoldierAI* ai = ai_.get();
  if (!soldier || !ai || soldier->is_dead() || !ai->is_active_and_enabled() || !ai->IsAllowToAttack) {
    burst_left_ = 0;
    return;
  }
  const SoldierAI::FireSolution shot = ai->fire_solution();
  if (!shot.ready || shot.distance > rifle.range) {
    burst_left_ = 0;
    return;
  }
  if (cooldown_ > 0.0f) return;
  // With burst_size 3 this starts at 3; the shots leave 2, 1 and 0, so two shot_interval waits are
  // followed by one random pause. The floor of 1 makes a burst_size of 0 fire single shots.
  if (burst_left_ <= 0) burst_left_ = std::max(1, rifle.burst_size);
  fire(shot.aim_point, shot.hit_chance);
  --burst_left_;
  cooldown_ = burst_left_ > 0 ? rifle.shot_interval : Random::range(rifle.burst_pause_min, rifle.burst_pause_max);
}

void SoldierAttack::fire(const Vec3& aim_point, float hit_chance) {
  Soldier* soldier = soldier_.get();
  if (!soldier) return;
  ++shots_;
  // The bullet leaves at shoulder height, so a soldier standing up behind low cover fires
  // over it; the tracer is drawn from the gun.
  const Vec3 origin = soldier->muzzle_position();
  Vec3 aim = aim_point;
  const Vec3 to = aim - origin;
  const float distance = std::max(glm::length(to), 0.01f);
  const Vec3 forward = to / distance;
  // Aiming straight up or down makes this cross product vanish, and normalizing it would divide by
  // zero, hence the fallback to k_right.
  Vec3 across = glm::cross(forward, k_up);
  if (glm::length(across) < 1e-3f) across = k_right;
  across = glm::normalize(across);
  const Vec3 up = glm::cross(across, forward);
  if (Random::value() < hit_chance) {
    // A hit: a little scatter that stays on the body.
    aim += across * Random::range(-0.08f, 0.08f) + up * Random::range(-0.1f, 0.1f);
  } else {
    // A miss: far enough off the body that it flies past.
    const float side = Random::value() < 0.5f ? -1.0f : 1.0f;
    aim += across * (side * Random::range(0.8f, 1.6f)) + up * Random::range(-0.5f, 0.9f);
  }
  const Vec3 direction = glm::normalize(aim - origin);

  // The first thing struck that is not the shooter itself.
  RaycastHit hit;
  bool struck = false;
  // Skipping its own parts and stopping at the next hit counts on raycast_all listing the nearest
  // first.
  for (const RaycastHit& h : physics_->raycast_all(origin, direction, rifle.range, kit_layers::k_shootable)) {
    const Object* o = h.object();
    if (o && o->get_component_in_parent<Soldier>() == soldier) continue;
    hit = h;
    struck = true;
    break;
  }
  Vec3 end = origin + direction * rifle.range;
  if (struck) {
    end = hit.point;
    // A body already dead still stops the bullet, but takes no damage and adds nothing to landed_.
    const Damageable* victim = damageable_of(hit.object());
    if (victim && victim != static_cast<const Damageable*>(soldier) && !victim->is_dead()) {
      DamageInfo info;
      info.amount = rifle.damage;
      info.attacker = &game_object();
      info.origin = origin;
      info.point = hit.point;
      info.from_player = false;
      info.from_companion = soldier->IsCompanion;
      if (kit::deliver_damage(hit.object(), info)) ++landed_;
    }
  }

  const Vec3 gun = muzzle ? muzzle->transform().position() : origin;
  Engine& engine = game_object().engine();
  if (effects) {
    Tracer::spawn(engine, gun, end, 0.025f, {1.0f, 0.85f, 0.55f, 0.9f});
    // The player feels his own hits through the HUD; everything else shows where it struck.
    if (struck && !(hit.object() && hit.object()->transform().root().game_object().compare_tag("Player"))) {
      show_bullet_impact(engine, hit.object(), hit.point, hit.normal);
    }
  }
  if (Object* flash = muzzle_flash.get()) flash->set_active(false);  // a fresh roll for each shot
  show_effects(true);
  effect_left_ = flash_seconds;
}

}  // namespace ih
