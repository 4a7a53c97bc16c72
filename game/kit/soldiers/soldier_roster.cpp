/*
 * Keeps the list of soldiers and their ground grid in step, and caches two answers about the
 * player: which object carries the body, and where to aim at it. Soldiers must report their
 * movement through moved(), because near() reads the grid and not their current positions. The
 * body is looked up again only when the cached one is gone or inactive.
 */
#include "game/kit/soldiers/soldier_roster.h"

#include <algorithm>

#include "engine/core/object.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "game/kit/damage.h"
#include "game/kit/soldiers/soldier.h"

namespace ih {

namespace {
// A missing player is searched for again this often (tag searches walk every object).
constexpr double k_player_search_interval = 0.5;
}  // namespace

void SoldierRoster::add(Soldier& soldier) {
  if (std::find(soldiers_.begin(), soldiers_.end(), &soldier) == soldiers_.end()) {
    soldiers_.push_back(&soldier);
    // The counter never goes back, so a soldier that leaves and rejoins ranks last in the grid,
    // just as it does in the list.
    grid_.add(soldier, ++joined_, soldier.feet_position());
  }
}

void SoldierRoster::remove(Soldier& soldier) {
  soldiers_.erase(std::remove(soldiers_.begin(), soldiers_.end(), &soldier), soldiers_.end());
  grid_.remove(soldier);
}

void SoldierRoster::moved(Soldier& soldier) { grid_.move(soldier, soldier.feet_position()); }

const std::vector<Soldier*>& SoldierRoster::near(const Vec3& point, float radius) {
  grid_.near(point, radius, near_);
  return near_;
}

Object* SoldierRoster::player_body() {
  Object* body = player_body_.get();
  const double now = engine_.time().time_precise();
  // Between searches a missing player simply yields null. A dead but active body stays cached and
  // is refused further down, without a new search.
  if ((!body || !body->active_in_hierarchy()) && now >= next_player_search_) {
    next_player_search_ = now + k_player_search_interval;
    body = nullptr;
    if (Object* root = engine_.find_with_tag("Player")) {
      if (auto* cc = root->get_component_in_children<CharacterController>()) {
        body = &cc->game_object();
      } else if (auto* collider = root->get_component_in_children<Collider>()) {
        body = &collider->game_object();
      } else {
        body = root;
      }
    }
    player_body_ = body;
  }
  if (!body || !body->active_in_hierarchy()) return nullptr;
  const Damageable* d = damageable_of(body);
  if (d && d->is_dead()) return nullptr;
  return body;
}

Vec3 SoldierRoster::aim_point(const Object& body) {
  // Soldiers skip the cache: it has a single slot, and they would push the player's point out of
  // it.
  if (body.get_component<Soldier>()) return aim_point_of(body);
  const int frame = engine_.time().frame_count();
  if (&body != aim_body_ || frame != aim_frame_) {
    aim_body_ = &body;
    aim_frame_ = frame;
    aim_cached_ = aim_point_of(body);
  }
  return aim_cached_;
}

Vec3 SoldierRoster::aim_point_of(const Object& body) {
  if (const auto* soldier = body.get_component<Soldier>()) return soldier->chest_position();
  if (const auto* collider = body.get_component<Collider>(); collider && collider->in_world()) {
    const Bounds b = collider->bounds();
    // A body centred at 0.9 m with a half height of 0.9 m is aimed at 1.215 m.
    return b.center + Vec3(0, b.extents.y * 0.35f, 0);
  }
  return body.transform().position() + Vec3(0, 1.2f, 0);
}

}  // namespace ih
