/*
 * Each update turns the input's intent into a wished velocity, eases the horizontal velocity
 * towards it, adds gravity or a jump to the vertical one and moves the CharacterController by
 * their sum. What the controller then reports, such as ground, ceiling or walls, corrects both
 * velocities for the next frame. The walk speed is cached rather than worked out per frame, so a
 * changed setting or weapon counts only once apply_speed runs. The crouch flag and the capsule's
 * height change together, through shape_capsule.
 */
#include "game/kit/player/player_motor.h"

#include <algorithm>
#include <cmath>

#include "engine/core/object.h"
#include "engine/engine.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/physics.h"
#include "game/kit/kit_layers.h"
#include "game/kit/player/fps_player.h"
#include "game/kit/player/player_input.h"
#include "game/mission/GameManager.h"
#include "game/state/pref_keys.h"

namespace ih {

namespace {

// Pressed gently onto the ground while walking, so slopes and step-downs keep it grounded.
constexpr float k_ground_stick_speed = 2.0f;

Vec3 move_towards(const Vec3& from, const Vec3& to, float max_step) {
  const Vec3 d = to - from;
  const float len = glm::length(d);
  // Landing exactly on the target avoids overshoot and jitter, and the tiny-length test keeps the
  // division below from dividing by zero.
  if (len <= max_step || len < 1e-6f) return to;
  return from + d / len * max_step;
}

Vec3 flat(Vec3 v) {
  v.y = 0;
  const float len = glm::length(v);
  return len > 1e-6f ? v / len : Vec3(0);
}

}  // namespace

void PlayerMotor::bind(MessageTable& t) {
  t.on(k_adjust_speed, &PlayerMotor::AdjustSpeed);
  t.on("apply_speed", &PlayerMotor::apply_speed);
}

void PlayerMotor::awake() {
  if (!controller) controller = game_object().get_component_in_parent<CharacterController>();
  if (CharacterController* cc = capsule()) {
    cc->set_radius(radius);
    // Never blocked by the first-person weapon model or by thrown things in flight.
    cc->collision_mask &= ~(kit_layers::bit(kit_layers::FirstPerson) | kit_layers::bit(kit_layers::Projectile));
    shape_capsule(crouching_ ? crouch_height : stand_height);
  }
}

void PlayerMotor::start() { apply_speed(); }

CharacterController* PlayerMotor::capsule() const { return controller.get(); }

// Without an FpsPlayer the weight counts as 0. With PlayerSpeed 19, a slider at 0.5 and a weight
// of 5, this gives 19 × 0.5 × 0.95 = 9.025, which move_speed turns into about 5.4 m/s.
float PlayerMotor::compute_walk_speed() const {
  float weight = 0.0f;
  if (const FpsPlayer* player = get_component<FpsPlayer>()) weight = player->current_weapon_weight();
  return GameManager::PlayerSpeed * Prefs::get(keys::PlayerSen) * (1.0f - weight / 100.0f);
}

void PlayerMotor::apply_speed() { walk_speed_ = compute_walk_speed(); }

void PlayerMotor::AdjustSpeed() {
  // Both strings must match the name registered in bind.
  cancel_invoke("apply_speed");
  invoke("apply_speed", k_adjust_delay);
}

bool PlayerMotor::is_grounded() const {
  const CharacterController* cc = capsule();
  return cc && cc->is_grounded();
}

void PlayerMotor::shape_capsule(float height) {
  CharacterController* cc = capsule();
  if (!cc) return;
  cc->set_height(height);
  cc->set_center({0, height * 0.5f, 0});  // the root's pivot stays at the feet
}

bool PlayerMotor::room_to_stand() const {
  const CharacterController* cc = capsule();
  if (!cc) return true;
  // Sweep the head sphere up by what standing adds; only the world can keep it down.
  const Vec3 feet = cc->transform().position();
  // Slightly slimmer than the capsule, so a wall it merely touches is not taken for a ceiling.
  const float r = cc->radius() * 0.95f;
  const Vec3 head = feet + Vec3(0, cc->height() - cc->radius(), 0);
  // From a crouch of 1.15 m to 1.8 m the sphere rises 0.65 m.
  const float rise = stand_height - cc->height();
  if (rise <= 0) return true;
  RaycastHit hit;
  return !Physics::sphere_cast(head, r, k_up, hit, rise + cc->skin_width, kit_layers::k_sight_blockers);
}

bool PlayerMotor::set_crouching(bool crouch) {
  if (crouch == crouching_) return true;
  // The sweep reads the capsule's present height, so it has to come before the capsule is
  // reshaped. Crouching needs no such test.
  if (!crouch && !room_to_stand()) return false;
  crouching_ = crouch;
  shape_capsule(crouch ? crouch_height : stand_height);
  return true;
}

// Stands up without asking for headroom, and leaves the cached walk speed alone.
void PlayerMotor::reset() {
  horizontal_ = Vec3(0);
  vertical_ = 0.0f;
  crouching_ = false;
  crouch_amount_ = 0.0f;
  shape_capsule(stand_height);
}

void PlayerMotor::update() {
  const float dt = game_object().engine().time().delta_time();
  CharacterController* cc = capsule();
  if (dt <= 0.0f || !cc || !cc->in_world()) return;

  PlayerIntent intent;
  if (PlayerInput* input = get_component<PlayerInput>()) intent = input->intent();

  // The intent toggles the crouch; under a low ceiling standing up is refused and the player stays
  // down.
  if (intent.crouch) set_crouching(!crouching_);
  const float crouch_target = crouching_ ? 1.0f : 0.0f;
  // At 8 per second the full change takes 0.125 s, and the clamp stops it exactly at 0 or 1.
  crouch_amount_ += std::clamp(crouch_target - crouch_amount_, -crouch_transition_speed * dt,
                               crouch_transition_speed * dt);

  const Transform& body = cc->transform();
  const Vec3 forward = flat(body.forward());
  const Vec3 right = flat(body.right());
  float speed = move_speed();
  if (crouching_) speed *= crouch_speed_factor;
  if (intent.aim) speed *= aim_speed_factor;
  const Vec3 wish = (right * intent.move.x + forward * intent.move.y) * speed;

  // Taken before the move, so the acceleration and the jump below go by the same ground contact.
  const bool grounded = cc->is_grounded();
  float accel = air_acceleration;
  if (grounded) {
    // Braking is firmer than speeding up, so stops and reversals feel planted.
    const bool braking = glm::dot(wish, horizontal_) <= 0.0f || glm::length(wish) < glm::length(horizontal_);
    accel = braking ? ground_braking : ground_acceleration;
  }
  horizontal_ = move_towards(horizontal_, wish, accel * dt);

  const float gravity = Physics::gravity().y * gravity_scale;
  // Drops the fall speed gravity would otherwise pile up while standing.
  if (grounded && vertical_ < 0.0f) vertical_ = -k_ground_stick_speed;
  if (intent.jump && grounded) {
    // A jump from a crouch stands up first and leaves the ground only when there is room.
    if (!crouching_ || set_crouching(false)) vertical_ = std::sqrt(2.0f * -gravity * jump_height);
  }
  // Runs after the jump is set, so gravity already takes its share of the jump's first frame.
  vertical_ = std::max(vertical_ + gravity * dt, -max_fall_speed);

  const CollisionFlags flags = cc->move((horizontal_ + Vec3(0, vertical_, 0)) * dt);
  // A bumped ceiling ends the rise at once instead of holding the player against it.
  if (any(flags, CollisionFlags::Above) && vertical_ > 0.0f) vertical_ = 0.0f;
  if (cc->is_grounded() && vertical_ < 0.0f) vertical_ = -k_ground_stick_speed;
  if (any(flags, CollisionFlags::Sides)) {
    // Whatever the wall took is gone; pushing on does not store speed for later.
    Vec3 achieved = cc->velocity();
    achieved.y = 0;
    if (glm::length(achieved) < glm::length(horizontal_)) horizontal_ = achieved;
  }
}

}  // namespace ih
