/*
 * Runs a soldier in two rhythms: think() runs at intervals to pick a target, test sight, choose a
 * state and plan a route, while move() and turn() run every frame to carry out the result. The two
 * halves talk through members: thinking sets target_, visible_, destination_ and desired_speed_,
 * and the frame code steers by them. fire_solution() reads the same members to say whether a shot
 * may be taken and how likely it is to hit. State changes go through enter(), which restarts the
 * state's timers and stands the soldier up unless it is hiding.
 */
#include "game/kit/soldiers/soldier_ai.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/engine.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics_world.h"
#include "engine/render/animator.h"
#include "engine/time/time.h"
#include "game/kit/kit_layers.h"
#include "game/kit/soldiers/nav_grid.h"
#include "game/kit/soldiers/soldier.h"
#include "game/kit/soldiers/soldier_roster.h"
#include "game/mission/GameManager.h"

namespace ih {

namespace {

constexpr float k_waist_height = 0.9f;
constexpr float k_acceleration = 14.0f;      // m/s² towards the wanted velocity
constexpr float k_feeler_length = 1.3f;      // wall probe ahead of a moving soldier
constexpr float k_personal_space = 0.9f;     // soldiers push apart inside this distance
constexpr int k_cover_candidates = 6;        // spots the grid offers per search
// With six candidates and two per tick, a full search lasts at most three think ticks.
constexpr int k_cover_candidates_per_tick = 2;
constexpr float k_cover_radius = 14.0f;      // how far a soldier runs for cover
constexpr float k_cover_blocker_distance = 2.2f;  // cover must be right next to the soldier
constexpr float k_peek_side_step = 1.1f;
constexpr float k_cover_retry_seconds = 3.0f;
constexpr float k_cover_run_timeout = 6.0f;
constexpr float k_cover_target_drift = 6.0f;  // the target moved this far: the cover is stale
constexpr float k_seen_recently = 3.0f;

Vec3 flat(Vec3 v) {
  v.y = 0.0f;
  return v;
}

float flat_distance(const Vec3& a, const Vec3& b) { return glm::length(flat(a - b)); }

/// Yaw in degrees (0 faces +Z, 90 faces +X) of a horizontal direction.
float yaw_of(const Vec3& d) { return glm::degrees(std::atan2(d.x, d.z)); }

// Brings an angle into -180..180 so that a difference of two yaws gives the short way round: 170 -
// (-170) = 340 becomes -20.
float wrap_degrees(float a) {
  while (a > 180.0f) a -= 360.0f;
  while (a < -180.0f) a += 360.0f;
  return a;
}

Vec3 move_towards(const Vec3& from, const Vec3& to, float max_step) {
  const Vec3 d = to - from;
  const float len = glm::length(d);
  // Lands exactly on the goal once it is within one step, so the value never overshoots, and the
  // tiny-length test keeps the division away from zero.
  return len <= max_step || len < 1e-6f ? to : from + d * (max_step / len);
}

// Accepts null, so callers can pass the result of a failed lookup straight in.
bool alive_soldier(const Soldier* s) {
  return s && !s->is_dead() && s->is_active_and_enabled() && !s->destroy_requested();
}

}  // namespace

const char* soldier_state_name(SoldierState state) {
  switch (state) {
    case SoldierState::Patrol: return "patrol";
    case SoldierState::Hunt: return "hunt";
    case SoldierState::Search: return "search";
    case SoldierState::Engage: return "engage";
    case SoldierState::MoveToCover: return "move_to_cover";
    case SoldierState::Hide: return "hide";
    case SoldierState::Peek: return "peek";
    case SoldierState::Hold: return "hold";
  }
  return "?";
}

void SoldierAI::bind(MessageTable& table) {
  table.on("allow_attack", &SoldierAI::allow_attack);
  table.on("hunt_player", &SoldierAI::hunt_player);
  table.on("think_now", &SoldierAI::think_now);
}

float SoldierAI::hit_chance(const SoldierAccuracy& a, float distance, float sight_seconds,
                           float still_seconds, bool shooter_moving) {
  // The floor of 0.01 keeps the division valid when near and far distance are set equal.
  const float span = std::max(a.far_distance - a.near_distance, 0.01f);
  // 0 at or inside near_distance, 1 at or beyond far_distance. With near 10 and far 50, a target
  // at 30 gives 0.5, halfway between at_near and at_far.
  const float t = std::clamp((distance - a.near_distance) / span, 0.0f, 1.0f);
  float chance = a.at_near + (a.at_far - a.at_near) * t;
  if (a.ramp_seconds > 0.0f) {
    // With ramp_from 0.4 and ramp_seconds 2, one second of sight gives 0.4 + 0.6 * 0.5 = 0.7 of
    // the full chance. A ramp_seconds of 0 turns the ramp off.
    const float settled = std::clamp(sight_seconds / a.ramp_seconds, 0.0f, 1.0f);
    chance *= a.ramp_from + (1.0f - a.ramp_from) * settled;
  }
  if (a.still_seconds > 0.0f) chance *= 1.0f + a.still_bonus * std::clamp(still_seconds / a.still_seconds, 0.0f, 1.0f);
  if (shooter_moving) chance *= a.moving_factor;
  // The limits come after all the factors, so the worst shot keeps a 2% chance and the best still
  // misses 5% of the time.
  return std::clamp(chance, 0.02f, 0.95f);
}

// The handle is tested before the raw pointer is used; the two are set together in awake().
bool SoldierAI::crouched() const { return soldier_handle_ && soldier_->crouched(); }

double SoldierAI::now() const { return game_object().engine().time().time_precise(); }

void SoldierAI::awake() {
  soldier_ = get_component<Soldier>();
  controller_ = get_component<CharacterController>();
  soldier_handle_ = soldier_;
  controller_handle_ = controller_;
  physics_ = &game_object().engine().service<PhysicsWorld>();
  roster_ = &game_object().engine().service<SoldierRoster>();
  nav_ = &game_object().engine().service<NavGrid>();
}

void SoldierAI::start() {
  // Spread think ticks over the interval so the soldiers of a wave do not all look at once.
  const int slot = roster_->next_think_slot();
  // Multiples of the golden ratio, taken modulo 1, spread well for any number of soldiers: slots 0
  // to 3 give 0, 0.618, 0.236 and 0.854 of the interval.
  const double phase = std::fmod(slot * 0.6180339887, 1.0) * think_interval;
  next_think_ = now() + phase;
  last_think_time_ = now();
  home_ = destination_ = last_think_position_ = transform().position();
  yaw_ = transform().euler_angles().y;
  state_since_ = now();
  if (soldier_handle_ && soldier_->IsSniper) enter(SoldierState::Hold);
}

void SoldierAI::on_disable() {
  velocity_ = Vec3(0);
  desired_speed_ = 0.0f;
  if (soldier_handle_) soldier_->AmAttacking = false;
}

void SoldierAI::hunt_player(bool hunt) {
  if (soldier_handle_) soldier_->HuntPlayer = hunt;
}

// Brings the next tick forward without thinking here, so several calls in one frame still cost a
// single think() in the next update().
void SoldierAI::think_now() { next_think_ = now(); }

bool SoldierAI::line_clear(const Vec3& from, const Vec3& to) {
  ++queries_;
  return !physics_->linecast(from, to, kit_layers::k_sight_blockers);
}

void SoldierAI::update() {
  if (!body_present() || soldier_->is_dead()) return;
  const double t = now();
  if (t >= next_think_) {
    // Adding the interval to the old due time keeps each soldier's phase. After a long frame the
    // due time is raised to t, so missed ticks are dropped instead of being run in a burst.
    next_think_ = std::max(next_think_ + think_interval, t);
    think();
  }
  const float dt = Time::delta_time();
  if (dt <= 0.0f) return;
  move(dt);
  turn(dt);
}

void SoldierAI::think() {
  // Notes the moment permission is granted, not each tick it holds; search_for_player() counts its
  // waiting time from here.
  if (IsAllowToAttack && !was_allowed_) allowed_since_ = now();
  was_allowed_ = IsAllowToAttack;
  // The order matters: sight is tested against the target just chosen, the decision reads that
  // sight result, the route needs the destination just decided, and the wall probe points along
  // that route.
  choose_target();
  look_at_target();
  decide();
  plan_route();
  update_steering();
  soldier_->AmAttacking = IsAllowToAttack && target_is_player_ && target_ &&
                          now() - last_seen_time_ < k_seen_recently;
  if (auto* animator = get_component<Animator>()) {
    animator->set_float("Speed", glm::length(flat(velocity_)));
    animator->set_bool("Aim", visible_);
    animator->set_bool("Crouch", crouched());
  }
  // Stored last because look_at_target() and update_steering() measure elapsed time and distance
  // moved against the previous tick.
  last_think_position_ = transform().position();
  last_think_time_ = now();
}

// ---- Perception -------------------------------------------------------------------------

void SoldierAI::choose_target() {
  const Vec3 me = transform().position();
  Object* best = nullptr;
  float best_d2 = 1e30f;
  bool best_is_player = false;
  auto consider = [&](Object* body, bool is_player) {
    const Vec3 d = body->transform().position() - me;
    const float d2 = glm::dot(d, d);
    if (d2 < best_d2) {
      best = body;
      best_d2 = d2;
      best_is_player = is_player;
    }
  };

  if (!soldier_->IsCompanion) {
    if (Object* player = roster_->player_body()) consider(player, true);
    // In this mode enemies weigh living companions against the player and take whichever is
    // nearest; otherwise the player is their sole candidate.
    if (GameManager::ModeNum == 1) {
      for (Soldier* s : roster_->soldiers()) {
        if (s->IsCompanion && alive_soldier(s)) consider(&s->game_object(), false);
      }
    }
  } else {
    // Companions fight the nearest enemy they can see: the two nearest are looked at.
    Soldier* nearest[2] = {nullptr, nullptr};
    float d2s[2] = {1e30f, 1e30f};
    for (Soldier* s : roster_->soldiers()) {
      if (s->IsCompanion || !alive_soldier(s)) continue;
      const Vec3 d = s->feet_position() - me;
      const float d2 = glm::dot(d, d);
      // Keeps the two smallest distances in one pass. Squared distances 50, 20, 30 leave 20 and
      // 30: the 20 pushes 50 into second place, then 30 replaces it.
      if (d2 < d2s[0]) {
        nearest[1] = nearest[0];
        d2s[1] = d2s[0];
        nearest[0] = s;
        d2s[0] = d2;
      } else if (d2 < d2s[1]) {
        nearest[1] = s;
        d2s[1] = d2;
      }
    }
    const float range2 = sight.sight_range * sight.sight_range;
    // The nearer one is tested first and the loop stops at the first clear line, so this costs at
    // most two ray casts however many enemies there are.
    for (int i = 0; i < 2 && !best; ++i) {
      if (nearest[i] && d2s[i] <= range2 &&
          line_clear(soldier_->eye_position(), nearest[i]->chest_position())) {
        best = &nearest[i]->game_object();
      }
    }
    if (!best) {
      // Nobody in sight: keep after the one it fought, else go looking for the nearest.
      const auto* current = target_ ? target_->get_component<Soldier>() : nullptr;
      if (alive_soldier(current)) best = target_.get();
      else if (nearest[0]) best = &nearest[0]->game_object();
    }
  }

  // A new target starts with fresh timers. Clearing visible_ matters most: look_at_target() reads
  // it as "was visible" and would otherwise skip the view cone for someone not yet noticed.
  if (best != target_.get()) {
    target_ = best;
    visible_ = false;
    visible_since_ = -1;
    engaged_since_ = now();
    still_seconds_ = 0.0f;
    // Without this, the gap between the old and the new target would be taken for movement by the
    // standing-still timer.
    if (best) last_target_position_ = best->transform().position();
  }
  target_is_player_ = best && best_is_player;
}

void SoldierAI::look_at_target() {
  const bool was_visible = visible_;
  visible_ = false;
  Object* body = target_.get();
  if (!body) {
    visible_since_ = -1;
    return;
  }
  const Vec3 eye = soldier_->eye_position();
  const Vec3 aim = roster_->aim_point(*body);
  const Vec3 to = aim - eye;
  const float distance = glm::length(to);
  const double t = now();
  if (distance <= sight.sight_range) {
    // Any of these lets the soldier notice in all directions, so the view cone limits just a
    // patrolling soldier that has no recent reason for suspicion.
    const bool alert = t < alert_until_ || soldier_->HuntPlayer || was_visible ||
                       t - last_seen_time_ < memory_seconds || state_ != SoldierState::Patrol;
    bool in_view = alert;
    if (!in_view) {
      const float off = std::abs(wrap_degrees(yaw_of(flat(to)) - yaw_));
      // Someone closer than 2 m on the ground plane is noticed even from behind.
      in_view = off <= view_half_angle || flat_distance(aim, eye) < 2.0f;
    }
    // The ray is cast last, so a target out of view costs no physics query.
    visible_ = in_view && line_clear(eye, aim);
  }

  const Vec3 position = body->transform().position();
  if (visible_) {
    // This clock restarts after every loss of sight, so fire_solution() applies the first-shot
    // delay again each time the target reappears.
    if (visible_since_ < 0) visible_since_ = t;
    // The aim keeps settling through a fight: ducking behind cover for a moment does not
    // spoil it, losing the target for longer does.
    if (t - last_sight_time_ > k_seen_recently) engaged_since_ = t;
    last_sight_time_ = t;
    last_seen_time_ = t;
    last_seen_position_ = position;
    alert_until_ = t + 10.0;
  } else {
    visible_since_ = -1;
  }
  const float elapsed = static_cast<float>(t - last_think_time_);
  // Less than 0.3 m between two ticks counts as standing still; a single larger step resets the
  // bonus to zero.
  if (flat_distance(position, last_target_position_) < 0.3f) still_seconds_ += elapsed;
  else still_seconds_ = 0.0f;
  last_target_position_ = position;
}

// ---- Decisions --------------------------------------------------------------------------

void SoldierAI::enter(SoldierState state) {
  // Lets the decision code call enter() on every tick without restarting the timers of a state
  // that is already running.
  if (state == state_) return;
  state_ = state;
  state_since_ = now();
  // A negative value means the timed phase has not begun; Hide and Peek start it on reaching their
  // spot.
  phase_until_ = -1;
  if (state != SoldierState::Hide) soldier_->set_crouched(false);
}

void SoldierAI::decide() {
  if (soldier_->IsSniper) decide_sniper();
  else decide_assault();
}

void SoldierAI::decide_sniper() {
  // Snipers keep their post and let the rifle work.
  enter(SoldierState::Hold);
  destination_ = transform().position();
  desired_speed_ = 0.0f;
}

Vec3 SoldierAI::target_position() const {
  return target_ ? target_->transform().position() : last_seen_position_;
}

bool SoldierAI::arrived(float tolerance) const {
  // Height is ignored, so a destination on another level counts as reached once the soldier is
  // directly above or below it.
  return flat_distance(transform().position(), destination_) <= tolerance;
}

void SoldierAI::decide_assault() {
  const double t = now();
  const Vec3 me = transform().position();
  const Vec3 tp = target_position();
  const float distance = glm::length(tp - me);
  const bool cover_cycle = state_ == SoldierState::MoveToCover || state_ == SoldierState::Hide ||
                           state_ == SoldierState::Peek;

  if (cover_cycle) {
    // Cover was chosen against one target position, so it is given up when the target is gone,
    // comes too close or has moved more than 6 m from there.
    bool broken = !target_ || distance < point_blank ||
                  flat_distance(tp, cover_target_position_) > k_cover_target_drift;
    // Seen while ducked: the cover no longer covers.
    if (state_ == SoldierState::Hide && crouched() && visible_) broken = true;
    if (state_ == SoldierState::MoveToCover && t - state_since_ > k_cover_run_timeout) broken = true;
    // Out peeking and the target is not where the window looks any more.
    if (state_ == SoldierState::Peek && phase_until_ > 0 && !visible_ &&
        t - last_seen_time_ > 1.5) {
      broken = true;
    }
    if (!broken) {
      switch (state_) {
        case SoldierState::MoveToCover:
          destination_ = cover_point_;
          desired_speed_ = run_speed;
          if (arrived(0.45f)) enter(SoldierState::Hide);
          break;
        case SoldierState::Hide:
          destination_ = cover_point_;
          desired_speed_ = arrived(0.45f) ? 0.0f : run_speed;
          if (arrived(0.45f)) {
            soldier_->set_crouched(true);
            // Rolled once per visit, since enter() reset it to -1; rolling on every tick would
            // keep pushing the end away.
            if (phase_until_ < 0) phase_until_ = t + Random::range(1.0f, 2.2f);
            if (t >= phase_until_) enter(SoldierState::Peek);
          }
          break;
        case SoldierState::Peek:
          destination_ = peek_point_;
          desired_speed_ = arrived(0.4f) ? 0.0f : walk_speed * 1.5f;
          if (arrived(0.4f) && phase_until_ < 0) phase_until_ = t + Random::range(1.5f, 3.0f);
          if (phase_until_ > 0 && t >= phase_until_) enter(SoldierState::Hide);
          break;
        default:
          break;
      }
      return;
    }
    // After leaving cover the code runs on into the ordinary choice below, so the soldier gets new
    // orders in this same tick.
    enter(target_ && visible_ ? SoldierState::Engage : SoldierState::Hunt);
    // At point blank a new cover search may start at once; otherwise the soldier fights in the
    // open for at least a second.
    next_cover_search_ = t + (distance < point_blank ? 0.0 : 1.0);
  }

  if (target_ && visible_ && distance <= sight.attack_range) {
    if (state_ != SoldierState::Engage) {
      enter(SoldierState::Engage);
      engage_anchor_ = me;
    }
    // Two guards for two cases: a soldier on the same spot gets a fixed direction, and one
    // straight above or below the target divides by 0.01 instead of zero.
    const Vec3 away = distance > 0.01f ? flat(me - tp) / std::max(flat_distance(me, tp), 0.01f)
                                       : Vec3(0, 0, -1);
    const Vec3 side(-away.z, 0, away.x);
    if (t >= next_strafe_flip_) {
      // Every 1 to 2.4 seconds the side changes, and about one time in three the soldier stands
      // still for that spell.
      strafe_sign_ = -strafe_sign_;
      strafe_hold_ = Random::value() < 0.35f;
      next_strafe_flip_ = t + Random::range(1.0f, 2.4f);
    }
    if (distance < point_blank) {
      // Point blank in the open: back off sideways while firing, and look for cover.
      destination_ = me + away * 3.0f + side * (1.5f * strafe_sign_);
      desired_speed_ = run_speed * 0.8f;
      // The anchor follows the soldier while the distance is wrong, so the side-step lane begins
      // where it ends up.
      engage_anchor_ = me;
    } else if (distance > preferred_max) {
      destination_ = tp;
      desired_speed_ = walk_speed;
      engage_anchor_ = me;
    } else {
      // Side steps in a short lane, and now and then a moment standing still to aim.
      destination_ = engage_anchor_ + side * (1.5f * strafe_sign_);
      desired_speed_ = flat_distance(me, engage_anchor_) < 2.5f ? walk_speed * 0.7f : walk_speed;
      if (strafe_hold_) desired_speed_ = 0.0f;
    }
    if (!searching_cover_ && t >= next_cover_search_) start_cover_search();
    if (searching_cover_) cover_search_step();
    return;
  }
  // Sight or range was lost, so a half-finished search is dropped; its spots were chosen for where
  // the target stood then.
  searching_cover_ = false;

  // Hunters run to the target's true position without seeing it, and companions always do so.
  // Others go to where they last saw it.
  const bool hunting = target_ && ((soldier_->HuntPlayer && target_is_player_) || soldier_->IsCompanion);
  const bool remembers = target_ && t - last_seen_time_ < memory_seconds;
  if (hunting || remembers) {
    enter(SoldierState::Hunt);
    destination_ = hunting ? tp : last_seen_position_;
    desired_speed_ = run_speed;
    if (!hunting && arrived(1.5f)) {
      // Nobody where it was seen: search around here.
      last_seen_time_ = -1e9;
      home_ = me;
      enter(SoldierState::Patrol);
      pick_patrol_point();
    }
    return;
  }
  if (search_for_player()) return;

  if (state_ != SoldierState::Patrol) {
    enter(SoldierState::Patrol);
    home_ = me;
    pick_patrol_point();
  }
  if (arrived(0.6f)) {
    // The pause is rolled once on arrival; pick_patrol_point() sets it back to -1, which also lets
    // the walking speed apply below.
    if (pause_until_ < 0) pause_until_ = t + Random::range(1.5f, 3.5f);
    if (t >= pause_until_) pick_patrol_point();
  }
  desired_speed_ = t < pause_until_ ? 0.0f : walk_speed;
}

bool SoldierAI::search_for_player() {
  if (sight.search_after_seconds <= 0.0f || !IsAllowToAttack || !target_is_player_ || !target_) return false;
  const double t = now();
  // Counts from the later of last sight and permission, so a soldier allowed to attack after a
  // long wait does not start searching at once.
  if (t - std::max(last_seen_time_, allowed_since_) < sight.search_after_seconds) return false;
  if (state_ != SoldierState::Search) {
    enter(SoldierState::Search);
    next_search_pick_ = t;
  }
  // It knows roughly where the player is, not the spot: each look goes to another place near
  // him, until the player shows himself.
  if (t >= next_search_pick_ || arrived(1.5f)) {
    next_search_pick_ = t + 6.0;
    const Vec3 player = target_->transform().position();
    const float angle = glm::radians(Random::range(0.0f, 360.0f));
    const float reach = Random::range(0.0f, sight.search_spread);
    Vec3 spot = player + Vec3(std::sin(angle), 0, std::cos(angle)) * reach;
    nav_->ensure_built();
    // A spot on the grid but inside an obstacle is swapped for the player's own position; one off
    // the grid is kept.
    if (nav_->on_floor(spot) && !nav_->walkable(spot)) spot = player;
    destination_ = spot;
  }
  desired_speed_ = 0.5f * (walk_speed + run_speed);
  return true;
}

void SoldierAI::pick_patrol_point() {
  pause_until_ = -1;
  if (patrol_radius <= 0.0f) {  // a sentry: stands its ground
    destination_ = home_;
    return;
  }
  const Vec3 waist = transform().position() + Vec3(0, k_waist_height, 0);
  const float angle = glm::radians(Random::range(0.0f, 360.0f));
  const Vec3 dir(std::sin(angle), 0, std::cos(angle));
  // Aim from the soldier towards a spot around home, stopping short of walls.
  Vec3 goal = home_ + dir * Random::range(3.0f, patrol_radius);
  Vec3 to = flat(goal - transform().position());
  float length = glm::length(to);
  // Too close to give a usable direction: staying put counts as an arrival, so the next tick
  // begins a pause.
  if (length < 0.5f) {
    destination_ = transform().position();
    return;
  }
  to /= length;
  RaycastHit hit;
  ++queries_;
  if (physics_->raycast(waist, to, hit, length, kit_layers::k_sight_blockers)) {
    // Stops 0.8 m short of the wall. A wall 0.5 m away gives 0, and the soldier stays where it is.
    length = std::max(0.0f, hit.distance - 0.8f);
  }
  destination_ = transform().position() + to * length;
  nav_->ensure_built();
  if (nav_->on_floor(destination_) && !nav_->walkable(destination_)) destination_ = transform().position();
}

// ---- Cover ------------------------------------------------------------------------------

void SoldierAI::start_cover_search() {
  searching_cover_ = true;
  cover_candidate_ = 0;
  best_cover_ = Candidate{};
  cover_target_position_ = target_position();
  const Vec3 aim = target_ ? roster_->aim_point(*target_) : cover_target_position_;
  cover_spots_ = nav_->cover_spots(transform().position(), k_cover_radius, aim, point_blank + 2.0f,
                                   k_cover_candidates);
}

void SoldierAI::cover_search_step() {
  // The grid offers spots nearest first; ray casts confirm a couple of them per tick.
  for (int i = 0; i < k_cover_candidates_per_tick && cover_candidate_ < cover_spots_.size(); ++i) {
    Candidate c;
    if (evaluate_cover(cover_spots_[cover_candidate_++], c)) {
      best_cover_ = c;
      // Moving the index to the end finishes the search at the first spot that passes, which is
      // the nearest usable one.
      cover_candidate_ = cover_spots_.size();
    }
  }
  if (cover_candidate_ < cover_spots_.size()) return;
  searching_cover_ = false;
  // The wait applies whether or not a spot was found, so a place without cover is not searched on
  // every tick.
  next_cover_search_ = now() + k_cover_retry_seconds;
  if (!best_cover_.valid) return;
  cover_point_ = best_cover_.position;
  peek_point_ = best_cover_.peek;
  // Taken again because the target may have moved during the ticks of the search; the drift test
  // in decide_assault() measures from here.
  cover_target_position_ = target_position();
  enter(SoldierState::MoveToCover);
  destination_ = cover_point_;
  desired_speed_ = run_speed;
}

// Uses up to four ray casts, and writes to out only when the spot passes every test.
bool SoldierAI::evaluate_cover(const Vec3& spot, Candidate& out) {
  if (!target_) return false;
  const Vec3 aim = roster_->aim_point(*target_);
  const Vec3 to_target = flat(aim - spot);
  if (glm::length(to_target) > sight.attack_range) return false;

  // Ducked, something right there blocks the line to the target.
  const float crouched_eye = Soldier::k_eye_height - soldier_->crouch_drop;
  RaycastHit hit;
  ++queries_;
  if (!physics_->linecast(spot + Vec3(0, crouched_eye, 0), aim, hit, kit_layers::k_sight_blockers)) {
    return false;
  }
  // A wall far off blocks the line now but not after a small move: a hit at 5 m is refused, one at
  // 1 m accepted.
  if (hit.distance > k_cover_blocker_distance) return false;

  // A place to fire from: standing up right there (low cover), else a side step.
  Vec3 peek = spot;
  if (!line_clear(spot + Vec3(0, Soldier::k_muzzle_height, 0), aim)) {
    // The small offset keeps normalize() from receiving a zero vector when the spot lies directly
    // under the target.
    const Vec3 across = glm::normalize(Vec3(-to_target.z, 0, to_target.x) + Vec3(1e-4f, 0, 0));
    bool found = false;
    for (float side : {1.0f, -1.0f}) {
      const Vec3 p = spot + across * (side * k_peek_side_step);
      if (nav_->on_floor(p) && !nav_->walkable(p)) continue;
      if (line_clear(p + Vec3(0, Soldier::k_muzzle_height, 0), aim)) {
        peek = p;
        found = true;
        break;
      }
    }
    if (!found) return false;
  }
  out.position = spot;
  out.peek = peek;
  out.valid = true;
  return true;
}

// ---- Movement ---------------------------------------------------------------------------

void SoldierAI::plan_route() {
  if (desired_speed_ <= 0.0f) {
    path_.clear();
    return;
  }
  const Vec3 me = transform().position();
  nav_->ensure_built();
  if (!nav_->on_floor(me)) {
    path_.clear();  // up on a roof or a ramp: no grid there, steer straight
    return;
  }
  // A route is kept while its goal stays within 1.5 m of the destination, so a walking target does
  // not force a new one on each tick.
  if (!path_.empty() && flat_distance(path_goal_, destination_) < 1.5f) return;
  if (nav_->line_walkable(me, destination_)) {
    path_.clear();
    return;
  }
  const double t = now();
  if (t < next_path_time_) return;
  // Set before the search, so a failed one also waits 0.6 s before the next try.
  next_path_time_ = t + 0.6;
  if (nav_->find_path(me, destination_, path_)) {
    path_index_ = 0;
    path_goal_ = destination_;
  }
}

Vec3 SoldierAI::steer_point() const {
  return path_.empty() ? destination_ : path_[std::min(path_index_, path_.size() - 1)];
}

void SoldierAI::update_steering() {
  const Vec3 me = transform().position();
  const double t = now();
  const float elapsed = static_cast<float>(t - last_think_time_);
  const Vec3 to = flat(steer_point() - me);
  const float length = glm::length(to);
  wall_normal_ = Vec3(0);
  if (desired_speed_ <= 0.0f || length < 0.3f) {
    stuck_ticks_ = 0;
    return;
  }
  const Vec3 dir = to / length;
  RaycastHit hit;
  ++queries_;
  // The probe stops at the steering point, so a wall behind the goal does not bend the path.
  if (physics_->raycast(me + Vec3(0, k_waist_height, 0), dir, hit, std::min(k_feeler_length, length),
                        kit_layers::k_sight_blockers)) {
    const Vec3 n = flat(hit.normal);
    if (glm::length(n) > 0.1f) wall_normal_ = glm::normalize(n);
  }
  // Stuck: wanted to go somewhere and hardly moved. Walk along the obstacle for a while,
  // the other way round next time.
  const float expected = std::min(desired_speed_, glm::length(flat(velocity_)) + 1.0f) * elapsed;
  const float moved = flat_distance(me, last_think_position_);
  if (expected > 0.15f && moved < expected * 0.25f) ++stuck_ticks_;
  else stuck_ticks_ = 0;
  if (stuck_ticks_ >= 3) {
    stuck_ticks_ = 0;
    // When the probe hit no wall, the reverse of the heading stands in for its normal, so the
    // detour still goes sideways.
    const Vec3 n = glm::length(wall_normal_) > 0.1f ? wall_normal_ : -dir;
    detour_ = Vec3(-n.z, 0, n.x) * detour_sign_;
    detour_until_ = t + 1.2;
    detour_sign_ = -detour_sign_;
    if (state_ == SoldierState::Patrol) pick_patrol_point();
  }
}

void SoldierAI::move(float dt) {
  roster_->moved(*soldier_);  // in case something else put it elsewhere since its last step
  const double t = now();
  const Vec3 me = transform().position();
  if (!path_.empty()) {
    while (path_index_ + 1 < path_.size() && flat_distance(me, path_[path_index_]) < 0.6f) ++path_index_;
    // Once the last waypoint is reached the route is dropped, and steer_point() then leads to
    // destination_ itself.
    if (path_index_ + 1 >= path_.size() && flat_distance(me, path_.back()) < 0.3f) path_.clear();
  }
  const bool final_leg = path_.empty() || path_index_ + 1 >= path_.size();
  const Vec3 to = flat(steer_point() - me);
  const float length = glm::length(to);
  Vec3 want(0);
  if (desired_speed_ > 0.0f && length > 0.15f) {
    Vec3 dir = to / length;
    if (t < detour_until_) {
      dir = glm::normalize(detour_ + dir * 0.25f);
    } else if (glm::length(wall_normal_) > 0.1f) {
      const float into = glm::dot(dir, wall_normal_);
      if (into < 0.0f) {
        // Removes the part of the heading that runs into the wall. Heading (0.6, 0, -0.8) at a
        // wall with normal (0, 0, 1) becomes (0.6, 0, 0), a slide along it.
        dir -= wall_normal_ * into;
        if (glm::length(dir) < 0.2f) dir = Vec3(-wall_normal_.z, 0, wall_normal_.x) * detour_sign_;
        dir = glm::normalize(dir);
      }
    }
    // Slow down only for the last stretch, not at every corner of a route.
    want = dir * (final_leg ? std::min(desired_speed_, length * 4.0f) : desired_speed_);
  }

  // Personal space: soldiers do not collide with each other, so they keep apart by hand.
  Vec3 push(0);
  for (const Soldier* other : roster_->near(me, k_personal_space)) {
    if (other == soldier_ || other->is_dead()) continue;
    const Vec3 d = flat(me - other->feet_position());
    const float d2 = glm::dot(d, d);
    if (d2 >= k_personal_space * k_personal_space) continue;
    // Skips soldiers on another floor, who are near just on the ground plane.
    if (std::abs(me.y - other->feet_position().y) > 1.5f) continue;
    const float dist = std::sqrt(d2);
    const Vec3 away = dist > 1e-3f ? d / dist : Vec3(std::sin(yaw_), 0, std::cos(yaw_));
    // The push grows as they close in: at 0.4 m apart it is (0.9 - 0.4) * 3 = 1.5 m/s.
    push += away * ((k_personal_space - dist) * 3.0f);
  }

  velocity_ = move_towards(velocity_, want, k_acceleration * dt);
  const bool grounded = controller_->is_grounded();
  // On the ground a steady 1 m/s downwards keeps the controller pressed to the floor; in the air
  // the speed builds up with gravity.
  fall_speed_ = grounded ? 1.0f : fall_speed_ + gravity * dt;
  // The push stays out of velocity_, so it acts at once and does not affect the animation speed or
  // the test for firing on the move.
  const Vec3 horizontal = velocity_ + push;
  if (grounded && glm::dot(horizontal, horizontal) < 1e-4f) return;  // standing: nothing to sweep
  controller_->move(horizontal * dt + Vec3(0, -fall_speed_ * dt, 0));
  roster_->moved(*soldier_);
}

void SoldierAI::turn(float dt) {
  Vec3 facing(0);
  const bool fighting = state_ == SoldierState::Engage || state_ == SoldierState::Hide ||
                        state_ == SoldierState::Peek || state_ == SoldierState::Hold;
  // In a fighting state the soldier keeps facing a target it has lost for memory_seconds;
  // otherwise it looks where it is going.
  if (target_ && (visible_ || (fighting && now() - last_seen_time_ < memory_seconds))) {
    facing = flat(roster_->aim_point(*target_) - transform().position());
  } else if (glm::length(flat(velocity_)) > 0.3f) {
    facing = flat(velocity_);
  }
  if (glm::length(facing) < 0.05f) return;
  const float wanted = yaw_of(facing);
  const float delta = wrap_degrees(wanted - yaw_);
  // Leaves differences under half a degree alone, so a soldier on target does not twitch.
  if (std::abs(delta) < 0.5f) return;
  const float step = std::clamp(delta, -turn_speed * dt, turn_speed * dt);
  yaw_ = wrap_degrees(yaw_ + step);
  transform().set_rotation(quat_from_euler({0, yaw_, 0}));
}

SoldierAI::FireSolution SoldierAI::fire_solution() const {
  FireSolution fs;
  Object* body = target_.get();
  if (!body || !visible_ || !body_present() || soldier_->is_dead() || !is_active_and_enabled()) return fs;
  // No shots while running for cover or ducked; the rifle waits until the soldier is up again.
  if (state_ == SoldierState::MoveToCover || crouched()) return fs;
  if (visible_since_ < 0 || now() - visible_since_ < sight.first_shot_delay) return fs;
  const Vec3 aim = roster_->aim_point(*body);
  const Vec3 from = soldier_->muzzle_position();
  const float distance = glm::length(aim - from);
  if (distance > sight.attack_range) return fs;
  const float off = std::abs(wrap_degrees(yaw_of(flat(aim - from)) - yaw_));
  // The body has to turn first: the aim must lie within 20 degrees of where it faces.
  if (off > 20.0f) return fs;
  fs.target = body;
  fs.aim_point = aim;
  fs.distance = distance;
  // Sight time counts from engaged_since_, so a short duck behind cover does not restart the aim
  // ramp.
  fs.hit_chance = hit_chance(accuracy, distance, static_cast<float>(now() - engaged_since_), still_seconds_,
                             glm::length(flat(velocity_)) > 0.5f);
  // The rest of the solution is filled in even without permission to attack; ready alone carries
  // that permission.
  fs.ready = IsAllowToAttack;
  return fs;
}

void SoldierAI::on_hurt(const DamageInfo& info) {
  const double t = now();
  alert_until_ = t + 10.0;
  if (!visible_) {
    // It knows where the shot came from even without seeing the shooter.
    last_seen_position_ = info.attacker ? info.attacker->transform().position() : info.origin;
    // Counting the hit as a sighting makes decide_assault() remember it, so an unaware soldier
    // heads for where the shot came from.
    last_seen_time_ = t;
  }
  if (state_ == SoldierState::Hide || state_ == SoldierState::MoveToCover) {
    enter(SoldierState::Engage);
    // A hit in cover shows that the spot does not protect, so another search may start without the
    // usual wait.
    next_cover_search_ = t;
  }
  think_now();
}

}  // namespace ih
