/*
 * Keeps a soldier's physical state: posture, hit points, death and the blinking protection. Damage
 * passes through one filter, is scaled, reported to the AI and, when hit points run out, leads to
 * death, which shuts down the soldier's AI, attack and colliders, updates the score and schedules
 * the body's removal. An air strike goes straight to death without the filter. The per-frame
 * update only drives the blink and ends the protection with it.
 */
#include "game/kit/soldiers/soldier.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/engine.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/render/animator.h"
#include "game/kit/kit_events.h"
#include "game/kit/soldiers/soldier_ai.h"
#include "game/kit/soldiers/soldier_attack.h"
#include "game/kit/soldiers/soldier_roster.h"
#include "game/kit/weapons/explosion.h"
#include "game/mission/GameManager.h"

namespace ih {

namespace {
constexpr float k_air_strike_blast_radius = 3.5f;
}  // namespace

void Soldier::bind(MessageTable& table) {
  table.on("DieWithAirStrike", &Soldier::DieWithAirStrike);
  table.on("apply_damage", &Soldier::apply_damage);
}

// Roster membership follows the enabled state. die() does not disable this component, so death
// alone does not take a soldier off the list here.
void Soldier::on_enable() { game_object().engine().service<SoldierRoster>().add(*this); }

void Soldier::on_disable() { game_object().engine().service<SoldierRoster>().remove(*this); }

Vec3 Soldier::feet_position() const { return transform().position(); }
Vec3 Soldier::eye_position() const {
  return feet_position() + Vec3(0, k_eye_height - (crouched_ ? crouch_drop : 0.0f), 0);
}

Vec3 Soldier::chest_position() const {
  return feet_position() + Vec3(0, k_chest_height - (crouched_ ? crouch_drop : 0.0f), 0);
}

Vec3 Soldier::muzzle_position() const {
  return feet_position() + Vec3(0, k_muzzle_height - (crouched_ ? crouch_drop : 0.0f), 0);
}

// Follows the head object when there is one, so the head test in take_damage() uses its actual
// place.
Vec3 Soldier::head_position() const {
  if (const Object* h = head.get()) return h->transform().position();
  return eye_position() + Vec3(0, 0.02f, 0);
}

void Soldier::set_crouched(bool crouched) {
  // The head is moved by a relative amount below, so a repeated call without this check would
  // lower it twice.
  if (crouched == crouched_ || dead_) return;
  crouched_ = crouched;
  const float drop = crouched ? crouch_drop : 0.0f;
  if (auto* cc = get_component<CharacterController>()) {
    // The centre sits at half the height, so the capsule shrinks from the top and its bottom stays
    // at the feet: a height of 1.3 gets its centre at 0.65.
    const float height = standing_height - drop;
    cc->set_height(height);
    cc->set_center({0, height * 0.5f, 0});
  }
  if (Object* h = head.get()) {
    Vec3 p = h->transform().local_position();
    // Standing up adds back what crouching took, so crouch_drop must not change while crouched.
    p.y += crouched ? -crouch_drop : crouch_drop;
    h->transform().set_local_position(p);
  }
}

bool Soldier::accepts(const DamageInfo& info) const {
  if (dead_) return false;
  if (IsCompanion && (info.from_player || info.from_companion)) return false;
  // In this mode a soldier takes no damage until CanGetDamage is set, which update() does when the
  // blink ends.
  if (GameManager::ModeNum == 1 && !CanGetDamage) return false;
  // Soldiers of one side never hurt each other, whatever stands in their line of fire.
  if (!info.from_player) {
    if (const Object* a = info.attacker.get()) {
      // A soldier's own fire still hurts it, as does a hit whose attacker is gone or is not a
      // soldier.
      if (const auto* shooter = a->get_component<Soldier>(); shooter && shooter != this &&
                                                              !is_enemy_of(*shooter)) {
        return false;
      }
    }
  }
  return true;
}

void Soldier::take_damage(const DamageInfo& incoming) {
  if (!accepts(incoming)) return;
  DamageInfo info = incoming;
  // A hit delivered straight to the character (not through its head zone) still counts as a
  // head shot when it struck the head.
  if (!info.head_shot && !info.explosion &&
      glm::length(info.point - head_position()) <= head_radius) {
    info.head_shot = true;
  }
  float amount = info.amount * k_damage_factor;
  if (info.head_shot) amount *= head_shot_multiplier;
  // Leaves before anything is recorded, so a negative amount cannot heal and an empty hit does not
  // replace the last attacker.
  if (amount <= 0.0f) return;

  last_attacker_ = info.attacker;
  last_hit_origin_ = info.origin;
  last_hit_head_ = info.head_shot;
  hit_points -= amount;
  // The AI hears of the killing hit too, and must do so before die() switches it off.
  if (auto* ai = get_component<SoldierAI>()) ai->on_hurt(info);
  const bool killed = hit_points <= 0.0f;
  if (killed) {
    hit_points = 0.0f;
    die(info);
  }
  // Comes after die(), so a kill's death notices go out before the hit notice.
  if (info.from_player) game_object().engine().service<KitEvents>().notify_player_landed_hit(info, killed);
}

// Damage given only as a number is placed at the chest, and still passes through accepts() and the
// damage factor.
void Soldier::apply_damage(float amount) {
  DamageInfo info;
  info.amount = amount;
  info.origin = info.point = chest_position();
  take_damage(info);
}

// Calls die() directly, so neither protection nor remaining hit points prevent it.
void Soldier::DieWithAirStrike() {
  if (dead_) return;
  DamageInfo info;
  info.explosion = true;
  info.origin = info.point = feet_position();
  const Vec3 at = feet_position();
  // Dying before the blast spawns means that blast finds the soldier already dead, and accepts()
  // refuses its damage.
  die(info);
  Explosion::spawn(game_object().engine(), at + Vec3(0, 0.8f, 0), k_air_strike_blast_radius);
  game_object().engine().service<KitEvents>().notify_air_strike_blast(at);
}

void Soldier::die(const DamageInfo& info) {
  if (dead_) return;
  // Set before any notification, so a call that leads back here returns at once and the kill is
  // counted once.
  dead_ = true;
  AmAttacking = false;
  CanBlink = false;
  if (auto* ai = get_component<SoldierAI>()) {
    ai->IsAllowToAttack = false;
    ai->set_enabled(false);
  }
  if (auto* attack = get_component<SoldierAttack>()) attack->set_enabled(false);
  // Shots pass through the body from now on.
  if (auto* cc = get_component<CharacterController>()) cc->set_enabled(false);
  if (Object* h = head.get()) {
    for (Collider* c : h->get_components<Collider>()) c->set_enabled(false);
  }

  if (info.from_player) {
    ++GameManager::SoldiersKilledByPlayerTDM;
    if (info.head_shot) {
      ++GameManager::head_shot_count;
      game_object().engine().service<KitEvents>().notify_head_shot();
    }
  }
  if (IsCompanion) {
    game_object().engine().service<KitEvents>().notify_companion_died();
  } else {
    game_object().engine().service<KitEvents>().notify_enemy_died(IsSniper);
  }

  if (auto* animator = get_component<Animator>()) animator->set_trigger("Die");
  // Death can come on a flash frame, and update() does nothing for the dead, so the normal
  // material is restored here.
  if (blink_frame_ > 0 && first_material) set_blink_material(first_material);
  blink_frame_ = 0;
  // The delay leaves the body in the world for corpse_seconds.
  game_object().engine().destroy(game_object(), corpse_seconds);
}

void Soldier::set_blink_material(const MaterialRef& material) {
  for (const Ref<Renderer>& r : blink_renderers) {
    if (Renderer* renderer = r.get()) renderer->set_shared_material(material);
  }
}

void Soldier::update() {
  if (!CanBlink || dead_) return;
  // Alternates every frame, starting on the flash; the frame after the last puts the
  // soldier's own material back and lifts the protection.
  ++blink_frame_;
  // If k_blink_frames were 4, calls 1 and 3 would flash, 2 and 4 show the normal material, and the
  // fifth would end it.
  if (blink_frame_ > k_blink_frames) {
    set_blink_material(first_material);
    blink_frame_ = 0;
    CanBlink = false;
    CanGetDamage = true;
    return;
  }
  set_blink_material(blink_frame_ % 2 == 1 ? second_material : first_material);
}

}  // namespace ih
