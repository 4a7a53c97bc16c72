/*
 * Runs a display of posed soldiers and a changing weapon, timed from one clock that update()
 * advances. start() spawns a soldier for each poser, gives the player the weapon slots and moves
 * to the overview. Each frame then replaces fallen soldiers, moves the circling ones, turns the
 * view, fires the bursts and last runs the weapon schedule. view() moves the player at once and
 * sets viewing_, hold() sets held_slot_, and later frames read both.
 */
#include "game/kit/lineup.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/ui/text.h"
#include "game/kit/player/player_look.h"
#include "game/kit/soldiers/soldier.h"
#include "game/kit/soldiers/soldier_ai.h"
#include "game/kit/soldiers/soldier_attack.h"
#include "game/kit/soldiers/soldier_prefab.h"
#include "game/kit/weapons/weapon.h"
#include "game/kit/weapons/weapon_holder.h"

namespace ih {

namespace {

constexpr float k_walk_speed = 1.6f;
constexpr float k_run_speed = 4.2f;
/// The firing soldier's bursts: rounds, seconds between rounds and between bursts.
constexpr int k_burst = 3;
constexpr float k_round_gap = 0.11f;
constexpr float k_burst_gap = 1.4f;
/// Within each weapon's turn: when the firing starts and stops, when the reload comes.
constexpr float k_fire_from = 1.0f, k_fire_to = 2.4f, k_reload_at = 2.6f;
constexpr int k_grenade_slot = 6;

float yaw_towards(const Vec3& from, const Vec3& to) {
  return glm::degrees(std::atan2(to.x - from.x, to.z - from.z));
}

bool circles(Lineup::Role role) { return role == Lineup::Role::Walking || role == Lineup::Role::Running; }

}  // namespace

void Lineup::bind(MessageTable& t) {
  t.on("view", &Lineup::view);
  t.on("hold", &Lineup::hold);
}

void Lineup::start() {
  for (Poser& p : posers) spawn(p);
  if (WeaponHolder* h = weapons.get()) {
    for (int slot = 1; slot <= slot_count(); ++slot) h->give_weapon(slot);
  }
  view(-1);
}

const char* Lineup::role_name(Role role) {
  switch (role) {
    case Role::Idle: return "AtEase";
    case Role::Firing: return "Firing";
    case Role::Sniper: return "Sniper";
    case Role::Walking: return "Walking";
    case Role::Running: return "Running";
    case Role::Target: return "Target";
  }
  return "Soldier";
}

void Lineup::spawn(Poser& p) {
  SoldierSettings s;
  s.name = role_name(p.role);
  s.is_companion = p.role == Role::Walking;
  s.is_sniper = p.role == Role::Sniper;
  // A circling poser starts on the rim at its stored angle, so a replacement carries on from where
  // the last one fell.
  s.position = circles(p.role) ? p.spot + Vec3(p.radius * std::cos(p.angle), 0, p.radius * std::sin(p.angle)) : p.spot;
  s.yaw = p.yaw;
  Soldier& soldier = *make_soldier(game_object().engine(), s).get_component<Soldier>();
  // They act for the camera, not for themselves: no brain.
  if (auto* ai = soldier.get_component<SoldierAI>()) ai->set_enabled(false);
  soldier.AmAttacking = p.role == Role::Firing || p.role == Role::Sniper;
  if (p.role == Role::Sniper) soldier.set_crouched(true);
  // The fallen target makes way for the next when that one stands up.
  soldier.corpse_seconds = respawn_seconds;
  p.soldier = Ref<Soldier>(soldier);
  // A negative time means no replacement is due; update() sets a new one when it next finds this
  // soldier dead or gone.
  p.respawn_at = -1.0f;
}

void Lineup::view(int n) {
  Object* body = player.get();
  if (!body) return;
  // A number outside the list becomes -1, so update() can index posers with viewing_ unchecked;
  // the list must not shrink while a poser is viewed.
  viewing_ = n >= 0 && n < static_cast<int>(posers.size()) ? n : -1;
  Vec3 at = overview_spot;
  // The overview faces the last poser, so the target has to end the list to stand in the
  // crosshair; with no posers the view is along +Z.
  Vec3 subject = posers.empty() ? overview_spot + Vec3(0, 0, 8) : posers.back().spot;
  float distance = 0.0f;
  if (n >= 0 && n < static_cast<int>(posers.size())) {
    const Poser& p = posers[static_cast<size_t>(n)];
    subject = p.spot;
    // A couple of paces away, a little to its side (clear of its line of fire); a circle is
    // watched from outside it.
    const float side_yaw = p.yaw - 40.0f;
    const Vec3 facing = circles(p.role) ? glm::normalize(overview_spot - p.spot) * Vec3(1, 0, 1)
                                        : Vec3(std::sin(glm::radians(side_yaw)), 0, std::cos(glm::radians(side_yaw)));
    // For yaw 180 the side yaw is 140, which puts the player about (1.67, 0, -1.99) from the
    // soldier. For a circle of radius 3 the distance is 4.8 from the centre, 1.8 outside the rim
    // on the overview's side.
    distance = circles(p.role) ? p.radius + 1.8f : 2.6f;
    at = p.spot + glm::normalize(facing) * distance;
  }
  body->transform().set_position(at);
  look_at(subject);
}

void Lineup::look_at(const Vec3& subject) {
  const Object* body = player.get();
  PlayerLook* l = look.get();
  if (!body || !l) return;
  const Vec3 at = body->transform().position();
  l->set_yaw(yaw_towards(at, subject));
  const Vec3 eye = at + Vec3(0, 1.65f, 0);
  const Vec3 to = subject + Vec3(0, 1.1f, 0) - eye;
  // Looking down is positive: on level ground 2.6 away, to.y is 1.1 - 1.65 = -0.55 and the pitch
  // is atan2(0.55, 2.6), about 12 degrees.
  l->set_pitch(glm::degrees(std::atan2(-to.y, std::sqrt(to.x * to.x + to.z * to.z))));
}

// Negative numbers count as 0. The clock runs on during a hold, so releasing it resumes at the
// slot due by then.
void Lineup::hold(int slot) { held_slot_ = std::max(0, slot); }

int Lineup::slot_count() const {
  const WeaponHolder* h = weapons.get();
  // The slot table's entry 0 is unused.
  return h ? std::max(1, static_cast<int>(h->WeaponOrderNumber.size()) - 1) : 1;
}

int Lineup::scheduled_slot() const {
  if (held_slot_ > 0) return std::min(held_slot_, slot_count());
  // With 4 seconds per weapon, clock 9 gives 1 + 2 % slot_count(), which is slot 3 when there are
  // three or more. seconds_per_weapon must be above zero.
  return 1 + static_cast<int>(clock_ / seconds_per_weapon) % slot_count();
}

void Lineup::pose_walkers(float dt) {
  for (Poser& p : posers) {
    Soldier* s = p.soldier.get();
    if (!s || s->is_dead() || !circles(p.role)) continue;
    const float speed = p.role == Role::Running ? k_run_speed : k_walk_speed;
    // Ground speed over radius gives radians per second: 1.6 on a radius of 2 turns 0.8. The
    // minimum of 0.5 prevents a division by zero.
    p.angle += speed / std::max(p.radius, 0.5f) * dt;
    const Vec3 at = p.spot + Vec3(p.radius * std::cos(p.angle), 0, p.radius * std::sin(p.angle));
    const Vec3 ahead = Vec3(-std::sin(p.angle), 0, std::cos(p.angle));  // the way round
    s->transform().set_position(at);
    s->transform().set_rotation(quat_from_euler({0, glm::degrees(std::atan2(ahead.x, ahead.z)), 0}));
  }
}

void Lineup::run_schedule() {
  WeaponHolder* h = weapons.get();
  if (!h) return;
  const int slot = scheduled_slot();
  // last_slot_ starts at 0, which scheduled_slot() never returns, so the first run equips too. A
  // change of slot clears reloaded_, giving the new weapon its one reload.
  if (slot != last_slot_) {
    last_slot_ = slot;
    reloaded_ = false;
    h->equip_slot(slot);
    if (Weapon* w = h->current_weapon()) {
      w->ammo = std::max(w->ammo, w->GiveThisAmmoOnWatchAd);
      if (Text* t = caption.get()) t->text = w->stats.name;
    }
  }
  Weapon* w = h->current_weapon();
  if (!w || slot == k_grenade_slot) return;
  // Only from the overview, where the target stands in the crosshair.
  const float into = std::fmod(clock_, seconds_per_weapon);
  if (viewing_ < 0 && into >= k_fire_from && into < k_fire_to) h->Fire();
  if (into >= k_reload_at && !reloaded_) {
    reloaded_ = true;
    w->Reload();
  }
}

void Lineup::update() {
  const float dt = game_object().engine().time().delta_time();
  clock_ += dt;
  for (Poser& p : posers) {
    Soldier* s = p.soldier.get();
    if (s && !s->is_dead()) continue;
    if (p.respawn_at < 0.0f) p.respawn_at = clock_ + respawn_seconds;
    if (clock_ >= p.respawn_at) spawn(p);
  }
  pose_walkers(dt);
  // A soldier going round its circle is followed with the eyes.
  if (viewing_ >= 0) {
    const Poser& p = posers[static_cast<size_t>(viewing_)];
    if (circles(p.role)) {
      if (const Soldier* s = p.soldier.get()) look_at(s->transform().position());
    }
  }

  // The firing soldier's bursts at the wall.
  if (clock_ >= next_round_at_) {
    for (Poser& p : posers) {
      Soldier* s = p.soldier.get();
      if (p.role != Role::Firing || !s || s->is_dead()) continue;
      if (auto* attack = s->get_component<SoldierAttack>()) attack->fire(wall_target, 1.0f);
    }
    // From 3 the count goes to 2 and 1, with a gap of 0.11 after each, then to 0, which resets it
    // to 3 and waits 1.4. The next time is set from the current clock, so a slow frame does not
    // fire extra rounds to catch up.
    if (--rounds_left_ <= 0) rounds_left_ = k_burst;
    next_round_at_ = clock_ + (rounds_left_ == k_burst ? k_burst_gap : k_round_gap);
  }
  run_schedule();
}

}  // namespace ih
