#include "game/kit/soldiers/soldier_animator.h"

#include <algorithm>
#include <cmath>
#include <glm/gtx/quaternion.hpp>

#include "engine/engine.h"
#include "engine/render/renderer.h"
#include "game/kit/effects/view_point.h"
#include "game/kit/soldiers/soldier.h"
#include "game/kit/soldiers/soldier_ai.h"
#include "game/kit/soldiers/soldier_attack.h"

namespace ih {

namespace {

/// Frames between poses of a figure far from the camera.
constexpr int k_far_interval = 3;
/// Faster than this over a frame is a teleport (a respawn), not a run.
constexpr float k_teleport_speed = 15.0f;

float approach(float value, float goal, float rate, float dt) { return value + (goal - value) * std::min(1.0f, rate * dt); }

/// A capsule segment from `a` down to `b`: centred between them, its +Y towards `a`.
void place_segment(Transform* t, const Vec3& a, const Vec3& b) {
  if (!t) return;
  const Vec3 d = a - b;
  const float length = glm::length(d);
  t->set_local_position((a + b) * 0.5f);
  if (length > 1e-5f) t->set_local_rotation(glm::rotation(Vec3(0, 1, 0), d / length));
}

void place(Transform* t, const Vec3& position, const Quat& rotation) {
  if (!t) return;
  t->set_local_position(position);
  t->set_local_rotation(rotation);
}

}  // namespace

void SoldierAnimator::awake() {
  soldier_ = get_component<Soldier>();
  ai_ = get_component<SoldierAI>();
  attack_ = get_component<SoldierAttack>();
  if (const Soldier* s = soldier_.get()) {
    hit_points_seen_ = s->hit_points;
    shape.crouch_drop = s->crouch_drop;
  }
  if (const SoldierAttack* a = attack_.get()) shots_seen_ = a->shots_fired();
  // A fresh figure shows its pose at once, before its first frame is drawn.
  pose_ = pose_figure(action_, shape);
  apply();
}

SoldierAnimator::Action SoldierAnimator::action() const {
  if (action_.death >= 0.0f) return Action::Dead;
  if (action_.crouch > 0.5f) return Action::Crouch;
  if (action_.aim > 0.5f) return Action::Aim;
  if (action_.speed > 3.0f) return Action::Run;
  if (action_.speed > 0.3f) return Action::Walk;
  return Action::Idle;
}

float SoldierAnimator::aim_pitch_towards(const Vec3& point) const {
  const Soldier* s = soldier_.get();
  const Vec3 from = s ? s->muzzle_position() : transform().position() + Vec3(0, Soldier::k_muzzle_height, 0);
  const Vec3 d = point - from;
  const float across = std::sqrt(d.x * d.x + d.z * d.z);
  return std::clamp(glm::degrees(std::atan2(d.y, std::max(across, 0.1f))), -55.0f, 55.0f);
}

void SoldierAnimator::observe(float dt) {
  Soldier* soldier = soldier_.get();
  if (!soldier || dt <= 0.0f) return;
  action_.clock += dt;
  const Quat to_local = glm::inverse(transform().rotation());

  if (soldier->is_dead()) {
    if (action_.death < 0.0f) {
      // It falls away from whatever killed it; a blast at its feet throws it on its back.
      Vec3 away = to_local * (transform().position() - soldier->last_hit_origin());
      away.y = 0.0f;
      action_.fall = glm::length(away) > 0.2f ? glm::normalize(Vec2(away.x, away.z)) : Vec2(0, -1);
      action_.death = 0.0f;
    } else {
      action_.death += dt;
    }
    action_.recoil *= std::exp(-9.0f * dt);
    action_.flinch *= std::exp(-7.0f * dt);
    return;
  }

  // Motion over the ground, in the soldier's own frame.
  const Vec3 position = transform().position();
  float speed = 0.0f;
  if (have_last_) {
    Vec3 v = to_local * ((position - last_position_) / dt);
    v.y = 0.0f;
    speed = glm::length(v);
    if (speed > k_teleport_speed) speed = 0.0f;
    if (speed > 0.2f) {
      const Vec2 heading = glm::normalize(Vec2(v.x, v.z));
      const Vec2 blended = action_.heading + (heading - action_.heading) * std::min(1.0f, dt * 10.0f);
      if (glm::length(blended) > 1e-3f) action_.heading = glm::normalize(blended);
    }
  }
  last_position_ = position;
  have_last_ = true;
  action_.speed = approach(action_.speed, speed, 8.0f, dt);
  action_.gait_phase += dt * figure_stride_rate(action_.speed);
  action_.gait_phase -= std::floor(action_.gait_phase);

  // The rifle comes up while the brain has its target in sight (or it is set to attack).
  bool aiming = soldier->AmAttacking;
  float pitch_goal = 0.0f;
  if (const SoldierAI* ai = ai_.get(); ai && ai->is_active_and_enabled()) {
    if (Object* target = ai->target(); target && ai->target_visible()) {
      aiming = true;
      const Soldier* other = target->get_component<Soldier>();
      pitch_goal = aim_pitch_towards(other ? other->chest_position() : target->transform().position() + Vec3(0, 1.3f, 0));
    }
  }
  if (action_.speed > 3.2f) aiming = false;  // a running soldier carries the rifle across him
  action_.aim = approach(action_.aim, aiming ? 1.0f : 0.0f, 7.0f, dt);
  action_.aim_pitch = approach(action_.aim_pitch, pitch_goal, 6.0f, dt);
  action_.crouch = approach(action_.crouch, soldier->crouched() ? 1.0f : 0.0f, 6.0f, dt);

  if (const SoldierAttack* attack = attack_.get()) {
    const int shots = attack->shots_fired();
    if (shots > shots_seen_) action_.recoil = std::min(1.5f, action_.recoil + static_cast<float>(shots - shots_seen_));
    shots_seen_ = shots;
  }
  action_.recoil *= std::exp(-9.0f * dt);

  if (soldier->hit_points < hit_points_seen_ - 0.01f) {
    Vec3 push = to_local * (position - soldier->last_hit_origin());
    push.y = 0.0f;
    const Vec2 dir = glm::length(push) > 0.05f ? glm::normalize(Vec2(push.x, push.z)) : Vec2(0, -1);
    action_.flinch = dir * std::clamp(0.6f + (hit_points_seen_ - soldier->hit_points) / 80.0f, 0.0f, 1.0f);
  }
  hit_points_seen_ = soldier->hit_points;
  action_.flinch *= std::exp(-7.0f * dt);
}

void SoldierAnimator::late_update() {
  if (lying_still_) return;
  pending_dt_ += game_object().engine().time().delta_time();
  ViewPoint& view = ViewPoint::of(game_object().engine());
  float distance = 0.0f;
  if (view.known()) distance = glm::length(view.position() - transform().position());
  if (distance > near_distance && ++frames_skipped_ < k_far_interval) {
    // Far away: count the shots and hits every frame, pose now and then.
    if (const SoldierAttack* attack = attack_.get()) {
      if (attack->shots_fired() > shots_seen_) frames_skipped_ = k_far_interval;
    }
    if (frames_skipped_ < k_far_interval) return;
  }
  frames_skipped_ = 0;
  observe(pending_dt_);
  pending_dt_ = 0.0f;
  pose_ = pose_figure(action_, shape);
  apply();

  if (Renderer* glint = body.glint) {
    const bool shows = action_.death < 0.0f && action_.aim > 0.6f;
    glint->set_enabled(shows);
    if (shows) {
      // A sniper's lens catches the light: a few pixels wide at any distance, and twinkling.
      const float size = std::max(0.06f, distance * 0.008f) * (0.75f + 0.35f * std::sin(action_.clock * 9.0f));
      glint->transform().set_local_scale(Vec3(size));
    }
  }
  if (action_.death > k_figure_fall_seconds + 0.2f) lying_still_ = true;
}

void SoldierAnimator::apply() {
  const FigurePose& p = pose_;
  place(body.model, p.body_offset, p.body_rotation);
  place(body.pelvis, p.hips, p.pelvis);
  place(body.chest, p.chest, p.chest_rotation);
  place(body.head, p.head, p.head_rotation);
  place(body.gun, p.gun, p.gun_rotation);
  for (int i = 0; i < 2; ++i) {
    place_segment(body.upper_arms[i], p.arms[i].root, p.arms[i].joint);
    place_segment(body.forearms[i], p.arms[i].joint, p.arms[i].end);
    const Vec3 along = p.arms[i].end - p.arms[i].joint;
    place(body.hands[i], p.arms[i].end, look_rotation(along, p.gun_rotation * Vec3(0, 1, 0)));
    place_segment(body.thighs[i], p.legs[i].root, p.legs[i].joint);
    place_segment(body.shins[i], p.legs[i].joint, p.legs[i].end);
    place(body.feet[i], p.legs[i].end, p.feet[i]);
  }
}

}  // namespace ih
